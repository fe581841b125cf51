// The hill bar shown before a jump: the hill's name and its K-point.
#pragma once
#include <string>

#include "jump/room/SlidingPanel.h"

namespace engine {
class Text;
}

class ResetHillBarTrigger : public SlidingPanel {
public:
    engine::Text* hillNameText = nullptr;
    engine::Text* kPointText = nullptr;

    ResetHillBarTrigger() { outPosition = -500; }
    void SetHillData(int k, const std::string& hillName);
    void ShowHillName() { SlideTo(1); }
    void HideHillName() { SlideTo(0); }
};
