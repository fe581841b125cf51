/*
 * Writes hill and player details into the two bars, skipping any text that is not attached.
 */
#include "engine/ui/Text.h"
#include "jump/room/PlayerTeamNameLabel.h"
#include "jump/room/ResetHillBarTrigger.h"

void ResetHillBarTrigger::SetHillData(int k, const std::string& hillName) {
    // A k of 200 reads "K 200".
    if (kPointText) kPointText->text = "K " + std::to_string(k);
    if (hillNameText) hillNameText->text = hillName;
}

void PlayerTeamNameLabel::SetlabelData(const std::string& playerName, const std::string& teamName) {
    if (TeamName) TeamName->text = teamName;
    if (PlayerName) PlayerName->text = playerName;
}
