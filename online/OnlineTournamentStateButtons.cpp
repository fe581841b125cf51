/*
 * Builds the plates a tournament panel shows for its state and runs what is on them: dates,
 * prices, countdowns and presses. Register offers one builder per state; a copy of the template is
 * then filled through its SetupStateButton, where it has one. The two countdowns register with the
 * shared GlobalTimer, subtract the time it reports and unregister when destroyed. Presses leave by
 * two routes: sign-up looks for its panel among the parents, while Jump and GetPrize run an action
 * handed to them.
 */
#include "online/OnlineTournamentStateButtons.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/save/UserPreferences.h"
#include "core/server/GlobalTimer.h"
#include "core/state/Globals.h"
#include "core/texts/StringFormater.h"
#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "menu/MenuServices.h"
#include "online/RankedDataController.h"

namespace {
using namespace UiWidgets;
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

constexpr Vector2 kSize{300, 96};
// Contents are raised by half of this, 3 units, so they look centred on the face above the dark
// edge.
constexpr float kCornerY = 6;  // the buttons' darker bottom edge

struct Civil {
    int year, month, day, hour, minute;
};

// Rounds down to the day and then to the minute, so seconds are dropped: 18:30:59 reads 18:30.
// Flooring, unlike truncation, also keeps times before 1970 on the right day.
Civil ToCivil(LocalDateTime when) {
    auto day = std::chrono::floor<std::chrono::days>(when);
    std::chrono::year_month_day ymd{day};
    std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::minutes>(when - day)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count())};
}

// Pads to two digits, so five past nine is "09:05".
std::string Clock(const Civil& c) {
    char out[8];
    std::snprintf(out, sizeof out, "%02d:%02d", c.hour, c.minute);
    return out;
}

engine::Text* Line(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, int fontSize, Color color,
                   bool bold, TextAnchor alignment = TextAnchor::MiddleLeft) {
    auto* text = Label(Child(name, parent, at, size), "", fontSize, color, bold, alignment);
    // Texts let presses through, so a press on a caption still reaches the plate's button.
    text->raycastTarget = false;
    return text;
}

engine::Text* Title(GameObject* parent, const std::string& id, Vector2 at, Vector2 size = {260, 36}) {
    auto* text = Line(parent, "Title", at, size, 28, kWhite, true);
    text->text = Text(id);
    return text;
}

std::string SpriteOf(const std::string& state) { return "OnlineTournaments/state_" + state; }

// The plate every state button stands on; pressable ones get a button.
GameObject* Plate(engine::Transform* parent, const std::string& state, const std::string& sprite, bool pressable) {
    GameObject* root = GameObject::CreateUI("OnlineTournamentStateButton_" + state, parent);
    Place(root, {0.5f, 0.5f}, {0, 0}, kSize);
    auto* image = root->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Load(SpriteOf(sprite));
    image->type = engine::Image::Type::Sliced;
    // Only a pressable plate catches presses, and only it gets a button; on the others FirstButton
    // finds none.
    image->raycastTarget = pressable;
    if (pressable) root->AddComponent<engine::Button>()->targetGraphic = image;
    return root;
}

// A dark pill on the right for a value (price, countdown).
GameObject* Pill(GameObject* root, float width) {
    // Keeps the pill's right edge 12 units inside the plate whatever its width. At 104 wide the
    // centre is 150 - 52 - 12 = 86 and the edge 86 + 52 = 138.
    GameObject* pill = Child("Pill", root, {kSize.x / 2 - width / 2 - 12, kCornerY / 2}, {width, 64});
    Picture(pill, kRounded, WithAlpha(kDeepNight, 0.35f), true)->raycastTarget = false;
    return pill;
}

