/*
 * Checks the overlay's tab buttons, their notification badges and the level bar by stepping time
 * and reading positions, colours, scales and texts between the steps. A tab is built on a new
 * canvas with a badge source attached; on its first frame it hands itself to that source, which
 * answers with a count, and the badge is then made and slides out. Durations are pinned by waits
 * on both sides of a boundary rather than by one exact frame. The level bar is checked first as a
 * plain function of the fraction, then through the player's level and the experience table.
 */
#include <gtest/gtest.h>

#include "core/progress/PlayerExp.h"
#include "core/ui/UiWidgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuWidgets.h"
#include "menu/overlay/OverlayButtonAnimator.h"
#include "menu/overlay/OverlayLevelBarController.h"
#include "tests/menu/MenuFixture.h"

namespace {

// A badge source that reports a count when its tab hands itself over, and counts presses.
class CountSource : public MainMenuNoticationsInterface {
public:
    int count = 0;
    int presses = 0;
    // The count is read at the moment of the hand-over, so a test has to set it before the tab's
    // first frame.
    void InitializeNotifications(IMainMenuNotificator* button) override { button->SetNotifications(count); }
    void OnTargetButtonPressed(IMainMenuNotificator*) override { ++presses; }
};

// Null until the badge object has been made, so a caller asserts notificationObject before using
// the result.
engine::Text* BadgeText(OverlayButtonAnimator* tab) {
    return tab->notificationObject
               ? engine::GetComponentFromNamedChild<engine::Text>(tab->notificationObject.get(), OverlayButtonAnimator::kNotificationText)
               : nullptr;
}

}  // namespace

class OverlayTest : public MenuTest {
public:
    OverlayButtonAnimator* MakeTab(CountSource* source = nullptr) {
        engine::GameObject* canvas = UiWidgets::ScreenCanvas("Canvas", nullptr, 20);
        auto* tab = MenuWidgets::Tab("ChestsButton", canvas, {0, -300}, OverlayButtonAnimator::ButtonType::Chests,
                                     "MainMenu/icon_chests", "Chests", nullptr);
        // The source has to be in place before the first frame, since the tab hands itself over
        // when it starts.
        tab->notifications = source;
        return tab;
    }
};

TEST_F(OverlayTest, TabLookBlendsPanelsIconAndLabel) {
    auto* tab = MakeTab();
    const engine::Vector2 start = tab->activePanelStartPosition;
    EXPECT_EQ(tab->activePanelFinalPosition, start + engine::Vector2(6, 22));
    const engine::Color blue{4 / 255.0f, 89 / 255.0f, 191 / 255.0f, 1};
    // Offsets count from the start position, not from the previous case: going from 0.5 to 1 ends
    // 22 up, not 11 + 22 = 33. The scale is 0.87 + 0.13 * v, so 0.5 gives 0.935.
    struct Case {
        float v;
        engine::Vector2 offset;
        float scale;
        engine::Color label;
    } cases[] = {{0, {0, 0}, 0.87f, blue},
                 {0.5f, {3, 11}, 0.935f, engine::Color::Lerp(blue, engine::Color::white(), 0.5f)},
                 {1, {6, 22}, 1, engine::Color::white()}};
    // Taken before the first tween, while the panel still rests at its start, so the later
    // difference equals the case's offset.
    engine::Vector3 spawn0 = tab->notificationSpawnPoint->position();
    for (const auto& c : cases) {
        tab->AnimatingTween(c.v);
        EXPECT_EQ(tab->activePanelTransform->anchoredPosition, start + c.offset) << c.v;
        EXPECT_EQ(tab->inactivePanelTransform->anchoredPosition, start + c.offset);
        EXPECT_FLOAT_EQ(tab->activePanelImage->color.a, c.v);
        EXPECT_FLOAT_EQ(tab->iconTransform->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(tab->labelText->color.r, c.label.r);
        EXPECT_FLOAT_EQ(tab->labelText->color.b, c.label.b);
        EXPECT_FLOAT_EQ(tab->animationState, c.v);
        // The badge's spawn point rides with the panel.
        engine::Vector3 moved = tab->notificationSpawnPoint->position() - spawn0;
        EXPECT_NEAR(moved.y, c.offset.y, 1e-3f);
    }
}

TEST_F(OverlayTest, TabsAnimateInTheirOwnTimesAndTellTheSourceAtOnce) {
    CountSource* source = engine::GameObject::Create("Source")->AddComponent<CountSource>();
    auto* tab = MakeTab(source);
    Frames(1);
    tab->AnimateToActive();
    EXPECT_EQ(source->presses, 1) << "told at the press, not at the end";
    // The way up is done within 0.05 + 0.07 = 0.12 s, while the way down is still running after
    // 0.12 s and ends by 0.17 s. The waits thus tell the two durations apart.
    Seconds(0.05);
    EXPECT_GT(tab->animationState, 0);
    EXPECT_LT(tab->animationState, 1);
    Seconds(0.07);
    EXPECT_EQ(tab->animationState, 1);
    tab->AnimateToInactive();
    Seconds(0.12);
    EXPECT_GT(tab->animationState, 0);
    Seconds(0.05);
    EXPECT_EQ(tab->animationState, 0);
    tab->SetToActive();
    EXPECT_EQ(tab->animationState, 1);
    EXPECT_EQ(source->presses, 1) << "SetToActive tells nobody";
}

TEST_F(OverlayTest, BadgeSlidesOutWithItsCountAndBack) {
    CountSource* source = engine::GameObject::Create("Source")->AddComponent<CountSource>();
    source->count = 3;
    auto* tab = MakeTab(source);
    Frames(1);  // the tab starts and hands itself to its source
    Seconds(0.2);
    ASSERT_TRUE(tab->notificationObject);
    EXPECT_EQ(tab->CalculateNormalizedNotificationPosition(), 0) << "made, not yet sliding";
    Seconds(0.05);
    float partway = tab->CalculateNormalizedNotificationPosition();
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, 1);
    EXPECT_EQ(BadgeText(tab)->text, "") << "the digit comes 0.1 s into the slide";
    Seconds(0.07);
    EXPECT_EQ(BadgeText(tab)->text, "3");
    Seconds(0.1);
    EXPECT_FLOAT_EQ(tab->CalculateNormalizedNotificationPosition(), 1);
    EXPECT_EQ(tab->finalNotificationObjectPosition - tab->initialNotificationObjectPosition, engine::Vector3(16, 50, 0));
    auto* badge = tab->notificationObject->rectTransform();
    EXPECT_FLOAT_EQ(badge->anchoredPosition.x, tab->finalNotificationObjectPosition.x);

    // A later count only changes the text: at once directly, a tenth later through the interface.
    tab->SetNumberOnNotification(5);
    EXPECT_EQ(BadgeText(tab)->text, "5");
    tab->SetNotifications(7);
    Seconds(0.05);
    EXPECT_EQ(BadgeText(tab)->text, "5");
    Seconds(0.07);
    EXPECT_EQ(BadgeText(tab)->text, "7");
    EXPECT_FLOAT_EQ(tab->CalculateNormalizedNotificationPosition(), 1);

    // SetNotifications(0) leaves it; SetNumberOnNotification(0) slides it back in 0.1 s.
    tab->SetNotifications(0);
    // Twice the 0.1 s that a slide back takes, so an unwanted return would have shown by now.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(tab->CalculateNormalizedNotificationPosition(), 1);
    tab->SetNumberOnNotification(0);
    Seconds(0.05);
    EXPECT_GT(tab->CalculateNormalizedNotificationPosition(), 0);
    Seconds(0.06);
    EXPECT_EQ(tab->CalculateNormalizedNotificationPosition(), 0);
    EXPECT_TRUE(tab->notificationObject) << "the badge stays for the tab's lifetime";
}

