// The rivalry section until online play brings its own: a page whose buttons each open the pop-up
// naming a mode still to come.
#pragma once
#include "engine/scene/Routine.h"
#include "menu/sections/MenuSection.h"

class RivalryComingSection : public RivalrySection {
public:
    static constexpr float kSlideTime = 0.4f;
    static engine::GameObject* Build(engine::Transform* parent);

    void FadeIn() override;
    void FadeOut() override;
    bool IsAnimationEnded() const override { return !sliding_; }
    void onClickHotSeat() override;
    void OnClickFbGame() override;
    void OnOnlineTournamentsPressed() override;

private:
    engine::Routine Slide();
    bool sliding_ = false;
};
