// A computer-controlled jumper's row: a PlayerScore with its distance zone and note range.
#pragma once
#include "jump/competition/JudgesInfo.h"
#include "jump/competition/PlayerScore.h"
#include "jump/competition/ZoneInfo.h"

class BotScore : public PlayerScore {
public:
    ZoneInfo zone;
    JudgesInfo judges;

    BotScore() = default;
    BotScore(int id, std::string name, std::string avatar, ZoneInfo zone, JudgesInfo judges);
};
