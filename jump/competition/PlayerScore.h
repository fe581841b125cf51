// One row of a competition's field or of a classification; rows are shared by reference.
#pragma once
#include <memory>
#include <string>

#include "jump/competition/IEntityScore.h"

// Same values as the global state's gender.
enum class GENDER : int { MALE = 0, FEMALE = 1 };

class PlayerScore : public IEntityScore {
public:
    int unique_id = 0;
    std::string playerName;
    float score = 0;
    int position = 0;
    int generalScore = 0;
    float dist1 = 0;
    float dist2 = 0;
    std::string avatar;
    int skisID = 0;
    int helmetID = 0;
    int suitID = 0;
    GENDER gender = GENDER::MALE;

    PlayerScore() = default;
    PlayerScore(std::string name, std::string avatar, float dist1, float dist2, float score, int generalScore,
                int skisID, int helmetID, int suitID, GENDER gender);

    int Unique_id() const override { return unique_id; }
    void Unique_id(int value) override { unique_id = value; }
    std::string EntityName() const override { return playerName; }
    void EntityName(std::string value) override { playerName = std::move(value); }
    float Score() const override { return score; }
    void Score(float value) override { score = value; }
    int Position() const override { return position; }
    void Position(int value) override { position = value; }

    // The fields with their stable names, in order, for the JSON and file forms.
    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("unique_id", r.unique_id);
        f("playerName", r.playerName);
        f("score", r.score);
        f("position", r.position);
        f("generalScore", r.generalScore);
        f("dist1", r.dist1);
        f("dist2", r.dist2);
        f("avatar", r.avatar);
        f("skisID", r.skisID);
        f("helmetID", r.helmetID);
        f("suitID", r.suitID);
        f("gender", r.gender);
    }
};

using PlayerScoreRef = std::shared_ptr<PlayerScore>;

// A row is a bot's when it is a BotScore.
bool IsBot(const PlayerScore& row);
