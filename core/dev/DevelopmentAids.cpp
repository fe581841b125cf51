/*
 * Small helpers for development, switched by one boolean setting that is off by default. The base
 * class removes its component in Awake when the setting is off, and derived classes that extend
 * Awake call it first and then test the setting themselves. The rest are a frame-rate display,
 * on-screen messages and test triggers that act on the player's data, particles or notifications.
 */
#include "core/dev/DevelopmentAids.h"

#include <cstdio>

#include "core/save/UserPreferences.h"
#include "core/notifications/LocalPushNotificationsController.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"

namespace {
const engine::Setting<bool>& AidsSetting() {
    static engine::Setting<bool> s("development.aids", false);
    return s;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (AidsSetting(), true);
}  // namespace

bool DevelopmentAids::Enabled() { return AidsSetting().Get(); }

void DevelopmentAid::Awake() {
    if (!DevelopmentAids::Enabled()) engine::Destroy(this);
}

void FPSDisplay::Awake() {
    DevelopmentAid::Awake();
    // The base call may have destroyed this component, but it cannot end this method, so the
    // setting is tested again before any display objects are built.
    if (!DevelopmentAids::Enabled()) return;
    auto* canvasObject = engine::GameObject::CreateUI("FPSDisplay", transform());
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 32000;
    auto* text = engine::GameObject::CreateUI("Label", canvasObject->transform());
    auto* rect = text->rectTransform();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0, 1};
    int h = engine::Screen::height();
    rect->sizeDelta = {0, h * 0.02f};
    label = text->AddComponent<engine::Text>();
    label->alignment = engine::TextAnchor::UpperLeft;
    // Integer arithmetic: a height of 1080 gives a font size of 64, while the rectangle is just
    // 21.6 high. The overflow modes below let the text extend past it.
    label->fontSize = h * 6 / 100;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    label->raycastTarget = false;
}

// The limits are tested from the top down, so each one needs only its lower bound: 55 fails the
// first test and gets the colour for 50 and above.
engine::Color FPSDisplay::ColorFor(float fps) {
    if (fps >= 60) return {0, 1, 0, 1};
    if (fps >= 50) return {0.949f, 1, 0, 1};
    if (fps >= 30) return {1, 0.647f, 0, 1};
    return {1, 0, 0, 1};
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame time, which steadies the reading. From 0.020 s,
    // a frame of 0.030 s gives 0.021 s, shown as 21.0 ms (48 fps). Unscaled time keeps the figure
    // independent of the game's time scale.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (!label || deltaTime <= 0) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000, 1 / deltaTime);
    label->text = text;
    // Uses the unrounded rate, so 59.6 is printed as 60 but still gets the colour below 60.
    label->color = ColorFor(1 / deltaTime);
}

void GUILogger::Print(engine::Transform* canvas) {
    // Labels are made when there are more messages than before and then reused. Surplus ones are
    // hidden below, not destroyed, so a shorter list leaves no old text on screen.
    while (labels_.size() < messages.size()) {
        auto* o = engine::GameObject::CreateUI("GUILogger", canvas);
        auto* rect = o->rectTransform();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->sizeDelta = {300, 45};
        auto* t = o->AddComponent<engine::Text>();
        t->color = {1, 0, 0, 1};
        t->fontSize = 45;
        t->raycastTarget = false;
        labels_.emplace_back(o);
    }
    for (size_t i = 0; i < labels_.size(); ++i) {
        if (!labels_[i]) continue;
        bool used = i < messages.size();
        labels_[i]->SetActive(used);
        if (!used) continue;
        // Rows go down in steps of 45, the label height: the first sits at -10, the second at -55,
        // the third at -100.
        labels_[i]->rectTransform()->anchoredPosition = {10, -(10 + 45.0f * i)};
        labels_[i]->GetComponent<engine::Text>()->text = messages[i];
    }
}

TestSwitchTraillButton::TestSwitchTraillButton() { Slot("OnClick", [this] { OnClick(); }); }

void TestSwitchTraillButton::OnClick() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return;
    int& trail = holder->playerData.jumperData.trail;
    // Switches between 2 and 11; any other trail becomes 2 first. The scene is reloaded after the
    // change, so what it builds can read the new value.
    trail = trail == 2 ? 11 : 2;
    engine::Engine::current().ReloadActiveScene();
}

void PlayParticlesOnAction::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    for (engine::ParticleSystem* particles : particlesToPlay)
        if (particles) particles->Play();
}

void DisableCanvases::Awake() { engine::Destroy(this); }

TestScheduleNotifications::TestScheduleNotifications() {
    Slot("OnJumpEndTime", [this] { OnJumpEndTime(); });
    Slot("RemoveOnJumpTimeEnd", [this] { RemoveOnJumpTimeEnd(); });
}

void TestScheduleNotifications::Awake() {
    DevelopmentAid::Awake();
    // The two slots below look for this controller on the same object and do nothing when it is
    // absent.
    if (DevelopmentAids::Enabled()) gameObject()->GetOrAddComponent<Notifications::LocalPushNotificationsController>();
}

void TestScheduleNotifications::OnJumpEndTime() {
    if (auto* reminders = GetComponent<Notifications::LocalPushNotificationsController>())
        reminders->SetJumpReminderNotificationOnTournament(120, 999, 1);
}

void TestScheduleNotifications::RemoveOnJumpTimeEnd() {
    // The 999 and 1 must match those passed when scheduling, so that both calls refer to the same
    // reminder.
    if (auto* reminders = GetComponent<Notifications::LocalPushNotificationsController>())
        reminders->RemoveJumpReminderNotificationOnTournament(999, 1);
}
