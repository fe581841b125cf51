/*
 * Tests the scene that opens chests one after another. Loading it starts the animation for the
 * first entry in the manager's list, the reveal panel appears when the animation ends and takes
 * that entry, and OK either leads to the next chest or on to the main menu. Animation events drive
 * sounds and the white background on the way. Where exact times matter, a test registers a short
 * animation in place of the common chest's, which has to happen before the scene loads.
 */
#include "economy/opening/OpeningLootBoxes.h"

#include <memory>
#include <string>
#include <vector>

#include "core/sound/AudioController.h"
#include "core/ui/LoadingCanvasController.h"
#include "economy/LootBoxesManager.h"
#include "economy/opening/LotteryEndController.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/SkeletonRenderer.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "menu/MenuFixture.h"

namespace {
using engine::GameObject;

LootBoxOpenStatus Coins(LootBoxType type, int coins) {
    return LootBoxOpenStatus(type, ItemInfo(ItemType::MONEY, 100, coins, 0), true, std::nullopt);
}

class OpeningSceneTest : public MenuTest {
protected:
    OpeningSceneTest() {
        Holder();
        manager = LootBoxesManager::instance();
        Frames(1);  // the service's start empties the list
    }
    void Open(std::vector<LootBoxOpenStatus> entries) {
        manager->lootBoxToOpen = std::move(entries);
        engine.LoadScene(OpeningLootBoxCanvasController::kSceneName);
        Frames(1);
    }
    static OpeningLootBoxCanvasController* Controller() {
        return engine::FindObjectOfType<OpeningLootBoxCanvasController>();
    }
    static bool Revealed() { return GameObject::Find("LotteryEndCanvas(Clone)") != nullptr; }
    // The opening animation under the controller, by its template's name.
    static std::string SkeletonShown() {
        for (auto* s : engine::FindObjectsOfType<engine::SkeletonAnimation>()) return s->gameObject()->name();
        return "";
    }
    // A stand-in opening for COMMON: `length` seconds, with the events given.
    void StandInAnimation(float length, std::vector<std::pair<float, std::string>> fired) {
        auto data = std::make_shared<engine::SkeletonData>();
        data->AddBone("root", "");
        engine::Animation a("open", *data);
        for (auto& [t, name] : fired) {
            data->AddEvent({.name = name, .intValue = 0, .floatValue = 0, .stringValue = {}});
            a.Fire(t, name);
        }
        // The length is set outright, so a clip without events, or whose last event comes early,
        // still runs for the full time.
        a.setDuration(length);
        data->AddAnimation(std::move(a));
        // The lambda holds the shared skeleton data by value, so the data lives as long as the
        // registration. The clip plays unlooped on track 0, under the parent passed in.
        engine::Engine::RegisterTemplate("LootBoxes/OpeningAnimations/NormalCrateOpeningSkeleton", [data](engine::Transform* p) {
            auto* o = GameObject::Create("StandIn", p);
            auto* s = o->AddComponent<engine::SkeletonAnimation>();
            s->Initialize(data);
            s->state()->SetAnimation(0, "open", false);
            return o;
        });
    }
    // Runs frames until the scene is active and its curtain gone (at most `seconds`).
    bool UntilScene(const std::string& name, double seconds = 5) {
        for (int i = 0; i < seconds * 60; ++i) {
            Frames(1);
            auto* curtain = engine::FindObjectOfType<LoadingCanvasController>();
            // Both conditions count: the scene can be active while the curtain is still moving,
            // and a curtain object that is present but idle does not hold this up.
            if (engine::SceneManager::GetActiveScene().name == name && (!curtain || !curtain->isAnimating)) return true;
        }
        return false;
    }
    void ClickOk() {
        GameObject* ok = GameObject::Find("OK_Button");
        ASSERT_TRUE(ok);
        Tap(ok);
        Frames(1);
    }
    LootBoxesManager* manager = nullptr;
    engine::LogCapture log;
};

TEST_F(OpeningSceneTest, ThreeChestsAreOpenedInListOrderEachWithItsAnimationAndOneReveal) {
    Open({Coins(LootBoxType::EPIC, 10), Coins(LootBoxType::LEGENDARY, 20), Coins(LootBoxType::COMMON, 30)});
    const char* expected[] = {"RareCrateOpeningSkeleton(Clone)", "EliteCrateOpeningSkeleton(Clone)",
                              "NormalCrateOpeningSkeleton(Clone)"};
    // On visit 0 the list goes from 3 entries to 2, on visit 2 from 1 to 0; with none left, OK
    // leads to the menu.
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(UntilScene(OpeningLootBoxCanvasController::kSceneName));
        EXPECT_EQ(SkeletonShown(), expected[visit]);
        EXPECT_EQ(manager->lootBoxToOpen.size(), 3u - visit) << "the entry stays until the reveal takes it";
        float length = Controller()->animationDuration;
        EXPECT_GE(length, 3.0f);
        EXPECT_LE(length, 5.0f);
        Seconds(length + 0.1);
        ASSERT_TRUE(Revealed());
        EXPECT_EQ(engine::FindObjectsOfType<LotteryEndController>().size(), 1u);
        EXPECT_EQ(manager->lootBoxToOpen.size(), 2u - visit);
        ClickOk();
    }
    EXPECT_TRUE(UntilScene("MainMenu"));
}

TEST_F(OpeningSceneTest, TheRevealComesAfterExactlyTheAnimationsLengthAlsoWithoutEvents) {
    StandInAnimation(1.0f, {});
    Open({Coins(LootBoxType::COMMON, 5)});
    EXPECT_FLOAT_EQ(Controller()->animationDuration, 1.0f);
    // One frame has already run in Open, so the two checks fall at about 0.97 s and 1.07 s, on
    // either side of the end.
    Seconds(0.95);
    EXPECT_FALSE(Revealed());
    Seconds(0.1);
    EXPECT_TRUE(Revealed());
}

