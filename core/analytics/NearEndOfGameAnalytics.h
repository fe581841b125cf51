// Posts the two career milestones near the end of the game to the maker's event logger.
#pragma once
#include <string>

class NearEndOfGameAnalytics {
public:
    static constexpr int kFirstLevelOfLastWorld = 129;
    static constexpr int kLastLevel = 134;

    NearEndOfGameAnalytics();
    // A first medal on a hill; only the two milestone hills send anything, fire and forget.
    void OnLevelFinished(int levelId);
    // The JSON body posted for a milestone.
    std::string EventBody(const std::string& milestone) const;

    std::string gameName = "vellmora";
    std::string address;  // the event logger's endpoint (a setting)
    int levelId = 0;
};
