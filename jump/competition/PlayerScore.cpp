/*
 * Builds a row from its values, leaving id and position at 0, and recognises bots by runtime type,
 * so a BotScore sliced into a plain PlayerScore no longer counts as one.
 */
#include "jump/competition/PlayerScore.h"

#include "jump/competition/BotScore.h"

PlayerScore::PlayerScore(std::string name, std::string avatar_, float dist1_, float dist2_, float score_,
                         int generalScore_, int skisID_, int helmetID_, int suitID_, GENDER gender_)
    : playerName(std::move(name)),
      score(score_),
      generalScore(generalScore_),
      dist1(dist1_),
      dist2(dist2_),
      avatar(std::move(avatar_)),
      skisID(skisID_),
      helmetID(helmetID_),
      suitID(suitID_),
      gender(gender_) {}

bool IsBot(const PlayerScore& row) { return dynamic_cast<const BotScore*>(&row) != nullptr; }