TEST_F(OpeningSceneTest, ALegendaryChestTurnsWhiteAtOnceTheOthersFadeOverTheTimeLeft) {
    Open({Coins(LootBoxType::LEGENDARY, 5)});
    auto* c = Controller();
    // The event is built by hand and given to HandleEvent directly, so the check need not wait for
    // the chest's own animation to reach it.
    engine::EventData white{.name = "White_BG", .intValue = 0, .floatValue = 0, .stringValue = {}};
    engine::SkeletonEvent e{.data = &white, .time = 0, .intValue = 0, .floatValue = 0, .stringValue = {}};
    auto* entry = engine::FindObjectOfType<engine::SkeletonAnimation>()->state()->GetCurrent(0);
    c->HandleEvent(*entry, e);
    EXPECT_FLOAT_EQ(c->whiteBackgroundSpriteRenderer->color.a, 1);
    EXPECT_FLOAT_EQ(c->backgroundSpriteRenderer->color.a, 0);

    // A 4 s opening whose event comes 1.5 s before its end fades the white in over 1.5 s.
    StandInAnimation(4.0f, {{2.5f, "White_BG"}});
    Open({Coins(LootBoxType::COMMON, 5)});
    c = Controller();
    // At 3.25 s half of the 1.5 s fade has passed, so alpha is 0.5. One frame changes it by about
    // 0.011, which the tolerance covers; 0.8 s later, at 4.05 s, the fade is complete.
    Seconds(2.5 + 0.75);
    EXPECT_NEAR(c->whiteBackgroundSpriteRenderer->color.a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(c->backgroundSpriteRenderer->color.a, 1) << "the normal background stays";
    Seconds(0.8);
    EXPECT_FLOAT_EQ(c->whiteBackgroundSpriteRenderer->color.a, 1);
}

TEST_F(OpeningSceneTest, EventsPlayTheirRowsSoundAcrossScenes) {
    // The lookup goes by exact event name, not by a rule about endings: chest2_open_sound maps to
    // itself, while chest3_explode_sound is a result but no key and gives an empty string.
    EXPECT_EQ(OpeningLootBoxCanvasController::SoundOfEvent("chest3_explode"), "chest3_explode_sound");
    EXPECT_EQ(OpeningLootBoxCanvasController::SoundOfEvent("chest2_open_sound"), "chest2_open_sound");
    EXPECT_EQ(OpeningLootBoxCanvasController::SoundOfEvent("chest3_explode_sound"), "");
    EXPECT_EQ(OpeningLootBoxCanvasController::SoundOfEvent("White_BG"), "");

    AudioController* audio = AudioController::instance();
    StandInAnimation(2.0f, {{0.2f, "chest3_explode"}, {0.3f, "no_such_event"}});
    Open({Coins(LootBoxType::COMMON, 5)});
    Seconds(0.35);
    EXPECT_TRUE(audio->IsPlaying("chest3_explode_sound"));
}

TEST_F(OpeningSceneTest, TheMenusFadeTakesTwoTenthsOfASecondAtAnyFrameRate) {
    for (double frame : {1.0 / 30, 1.0 / 60}) {
        SCOPED_TRACE(frame);
        engine::Engine::RegisterScene("Empty", [] {});
        // The empty scene is loaded for each rate, because the first pass ends in the opening
        // scene and the wait below would otherwise finish at once.
        engine.LoadScene("Empty");
        engine.RunFrame(frame);
        manager->lootBoxToOpen = {Coins(LootBoxType::COMMON, 5)};
        ASSERT_TRUE(ChestOpening::StartOpening());
        double t = 0;
        while (engine::SceneManager::GetActiveScene().name != OpeningLootBoxCanvasController::kSceneName && t < 1) {
            engine.RunFrame(frame);
            t += frame;
        }
        // The time of 0.2 s is 6 frames at one rate and 12 at the other, so a fade counted in
        // frames would miss at one of them. At most one frame of delay is allowed, and the small
        // margin absorbs rounding in the summed steps.
        EXPECT_NEAR(t, 0.2, frame + 1e-6);
        EXPECT_GE(t, 0.2 - 1e-6);
    }
}

TEST_F(OpeningSceneTest, TheMusicStaysMuffledAfterTheCurtain) {
    AudioController* audio = AudioController::instance();
    Open({Coins(LootBoxType::COMMON, 5)});
    ASSERT_TRUE(UntilScene(OpeningLootBoxCanvasController::kSceneName));
    Frames(1);
    auto* filter = audio->background->gameObject()->GetComponent<engine::AudioLowPassFilter>();
    ASSERT_TRUE(filter);
    EXPECT_FLOAT_EQ(filter->cutoffFrequency, 400);
    // Once: a later curtain's end leaves the cutoff it set.
    LoadingCanvasController::OnLoadingAnimationEnd().Invoke();
    // The value 5000 shows whether the scene's listener is still attached: if it were, the next
    // signal would set 400 again.
    audio->SetBackgroundLowPassFilter(5000);
    LoadingCanvasController::OnLoadingAnimationEnd().Invoke();
    EXPECT_FLOAT_EQ(filter->cutoffFrequency, 5000);
}

TEST_F(OpeningSceneTest, WithNothingToOpenTheCurtainGoesBackToTheMenu) {
    Open({});
    // An empty list makes StartOpening return false, while the scene already loaded finds its own
    // way to the menu.
    EXPECT_FALSE(ChestOpening::StartOpening());
    EXPECT_TRUE(UntilScene("MainMenu"));
    EXPECT_TRUE(log.Contains("no chest to open"));
}

}  // namespace
