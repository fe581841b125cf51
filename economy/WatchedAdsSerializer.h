// The house adverts the player has clicked, kept in "/seenads.dat" so they never come back.
#pragma once
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/scene/Component.h"

struct VisitedAds {
    std::vector<std::string> listOfVisitedAds;
};
ENGINE_JSON_RECORD(VisitedAds, listOfVisitedAds)

class WatchedAdsSerializer : public engine::Component {
public:
    static constexpr const char* kFileName = "/seenads.dat";

    // Starts from an empty list and reads the file.
    void Awake() override;
    // Reads the file into the list (without emptying it first); a file that is no list of names is
    // moved aside and counts as empty.
    void LoadSeenAds();
    void AddSeenAd(const std::string& name);
    // Writes the whole list at once (atomically); false, logged, when it cannot be written.
    bool SaveSeenAds();
    bool WasAdVisited(const std::string& name) const;

    VisitedAds visitedAds;
};
