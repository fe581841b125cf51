// The new-level pop-up: the level reached, the coins and skill points the levels gave (already in
// the save record), a shining circle; closes from its waiting state by its button or the back key.
// The team's level-up pop-up is this one with the team's figures (`Fill`).
#pragma once
#include "core/ui/BackManager.h"
#include "core/ui/IBackAction.h"
#include "menu/popups/ProgressPopUp.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Slots.h"

namespace engine {
class Text;
class SkeletonAnimation;
}  // namespace engine

class NewLevelPopUp : public engine::Component, public ProgressPopUp, public IBackAction, public engine::Slots {
public:
    static constexpr const char* kShineName = "CircleShine_SkeletonAnimation";
    static constexpr float kSoundDelay = 0.7f;
    static constexpr float kShinePeriod = 4;

    engine::Ref<engine::Text> bigLevelText, smallLevelText, coinsPrizeText, gemsPrizeText;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;

    NewLevelPopUp();
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnButtonClick();
    void OnBackAction() override { OnButtonClick(); }
    void EndAnimation();

protected:
    // Writes the level and what it gave into the texts, then clears the award it read.
    virtual void Fill();

private:
    // The stack it registered with, so leaving needs no global state (gone when the run quits).
    engine::Ref<BackManager> backManager_;
    engine::Routine SoundRoutine();
    engine::Routine ShineRoutine();
    bool closing_ = false;
};
