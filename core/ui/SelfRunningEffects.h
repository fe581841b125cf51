// Effects that start by themselves when their object exists: a shine sweeping over a bar, the
// flash of a bar point, a ticking clock text, dots after a text, a turning splash.
#pragma once
#include <string>

#include "engine/anim/Ease.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Six engine components that need no caller: the engine runs them through Awake, Start, OnEnable
// or Update, and their public fields hold the targets and settings they work with. The bar effects
// also derive from engine::Slots, while the clock and dots effects declare engine::Routine members
// for work spread over several frames. Where a component declares OnEnable instead of Start, it is
// entered again whenever its object is switched back on.
class AnimatedShineBar : public engine::Component, public engine::Slots {
public:
    float animationTime = 0.2f;
    float startAlpha = 0.4f;
    float maxAlpha = 0.7f;
    engine::Ease easeType = engine::Ease::easeOutCubic;
    engine::Image* shiningObject = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* shineBar = nullptr;
    float startXPos = 0;
    float posXMovement = 0;

    AnimatedShineBar();
    void Awake() override;
    void Start() override;
    void OnShine(float p);
};

class UIBarPoint : public engine::Component, public engine::Slots {
public:
    engine::Image* shineImage = nullptr;
    float animationTime = 0.6f;

    UIBarPoint();
    void Start() override;
};

class ClockTicking : public engine::Component {
public:
    engine::Text* timeLeftText = nullptr;
    engine::Color illuminatingColor = engine::Color::white();
    // An opaque dark red: times 255 the channels are about 169, 41 and 79.
    engine::Color fadedColor{0.663f, 0.161f, 0.31f, 1};
    bool illuminating = true;

    // Runs on each enabling, not once as Start does, so switching the object off and on enters it
    // again.
    void OnEnable() override;

private:
    engine::Routine Tick();
};

class DotsInTextAnimation : public engine::Component {
public:
    std::string sectionName;
    engine::Text* textComponent = nullptr;
    std::string baseText;
    int dots = 1;
    int fontSize = 36;
    int minFontSize = 0;
    int maxFontSize = 0;

    void Start() override;

private:
    engine::Routine FreezeSize();
    engine::Routine Dots();
};

class DotsInTextAnimationQuickGame : public engine::Component {
public:
    engine::Text* textComponent = nullptr;
    int dots = 1;

    void Start() override;

private:
    engine::Routine Dots();
};

class SplashScreenRotation : public engine::Component {
public:
    float rotationSpeed = 180;
    void Update() override;
};
