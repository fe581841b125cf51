// The rivalry section: the ways to play against others. Hot seat opens its set-up screen; friends'
// games log in to the social network first; quick game, the friends-games screen, online tournaments
// and rankings come with later updates, each opening a pop-up naming it until then.
#pragma once
#include "engine/scene/Routine.h"
#include "menu/sections/MenuSection.h"

class RivalryController : public RivalrySection {
public:
    static constexpr float kSlideTime = 0.4f;
    static engine::GameObject* Build(engine::Transform* parent);

    void FadeIn() override;
    void FadeOut() override;
    bool IsAnimationEnded() const override { return !sliding_; }
    void onClickHotSeat() override;
    void OnClickFbGame() override;
    void OnOnlineTournamentsPressed() override;
    void OnQuickGamePressed();
    void OnRankingsPressed();
    void OpenFriendsGames();

private:
    engine::Routine Slide();
    bool sliding_ = false;
};