GameObject* BuildWrongRank(engine::Transform* parent) {
    GameObject* root = Plate(parent, "WrongRank", "wrong_rank", false);
    auto* c = root->AddComponent<OnlineTournamentWrongRankStateButton>();
    GameObject* badge = Child("RankBadge", root, {-110, kCornerY / 2}, {60, 60});
    Picture(badge, "UI/circle", WithAlpha(kDeepNight, 0.35f))->raycastTarget = false;
    // The picture stays empty until SetupStateButton knows the required rank.
    c->requiredRankImage = Icon("RequiredRankImage", badge, {0, 0}, nullptr);
    c->requiredRankText = Line(root, "RequiredRankText", {36, 22}, {212, 34}, 24, kWhite, true);
    c->beginningDateText = Line(root, "BeginningDateText", {36, -16}, {212, 28}, 19, kMist, false);
    // One colour for each tier; SetRequiredRankTextAndColor picks among them by rank index.
    c->bronzeRankColor = Hex(0xf0a878);
    c->silverRankColor = Hex(0xe6ecf3);
    c->goldRankColor = Hex(0xffd65a);
    c->masterRankColor = Hex(0xd6b8ff);
    return root;
}

GameObject* BuildSignUp(engine::Transform* parent) {
    GameObject* root = Plate(parent, "SignUp", "sign_up", true);
    Title(root, "OnlineTournamentStateButton_SignUp", {-36, 20}, {200, 36});
    auto* c = root->AddComponent<OnlineTournamentSignUpStateButton>();
    // The time and the price start empty and are filled in SetupStateButton, while the title and
    // the gems label are fixed texts.
    c->signUpTime = Line(root, "SignUpTime", {-36, -18}, {200, 28}, 18, Hex(0xd9f5df), false);
    GameObject* pill = Pill(root, 76);
    Icon("Gem", pill, {-18, 10}, engine::SpriteLibrary::Load("gem"))->transform()->setLocalScale({0.34f, 0.34f, 1});
    c->gemsPrice = Line(pill, "GemsPrice", {14, 10}, {40, 32}, 26, kWhite, true, TextAnchor::MiddleCenter);
    Line(pill, "GemsLabel", {0, -18}, {70, 20}, 13, kMist, false, TextAnchor::MiddleCenter)->text =
        Text("LootBoxDrop_Diamonds_Many");
    return root;
}

GameObject* BuildStartInfo(engine::Transform* parent) {
    GameObject* root = Plate(parent, "StartInfo", "start_info", false);
    auto* c = root->AddComponent<OnlineTournamentStartInfoStateButton>();
    Title(root, "OnlineTournamentStateButton_Starts", {0, 20}, {260, 34});
    c->startDate = Line(root, "StartDate", {0, -16}, {260, 34}, 26, kWhite, true);
    return root;
}

GameObject* BuildNextRoundInfo(engine::Transform* parent) {
    GameObject* root = Plate(parent, "NextRoundInfo", "next_round_info", false);
    auto* c = root->AddComponent<OnlineTournamentNextRoundInfoStateButton>();
    Title(root, "OnlineTournamentStateButton_NextSeries", {0, 20}, {260, 34});
    c->nextJumpDate = Line(root, "NextJumpDate", {0, -16}, {260, 34}, 26, kWhite, true);
    return root;
}

GameObject* BuildWaitForPrize(engine::Transform* parent) {
    GameObject* root = Plate(parent, "WaitForPrize", "wait_for_prize", false);
    Title(root, "OnlineTournamentStateButton_PrizesIn", {-50, 0}, {170, 60})->resizeTextMaxSize = 26;
    auto* c = root->AddComponent<OnlineTournamentWaitForPrizeStateButton>();
    // The text box is 96 wide in a pill of 104, which leaves 4 units on each side.
    c->leftTime = Line(Pill(root, 104), "LeftTime", {0, 0}, {96, 50}, 28, kWhite, true, TextAnchor::MiddleCenter);
    return root;
}

GameObject* BuildGetPrize(engine::Transform* parent) {
    GameObject* root = Plate(parent, "GetPrize", "get_prize", true);
    Icon("Chest", root, {-104, kCornerY / 2}, engine::SpriteLibrary::Load("chest_2"))
        ->transform()->setLocalScale({0.26f, 0.26f, 1});
    Line(root, "Title", {36, kCornerY / 2}, {196, 48}, 28, kInk, true, TextAnchor::MiddleCenter)->text =
        Text("OnlineTournamentStateButton_GetPrize");
    // Has nothing to fill in; it is there so that the panel can find it and give it the press
    // action.
    root->AddComponent<OnlineTournamentGetPrizeStateButton>();
    return root;
}

