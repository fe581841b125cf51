/*
 * Builds a bot's row, passing zeros for the base's numbers and setting unique_id afterwards.
 */
#include "jump/competition/BotScore.h"

BotScore::BotScore(int id, std::string name_, std::string avatar_, ZoneInfo zone_, JudgesInfo judges_)
    : PlayerScore(std::move(name_), std::move(avatar_), 0, 0, 0, 0, 0, 0, 0, GENDER::MALE), zone(zone_), judges(judges_) {
    unique_id = id;
}
