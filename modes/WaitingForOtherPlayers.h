// The short screen shown while the other competitors jump: fades in, waits, fades out and then
// hands over to the standings.
#pragma once
#include "engine/scene/Component.h"

class DecideNextScreen;
namespace engine {
class CanvasGroup;
}

class WaitingForOtherPlayers : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<DecideNextScreen> decideNextScreen;
    float timeBeforeHide = 1.5f;

    void Start() override;
    std::unique_ptr<engine::Component> Clone() const override;

    void FadeIn();
    void FadeOut();
    void EndOfFadeIn();
    void EndOfFadeOut();
    void EndOfFadeOut2();
    engine::Routine Timer();

private:
    engine::Routine Fade(float to);
};