GameObject* BuildJump(engine::Transform* parent) {
    GameObject* root = Plate(parent, "Jump", "jump", true);
    Line(root, "Title", {-50, 18}, {170, 40}, 34, kWhite, true)->text = Text("OnlineTournamentStateButton_Jump");
    auto* c = root->AddComponent<OnlineTournamentJumpStateButton>();
    c->leftTimeLabel = Line(root, "LeftTimeLabel", {-50, -20}, {170, 26}, 18, Hex(0xffe7c9), false);
    c->leftTimeLabel->text = Text("OnlineTournamentStateButton_TimeLeft");
    c->leftTime = Line(Pill(root, 104), "LeftTime", {0, 0}, {96, 50}, 28, kWhite, true, TextAnchor::MiddleCenter);
    // Loaded with the template, but put on only when SetupStateButton finds little time left.
    c->littleTimeNormalButton = engine::SpriteLibrary::Load(SpriteOf("jump_little_time"));
    c->littleTimePressedButton = engine::SpriteLibrary::Load(SpriteOf("jump_little_time_pressed"));
    c->littleTimeTextColor = Hex(0xffd2cc);
    return root;
}

// Inactive objects are searched too, so a button can be wired before it is shown.
engine::Button* FirstButton(const engine::Component& c) { return c.GetComponentInChildren<engine::Button>(true); }

GlobalTimer* Clock() { return GlobalTimer::instance(); }

// The clock holds its listeners weakly; at quit it is gone already.
void Unregister(ITimeElapsed* listener) {
    // Asked before Clock(), so the timer's instance is not requested while the engine shuts down.
    if (engine::Engine::exists() && engine::Engine::current().isQuitting()) return;
    if (auto* clock = Clock()) clock->UnregisterTimer(listener);
}
}  // namespace

// These names are the keys by which state buttons are looked up, so a renamed state must change
// here and wherever TemplateOf is called with it.
void OnlineTournamentStateButtons::Register() {
    OfferTemplate(TemplateOf("WrongRank"), BuildWrongRank);
    OfferTemplate(TemplateOf("SignUp"), BuildSignUp);
    OfferTemplate(TemplateOf("StartInfo"), BuildStartInfo);
    OfferTemplate(TemplateOf("WaitForPrize"), BuildWaitForPrize);
    OfferTemplate(TemplateOf("GetPrize"), BuildGetPrize);
    OfferTemplate(TemplateOf("NextRoundInfo"), BuildNextRoundInfo);
    OfferTemplate(TemplateOf("Jump"), BuildJump);
}

// Gives, for example, "14.06.2026 - 18:30".
std::string OnlineTournamentStateButtons::FullDate(LocalDateTime when) {
    Civil c = ToCivil(when);
    char out[24];
    std::snprintf(out, sizeof out, "%02d.%02d.%04d - ", c.day, c.month, c.year);
    return out + Clock(c);
}

std::string OnlineTournamentStateButtons::StartText(LocalDateTime when, LocalDateTime now) {
    // Calendar dates, not the day of the month alone (14 July is not "today" on 14 June).
    auto day = std::chrono::floor<std::chrono::days>(when);
    // Comparing whole days makes midnight the border, not 24 hours: at 23:00 a start at 00:10 is
    // already "tomorrow".
    auto today = std::chrono::floor<std::chrono::days>(now);
    Civil c = ToCivil(when);
    if (day == today) return Text("OnlineTournamentStateButton_StartInfo_Today") + " " + Clock(c);
    if (day == today + std::chrono::days{1}) return Text("OnlineTournamentStateButton_StartInfo_Tomorrow") + " " + Clock(c);
    char out[24];
    // Other days, past ones included, show day and month without the year, such as "16.06 18:30".
    std::snprintf(out, sizeof out, "%02d.%02d ", c.day, c.month);
    return out + Clock(c);
}

// ---- WrongRank

