// The one-time warning that every chest slot is taken, so the coming competition's chest would be
// lost: it fades in; play fades it out and then starts what it was given, close only fades it out.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class NoFreeLootBoxSlotsMessage : public engine::Component {
public:
    static constexpr const char* kTemplate = "LootBoxes/PopUps/NoFreeLootBoxSlotsMessage";
    static constexpr const char* kObjectName = "NoFreeLootBoxSlotsMessage(Clone)";
    static constexpr float kFadeTime = 0.25f;

    static void Register();
    // The open warning, or a new one at the top of the scene.
    static NoFreeLootBoxSlotsMessage* Open();

    // Run in the order added when play has faded the warning out.
    void SetActionOnPlayButtonClick(std::function<void()> action) { actions_.push_back(std::move(action)); }
    void OnPlayButtonClick();
    void OnCloseButtonClick();
    void Start() override;

private:
    engine::Routine Fade(float from, float to, bool thenPlay);
    std::vector<std::function<void()>> actions_;
    bool closing_ = false;
};
