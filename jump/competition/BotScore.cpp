#include "jump/competition/BotScore.h"

BotScore::BotScore(int id, std::string name, std::string avatar, ZoneInfo zone_, JudgesInfo judges_)
    : PlayerScore(std::move(name), std::move(avatar), 0, 0, 0, 0, 0, 0, 0, GENDER::MALE), zone(zone_), judges(judges_) {
    unique_id = id;
}