void OnlineTournamentWrongRankStateButton::SetupStateButton(int requiredRankPoints, LocalDateTime signUpDate) {
    // Looks in the scene first, inactive objects included, and falls back to the one held by
    // Globals. With neither, the rank stays 0, which leaves the rank text empty and the picture as
    // it was.
    RankedDataController* ranks = engine::FindObjectOfType<RankedDataController>(true);
    if (!ranks && Globals::instance()) ranks = Globals::instance()->rankedDataController.get();
    // Before its first frame the controller has no thresholds yet: the cached or packaged ones, as its start reads.
    if (ranks && ranks->ranksRange.empty()) ranks->ranksRange = ranks->GetRankRange();
    int rank = ranks ? ranks->GetCurrentRank(requiredRankPoints) : 0;
    if (requiredRankImage && ranks) {
        requiredRankImage->sprite = ranks->GetRankIconForRank(true, rank);
        // Follows the sprite change, because the size is taken from the new picture.
        requiredRankImage->SetNativeSize();
    }
    SetRequiredRankTextAndColor(rank);
    if (beginningDateText) beginningDateText->text = OnlineTournamentStateButtons::FullDate(signUpDate);
}

void OnlineTournamentWrongRankStateButton::SetRequiredRankTextAndColor(int rankIndex) {
    if (!requiredRankText) return;
    const char* id = nullptr;
    // Starts from the present colour, so an index outside 1 to 10 empties the text but leaves the
    // colour alone.
    Color color = requiredRankText->color;
    // Three rank indexes make a tier and the tenth stands alone: 8, for example, falls in 7 to 9
    // and reads as gold.
    if (rankIndex >= 1 && rankIndex <= 3) {
        id = "OnlineTournamentRequiredRank_Bronze";
        color = bronzeRankColor;
    } else if (rankIndex >= 4 && rankIndex <= 6) {
        id = "OnlineTournamentRequiredRank_Silver";
        color = silverRankColor;
    } else if (rankIndex >= 7 && rankIndex <= 9) {
        id = "OnlineTournamentRequiredRank_Gold";
        color = goldRankColor;
    } else if (rankIndex == 10) {
        id = "OnlineTournamentRequiredRank_Master";
        color = masterRankColor;
    }
    requiredRankText->text = id ? Text(id) : "";
    requiredRankText->color = color;
}

// ---- SignUp

void OnlineTournamentSignUpStateButton::Awake() {
    // Wired once on waking, since the press always goes to the enclosing panel and needs no action
    // from outside.
    engine::Ref<OnlineTournamentSignUpStateButton> self = this;
    if (auto* button = FirstButton(*this)) button->onClick.AddListener([self] {
            if (self) self->OnButtonPressed();
        });
}

void OnlineTournamentSignUpStateButton::SetupStateButton(LocalDateTime date, int price) {
    if (signUpTime) signUpTime->text = OnlineTournamentStateButtons::FullDate(date);
    if (gemsPrice) gemsPrice->text = std::to_string(price);
}

void OnlineTournamentSignUpStateButton::OnButtonPressed() {
    // Climbs from the parent upwards and stops at the first component that implements the sign-up
    // interface. Without one, the press does nothing.
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (auto* panel = dynamic_cast<IOnlineTournamentSignUp*>(component.get())) {
                panel->OnTryingToRegisterToTournament();
                // Leaves both loops at once. The panel may replace its state button during the
                // call, so nothing here should be touched afterwards.
                return;
            }
}

// ---- StartInfo and NextRoundInfo

void OnlineTournamentStartInfoStateButton::SetupStateButton(LocalDateTime date) {
    // The wording is fixed at setup and does not follow the clock; "today" or "tomorrow" changes
    // only when the button is set up again.
    if (startDate) startDate->text = OnlineTournamentStateButtons::StartText(date, DeviceClock::LocalNow());
}

void OnlineTournamentNextRoundInfoStateButton::SetupStateButton(LocalDateTime date) {
    if (nextJumpDate) nextJumpDate->text = OnlineTournamentStateButtons::StartText(date, DeviceClock::LocalNow());
}

// ---- WaitForPrize

namespace {
std::string Countdown(double seconds) {
    // Rounds to the nearest second, so 59.6 shows as 60 seconds and 59.4 as 59.
    return core::StringFormater::FormatSecondsToCompleteTime(std::llround(seconds));
}
}  // namespace

