// The new-rank pop-up: the icon of the rank below turns into the new rank's with a burst, the new
// rank is named in its tier's colour and a glow pulses behind it.
#pragma once
#include "core/ui/BackManager.h"
#include <memory>
#include <string>

#include "core/ui/IBackAction.h"
#include "menu/popups/ProgressPopUp.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Slots.h"

namespace engine {
class Image;
class Text;
class CanvasGroup;
class Sprite;
class SkeletonAnimation;
class SkeletonGraphic;
class RectTransform;
}  // namespace engine

class NewRankPopUp : public engine::Component, public ProgressPopUp, public IBackAction, public engine::Slots {
public:
    static constexpr float kBurstDelay = 0.5f;

    engine::Ref<engine::Image> rankImage, rankImageShadow;
    std::shared_ptr<engine::Sprite> oldRankSprite, newRankSprite;
    std::string newRankName;
    engine::Ref<engine::Text> rankNameText;
    engine::RectTransform* glowTransform = nullptr;
    engine::Ref<engine::CanvasGroup> glowCanvasGroup;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    float glowTweenValue = 0;
    int rankIndex = 0;

    engine::Color bronzeRankColor, bronzeGlowColor, silverRankColor, silverGlowColor, goldRankColor, goldGlowColor,
        masterRankColor, masterGlowColor;

    NewRankPopUp();
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnOkButtonClick();
    void OnBackAction() override { OnOkButtonClick(); }
    void OnAppearCanvasEndEvent();
    void OnChangeRankEvent();
    void OnShowRankGlowEvent();
    void OnPanelDisappear();
    void RankGlowTween(float value);
    void PulseGlow();
    void SkeletonAnimationAppearTween(float value);

private:
    // The stack it registered with, so leaving needs no global state (gone when the run quits).
    engine::Ref<BackManager> backManager_;
    engine::Routine BurstRoutine();
    bool closing_ = false;
};
