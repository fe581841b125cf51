#include "menu/HillInfo.h"

#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameInfo.h"

void HillInfo::setGameData() {
    CompetitionServices& services = CompetitionServices::Current();
    std::string name = services.Player().playerName;
    if (name.empty()) name = services.GetLocalizedString("PlayerName");
    services.SetCurrentGameInfo(std::make_shared<GameInfo>(GameType::SINGLEPLAYER, std::vector<std::string>{hill},
                                                           std::vector<std::string>{name}, isBossLevel, 0));
}
