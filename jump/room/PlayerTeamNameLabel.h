// The label with the jumper's name and the name of its team.
#pragma once
#include <string>

#include "jump/room/SlidingPanel.h"

namespace engine {
class Text;
}

class PlayerTeamNameLabel : public SlidingPanel {
public:
    engine::Text* PlayerName = nullptr;
    engine::Text* TeamName = nullptr;

    PlayerTeamNameLabel() { outPosition = 500; }
    void SetlabelData(const std::string& playerName, const std::string& teamName);
    void ShowPlayerTeamLabel() { SlideTo(1); }
    void HidePlayerTeamLabel() { SlideTo(0); }
};