void OnlineTournamentWaitForPrizeStateButton::SetupStateButton(double left) {
    if (auto* clock = Clock()) {
        clock->RegisterTimer(this);
        // With nothing left to count the button ends up off the clock, even if an earlier setup
        // had put it on.
        if (left <= 0) clock->UnregisterTimer(this);
    }
    timer = left;
    if (leftTime) leftTime->text = Countdown(timer);
}

void OnlineTournamentWaitForPrizeStateButton::TimeElapsed(double timeElapsed) {
    // The full value is kept and rounded only for display, so rounding errors do not add up over
    // the ticks.
    timer -= timeElapsed;
    if (leftTime) leftTime->text = Countdown(timer);
}

void OnlineTournamentWaitForPrizeStateButton::OnDestroy() { Unregister(this); }

// ---- Jump

void OnlineTournamentJumpStateButton::Awake() { userPreferences = UserPreferences::FindHolder(); }

void OnlineTournamentJumpStateButton::SetupStateButton(double left) {
    timer = left;
    if (leftTime) leftTime->text = Countdown(left);
    if (auto* clock = Clock()) clock->RegisterTimer(this);
    // Decided here only. Later ticks change the text but not the look, and a value equal to the
    // limit still counts as enough time.
    littleTime_ = left < kLittleTimeSeconds;
    if (!littleTime_) return;
    if (auto* image = GetComponent<engine::Image>()) image->sprite = littleTimeNormalButton;
    // The pressed picture is swapped along with the normal one, or the button would flash back to
    // its usual look while held down.
    if (auto* button = FirstButton(*this)) button->spriteState.pressedSprite = littleTimePressedButton;
    if (leftTimeLabel) leftTimeLabel->color = littleTimeTextColor;
}

void OnlineTournamentJumpStateButton::TimeElapsed(double timeElapsed) {
    timer -= timeElapsed;  // on below zero: the panel ignores presses then
    if (leftTime) leftTime->text = Countdown(timer);
}

void OnlineTournamentJumpStateButton::OnDestroy() { Unregister(this); }

void OnlineTournamentJumpStateButton::SetOnButtonPressedAction(std::function<void()> action) {
    engine::Button* button = FirstButton(*this);
    if (!button) return;
    // Clears earlier listeners, so setting the action again replaces it and one press does not run
    // it twice.
    button->onClick.RemoveAllListeners();
    bool shown = userPreferences && userPreferences->playerData.noFreeLootBoxMessageShown;
    // Chosen when the action is set, not when the button is pressed. With room for a loot box, or
    // once the warning has been shown, the press runs the action directly; otherwise it goes
    // through OnFullSlotAction.
    if (MenuServices::Current().CanAddLootBoxToInventory() || shown) {
        button->onClick.AddListener(std::move(action));
        return;
    }
    // Held back so that the warning can run it later, if the player chooses to play on.
    fullSlotAction = std::move(action);
    engine::Ref<OnlineTournamentJumpStateButton> self = this;
    button->onClick.AddListener([self] {
        if (self) self->OnFullSlotAction();
    });
}

void OnlineTournamentJumpStateButton::OnFullSlotAction() {
    engine::Ref<OnlineTournamentJumpStateButton> self = this;
    // The warning runs the held jump from its play button; none opens while one is on screen.
    if (!MenuServices::Current().OpenNoFreeLootBoxWarning([self] {
            // The warning may outlive this button, so the button and the held action are both
            // checked before the jump starts.
            if (self && self->fullSlotAction) self->fullSlotAction();
        }))
        return;
    // Reached only when the warning did open. The flag takes effect the next time an action is
    // set; this button's present listener stays as it is.
    if (userPreferences) userPreferences->playerData.noFreeLootBoxMessageShown = true;
}

// ---- GetPrize

void OnlineTournamentGetPrizeStateButton::SetOnButtonPressedAction(std::function<void()> action) {
    engine::Button* button = FirstButton(*this);
    if (!button) return;
    // As with the Jump button, the new action replaces the old one, so a prize press runs it once.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}
