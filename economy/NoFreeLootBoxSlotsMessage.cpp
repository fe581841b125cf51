/*
 * Builds the warning as a template and runs it from opening to removal. Open reuses a warning
 * already in the scene, otherwise it instantiates the template; Start then marks the warning as
 * shown and fades it in. Either button starts the fade-out, whose end destroys the object and, for
 * play, runs the stored actions.
 */
#include "economy/NoFreeLootBoxSlotsMessage.h"

#include "core/save/UserPreferences.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {
using namespace UiWidgets;
using engine::GameObject;

GameObject* Build(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("NoFreeLootBoxSlotsMessage", parent, 60);
    root->rectTransform()->Stretch();
    // Starts invisible because Start fades the whole group in from 0.
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    Stretched("Dim", root)->AddComponent<engine::Image>()->color = {0.02f, 0.05f, 0.12f, 0.6f};
    GameObject* card = Panel("Panel", root, {0, 0}, {640, 360}, kSnow);
    Panel("Band", card, {0, 150}, {600, 8}, kWarning);
    Label(Child("TitleText", card, {0, 100}, {560, 56}), Text("NoFreeSlots_Title"), 34, kInk, true);
    Label(Child("MessageText", card, {0, 10}, {560, 100}), Text("NoFreeSlots_Message"), 24, kMuted, false);
    auto* message = root->AddComponent<NoFreeLootBoxSlotsMessage>();
    engine::Ref<NoFreeLootBoxSlotsMessage> self = message;
    Button("NoFreeSlotsCloseButton", card, {-150, -110}, {250, 72}, kBlue, Text("NoFreeSlots_Close"), kSnow, [self] {
        if (self) self->OnCloseButtonClick();
    });
    Button("NoFreeSlotsPlayButton", card, {150, -110}, {250, 72}, kAccent, Text("NoFreeSlots_Play"), kSnow, [self] {
        if (self) self->OnPlayButtonClick();
    });
    return root;
}
}  // namespace

void NoFreeLootBoxSlotsMessage::Register() { engine::Engine::RegisterTemplate(kTemplate, Build); }

NoFreeLootBoxSlotsMessage* NoFreeLootBoxSlotsMessage::Open() {
    // The name searched for carries the "(Clone)" ending, so it is the instantiated copy that is
    // found, not the name given in Build.
    if (GameObject* open = GameObject::Find(kObjectName)) return open->GetComponent<NoFreeLootBoxSlotsMessage>();
    if (!engine::Engine::HasTemplate(kTemplate)) Register();
    GameObject* root = engine::Instantiate(kTemplate);
    return root ? root->GetComponent<NoFreeLootBoxSlotsMessage>() : nullptr;
}

void NoFreeLootBoxSlotsMessage::Start() {
    // Shown once until a chest is opened from a slot again.
    if (UserPreferences* holder = UserPreferences::FindHolder()) holder->playerData.noFreeLootBoxMessageShown = true;
    StartCoroutine(Fade(0, 1, false));
}

void NoFreeLootBoxSlotsMessage::OnPlayButtonClick() {
    // Only the first press of either button counts; a second would start another fade-out and
    // could run the actions twice.
    if (closing_) return;
    closing_ = true;
    StartCoroutine(Fade(1, 0, true));
}

void NoFreeLootBoxSlotsMessage::OnCloseButtonClick() {
    if (closing_) return;
    closing_ = true;
    StartCoroutine(Fade(1, 0, false));
}

// The alpha moves linearly: fading from 1 to 0, 0.1 s into the 0.25 s gives 0.6. The loop stops
// before writing the end value, so it is set once more afterwards.
engine::Routine NoFreeLootBoxSlotsMessage::Fade(float from, float to, bool thenPlay) {
    auto* group = GetComponent<engine::CanvasGroup>();
    for (float t = 0; t < kFadeTime; t += engine::Time::deltaTime()) {
        if (group) group->alpha = from + (to - from) * (t / kFadeTime);
        co_await engine::NextFrame{};
    }
    if (group) group->alpha = to;
    if (to > 0) co_return;
    // The list belongs to the component about to be destroyed, so the actions are copied out first
    // and run from the copy.
    std::vector<std::function<void()>> actions = thenPlay ? actions_ : std::vector<std::function<void()>>{};
    engine::Destroy(gameObject());
    for (auto& action : actions)
        if (action) action();
}
