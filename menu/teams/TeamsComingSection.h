// Team mode's section until its worlds come: a page; showing it puts the game into team mode.
#pragma once
#include "menu/sections/MenuSection.h"

class TeamsComingSection : public TeamsSection {
public:
    static engine::GameObject* Build(engine::Transform* parent);

    void FadeIn() override;
    void FadeOut() override;
};
