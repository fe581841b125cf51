// The short screen shown while the other competitors jump: fades in, waits, fades out and then
// hands over to the standings.
#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
}

class WaitingForOtherPlayers : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    // Whoever opened the panel: called at the end of the fade-out (the standings follow).
    std::function<void()> onFadedOut;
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
