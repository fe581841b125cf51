/*
 * Runs the three consent panels, which share one life cycle: they join the back-key stack in Awake
 * and again in Start, leave it when they begin to close, and destroy their object in
 * OnEndAnimation. The flow can go round: withdrawing in the privacy menu opens the confirmation,
 * which clears the consent and then opens the consent panel again. The stored flag is written
 * through SetConsent, while Globals is told separately so that the adverts follow.
 */
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/consent/RODO.h"
#include "core/consent/RODOCancelConsentSucessfully.h"
#include "core/consent/RODOInfoPanelController.h"
#include "core/consent/RODOPrivacyMenu.h"
#include "core/save/UserPreferences.h"
#include "core/ui/BackManager.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace {
void PlayButtonSound() {
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
}

// Without an Animator on the panel's object the trigger is simply not sent.
void Fire(engine::Component* panel, const char* trigger) {
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

// The three panels join the back-key stack as they are made, and again on top when they start
// (screens that start in the same frame register after them), so the key never reaches the
// screen beneath; they leave it as they begin to close.
void JoinBackStack(IBackAction* panel) {
    if (Globals* globals = Globals::instance())
        if (BackManager* back = globals->backManager.get()) {
            // Removing first moves a panel that is already registered to the top instead of
            // leaving it at its old place or listing it twice.
            back->UnregisterObject(panel);
            back->RegisterObject(panel);
        }
}

void LeaveBackStack(IBackAction* panel) {
    if (Globals* globals = Globals::instance())
        if (BackManager* back = globals->backManager.get()) back->UnregisterObject(panel);
}

// Without a preferences holder the answer is not stored, and the callers are not told.
void SetConsent(bool accepted) {
    if (UserPreferences* holder = UserPreferences::FindHolder()) {
        holder->playerData.RODOAccepted = accepted;
        holder->Save(false);
    }
}
}  // namespace

RODOInfoPanelController::RODOInfoPanelController() {
    Slot("OnEndAnimation", [this] { OnEndAnimation(); });
    Slot("OnAgreeButtonPressed", [this] { OnAgreeButtonPressed(); });
    Slot("OnDisagreeButtonPressed", [this] { OnDisagreeButtonPressed(); });
}

void RODOInfoPanelController::Awake() { JoinBackStack(this); }

void RODOInfoPanelController::Start() {
    JoinBackStack(this);
    animator = GetComponent<engine::Animator>();
    LanguageController* language = LanguageController::instance();
    if (auto* text = engine::GetComponentFromNamedChild<engine::Text>(gameObject(), "MainTextField"))
        text->text = language ? language->GetRichString("RODO_InfoPanel_MainText") : "";
    if (auto* counter = engine::GetComponentFromNamedChild<engine::Text>(gameObject(), "Counter")) counter->text = "1 / 1";
    // The panel is already on the back stack during this delay, so the back key is held before
    // anything appears.
    Invoke([this] { Fire(this, "Appear"); }, kAppearDelay);
}

// The consent is stored before Globals hears of it, so code run by OnRodoAccepted already finds
// the flag set. The panel leaves the stack before its closing animation, and the object stays
// until OnEndAnimation.
void RODOInfoPanelController::OnAgreeButtonPressed() {
    PlayButtonSound();
    SetConsent(true);
    if (Globals* globals = Globals::instance()) globals->OnRodoAccepted();
    LeaveBackStack(this);
    Fire(this, "Disappear");
}

// Stores nothing, so a consent flag that was false stays false and TryOpenRODOPanel asks again on
// a European Union device.
void RODOInfoPanelController::OnDisagreeButtonPressed() {
    PlayButtonSound();
    engine::Platform::device().Quit();
}

void RODOInfoPanelController::OnEndAnimation() { engine::Destroy(gameObject()); }

RODOPrivacyMenu::RODOPrivacyMenu() {
    Slot("OnEndAnimation", [this] { OnEndAnimation(); });
    Slot("OnClickCancelConsent", [this] { OnClickCancelConsent(); });
    Slot("OnClickPrivacy", [this] { OnClickPrivacy(); });
    Slot("OnBackAction", [this] { OnBackAction(); });
}

void RODOPrivacyMenu::Awake() { JoinBackStack(this); }
void RODOPrivacyMenu::Start() { JoinBackStack(this); }

// The flag is not cleared here: the confirmation panel does that in its Start. Globals is told at
// once, without waiting for that panel.
void RODOPrivacyMenu::OnClickCancelConsent() {
    PlayButtonSound();
    LeaveBackStack(this);
    engine::Instantiate(RODO::kCancelConsentTemplate);
    if (Globals* globals = Globals::instance()) globals->OnRodoConsentWithhold();
    Fire(this, "Hide");
}

void RODOPrivacyMenu::OnClickPrivacy() {
    PlayButtonSound();
    Globals* globals = Globals::instance();
    // Only web addresses are opened, never through a shell.
    if (globals) engine::Platform::device().OpenURL(globals->privacyPolicyLink);
}

void RODOPrivacyMenu::OnBackAction() {
    PlayButtonSound();
    LeaveBackStack(this);
    Fire(this, "Hide");
}

void RODOPrivacyMenu::OnEndAnimation() { engine::Destroy(gameObject()); }

RODOCancelConsentSucessfully::RODOCancelConsentSucessfully() { Slot("OnEndAnimation", [this] { OnEndAnimation(); }); }

void RODOCancelConsentSucessfully::Awake() { JoinBackStack(this); }

void RODOCancelConsentSucessfully::Start() {
    JoinBackStack(this);
    SetConsent(false);
    StartCoroutine(AskAgain());
}

// Opens the consent panel directly, without the region check of TryOpenRODOPanel. The new panel is
// made before this one leaves the stack, so there is no gap in which the back key could reach the
// screen beneath.
engine::Routine RODOCancelConsentSucessfully::AskAgain() {
    co_await engine::WaitForSeconds(waitSeconds);
    engine::Instantiate(RODO::kInfoTemplate);  // joins the back stack before this one leaves it
    LeaveBackStack(this);
    Fire(this, "Hide");
}

void RODOCancelConsentSucessfully::OnEndAnimation() { engine::Destroy(gameObject()); }