TEST_F(OverlayTest, ACountOfZeroNeverMakesABadge) {
    CountSource* source = engine::GameObject::Create("Source")->AddComponent<CountSource>();
    auto* tab = MakeTab(source);
    // Longer than the 0.42 s in which the badge test sees a badge made and fully out, so a late
    // one would be noticed too.
    Seconds(0.5);
    EXPECT_FALSE(tab->notificationObject);
    tab->DiscardNotifications();
    Seconds(0.2);
    EXPECT_FALSE(tab->notificationObject);
}

TEST_F(OverlayTest, LevelBarWidthFollowsTheExperienceFraction) {
    // Between the ends the width is 14 + 129 * f: 0.5 gives 78.5 and 0.98 gives 140.42. At 0.01
    // the bar is still empty, and at 0.99 it jumps to the full 152, where the formula would give
    // 141.71. A fraction above 1 stays at 152.
    struct Case {
        float f, width;
    } cases[] = {{0.005f, 0}, {0.01f, 0}, {0.5f, 78.5f}, {0.98f, 140.42f}, {0.99f, 152}, {1.2f, 152}};
    for (const auto& c : cases) EXPECT_NEAR(OverlayLevelBarController::BarWidth(c.f), c.width, 1e-4f) << c.f;

    // Through the table: half of the next level's experience, and a row needing none.
    UserPreferences& holder = Holder();
    auto& jumper = holder.playerData.jumperData;
    jumper.characterLevel = 3;
    auto exp = Globals::instance()->playerExpInfo;
    ASSERT_TRUE(exp);
    int need = exp->getNextLevel().exp;
    ASSERT_GT(need, 0);
    // The division rounds down for an odd need, so the expected width repeats need / 2 instead of
    // assuming a half: a need of 25 gives 12 / 25 = 0.48 and a width of 75.92.
    jumper.currentExp = need / 2;
    engine::GameObject* canvas = UiWidgets::ScreenCanvas("Canvas", nullptr, 20);
    engine::GameObject* bar = MenuWidgets::LevelBar(canvas, {0, 0});
    auto* fill = engine::FindDeepChild(bar->transform(), "LevelBarFill")->gameObject()->rectTransform();
    EXPECT_NEAR(fill->sizeDelta.x, 14 + 129 * (float(need / 2) / need), 1e-3f);
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Text>(bar, "LevelText")->text, "3");
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Text>(bar, "LevelTextWhite")->text, "3");

    // The rows and the default are both zeroed, so the next level needs 0 whichever of them is
    // looked up. Initialize then has to run again for the bar to take the new table.
    for (auto& row : exp->levelExp) row.exp = 0;
    exp->defaultLevelExp.exp = 0;
    bar->GetComponent<OverlayLevelBarController>()->Initialize();
    EXPECT_EQ(fill->sizeDelta.x, 152) << "a row needing no experience is a full bar, not NaN";
}
