// The chest-opening scene: the main menu's fade into it, one chest's opening animation per visit
// with its sounds and white light, and the reveal panel after the animation's length.
#pragma once
#include <string>

#include "core/save/LootBoxesInInventory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Covers the main menu in 0.2 s of game time, then loads the opening scene without the curtain.
class MainMenuToOpeningCrateFadeOutAnimator : public engine::Component {
public:
    static constexpr const char* kTemplate = "LootBoxes/MainMenuToOpeningCrateFadeOut";

    engine::Ref<engine::Image> image;

    void Start() override;
    void ChangeImageAlpha(float alpha);
    engine::Routine Fading();
};

class OpeningLootBoxCanvasController : public engine::Component {
public:
    static constexpr const char* kSceneName = "OpeningLootBoxes";
    static constexpr const char* kRevealTemplate = "LootBoxes/LotteryEndCanvas";
    static constexpr float kMusicCutoff = 400;

    std::string changeBackgroundEventName = "White_BG";
    std::string changeBackgroundEventNameAlternative = "fade_out_to white";
    engine::Ref<engine::SpriteRenderer> backgroundSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> whiteBackgroundSpriteRenderer;
    LootBoxType lootBoxType = LootBoxType::COMMON;
    float animationStartTime = 0;
    float animationDuration = 0;

    // The table of animation events and their sounds; "" for a name it does not hold.
    static std::string SoundOfEvent(const std::string& eventName);

    void Start() override;
    void OnDestroy() override;
    void Open(LootBoxType boxType);
    engine::GameObject* SpawnSkeletonObject(LootBoxType boxType);
    engine::Routine WaitForAnimationEnd(float waitTime);
    void HandleEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& e);
    void FadeBackgroundToWhite(float timeOfFading);
    void ChangeBackgroundImmediately();
    void FadingBackgroundTween(float alpha);
    static void ChangeSpriteAlpha(engine::SpriteRenderer* spriteRenderer, float alpha);
    void OnCanvasLoadingAnimationEnd();

private:
    engine::Event<>::Id curtainListener_ = -1;
};

// A chest pop-up whose buttons do nothing; nothing in the game creates it.
class OpenLootBoxPopUp : public engine::Component {
public:
    engine::Ref<engine::Text> timeToOpenTextComponent, timeLeftText, timeLeftValue;

    void Awake() override;
    void InitializePopUp(bool /*openingWithMoney*/, bool /*activeTimeCounter*/) {}
    void OnLootBoxDetailsClick() {}
    void OnOpenButtonClick() {}
    void OnCloseButtonClick() {}
};

namespace ChestOpening {
// The opening scene, the fade and the reveal with their templates, and the development view.
void Register();
// Opens what `lootBoxToOpen` holds: the fade over the present scene (false when the list is empty).
bool StartOpening();
}  // namespace ChestOpening
