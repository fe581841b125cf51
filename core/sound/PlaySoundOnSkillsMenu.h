// Animation-event targets of the skills and equipment menus; they play nothing.
#pragma once
#include "engine/scene/Component.h"

class PlaySoundOnSkillsMenu : public engine::Component {
public:
    void PlaySound() {}
    void PlaySoundOnEquipmentMenu() {}
};
