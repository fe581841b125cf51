// A computer-controlled jumper's row: a PlayerScore with its distance zone and note range.
#pragma once
#include "jump/JudgesInfo.h"
#include "jump/PlayerScore.h"
#include "jump/ZoneInfo.h"

class BotScore : public PlayerScore {
public:
    ZoneInfo zone;
    JudgesInfo judges;

    BotScore(int id, std::string name, std::string avatar, ZoneInfo zone, JudgesInfo judges);
};
