// What the take-off and landing banners share: the needle, the animator whose state colours the
// banner, the text and the five verdict texts read when the banner is made.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine
class JumpQualityIndicator;

class QualityBanner : public engine::Component, public engine::Slots {
public:
    engine::Text* text = nullptr;
    JumpQualityIndicator* indicator = nullptr;
    engine::Animator* animator = nullptr;
    std::string weakJumpToEarly, weakJumpToLate, goodJump, averageJump, excellentJump;

    QualityBanner();
    void Awake() override;
    // Bound to the end of the banner's animation.
    void OnAnimationEnd() { Hide(); }
    // The verdict shown last.
    std::string shownText() const;
    std::string shownState;

protected:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    void Present(const std::string& verdict, const std::string& state);
};
