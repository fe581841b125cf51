// The chests section's least form, where the game binds none: a page that fades in over 0.2 s and out
// over 0.12 s.
#pragma once
#include "engine/scene/Routine.h"
#include "menu/sections/MenuSection.h"

class ChestsSectionPage : public MenuSection {
public:
    static constexpr float kInTime = 0.2f;
    static constexpr float kOutTime = 0.12f;
    static engine::GameObject* Build(engine::Transform* parent);

    void FadeIn() override;
    void FadeOut() override;
    bool IsAnimationEnded() const override { return fade_ == 0; }

private:
    engine::Routine Fade(float to, float time);
    engine::RoutineId fade_ = 0;
};
