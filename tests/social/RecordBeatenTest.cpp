// The record-beaten scene as the decision after a jump starts it in the single-player jump scene.
#include "core/save/RecordsManagerNew.h"
#include "game/GameModesServices.h"
#include "modes/ModesFixture.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "social/RecordBeatenSceneController.h"

namespace {
// The game's binding with the social side scripted: a friend's record and the social log-in.
struct SocialModes : RecordingModes<GameModesServices> {
    // Empty means that no friend has a record. The hill number passed to the getter is ignored, so
    // one value serves whichever hill is jumped.
    std::optional<ModesFriendRecord> friendRecord;
    // A friend record carrying this id is the player's own entry and must not count as a friend's.
    std::string socialId = "me-1";
    std::optional<ModesFriendRecord> GetFriendHillRecord(int) override { return friendRecord; }
    std::optional<bool> IsFacebookUserLoggedIn() override { return true; }
    std::string FacebookId() override { return socialId; }
};

// Start has to run first in each test or case: it installs a fresh SocialModes and builds the
// room. Records then sets what there is to beat, Jump triggers the decision, and Shown tells which
// variant came up.
class RecordBeatenTest : public ModesTest {
protected:
    std::shared_ptr<SocialModes> Start(GameType type = GameType::SINGLEPLAYER) {
        // Installed before the room starts, so that the room works with the scripted social side
        // from its first step.
        auto modes = InstallModes<SocialModes>();
        Globals::instance()->gameInfo = std::make_shared<GameInfo>(type, std::vector<std::string>{"1"},
                                                                   std::vector<std::string>{"OLA"}, false, 0);
        StartRoom();
        // The tag is what Camera::main() looks for, and the screen test needs that camera to see
        // it switched off and on again.
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->gameObject()->tag = "MainCamera";
        // Matches the "OLA" used as world record holder in one case, which is how a world record
        // of the player's own is recognised.
        holder().playerData.playerName = "OLA";
        Globals::instance()->SetServerLoggedIn(true);
        game().roundType = RoundType::SERIES1;
        modes->ResetGamePlay();
        return modes;
    }
    void Records(float local, float world, const std::string& holderName) {
        // Taken by reference, so the assignments change the manager's own entry. Hill "1" is the
        // one hill given to the game in Start.
        RecordNew& record = RecordsManagerNew::instance()->getRecord("1");
        record.localRecord = local;
        record.worldRecord = world;
        record.worldRecordName = holderName;
    }
    std::string Shown() {
        if (engine::GameObject::Find("GlobalRecordBeatenCanvas(Clone)")) return "world";
        if (engine::GameObject::Find("FriendRecordBeatenCanvas(Clone)")) return "friend";
        return "none";
    }
    // The argument `true` finds the controller even when its object is inactive.
    RecordBeatenSceneController* Scene() { return engine::FindObjectOfType<RecordBeatenSceneController>(true); }
};
}  // namespace

TEST_F(RecordBeatenTest, TheDecisionPicksTheVariant) {
    // A world record has to be strictly beaten, held by someone else and not below the local
    // record. In the first case 130 also beats the friend's 128, yet the world variant wins. With
    // local 126 above world 125, the same 130 shows nothing.
    struct Case {
        const char* name;
        GameType type;
        float jump, local, world;
        const char* worldHolder;
        std::optional<float> friendBest;
        const char* friendId;
        const char* shown;
    } cases[] = {
        {"the world record first", GameType::SINGLEPLAYER, 130, 120, 125, "OTHER", 128, "f1", "world"},
        {"a world record of the player's own: the friend's", GameType::SINGLEPLAYER, 130, 120, 125, "OLA", 128, "f1", "friend"},
        {"equal to the world record", GameType::SINGLEPLAYER, 125, 120, 125, "OTHER", std::nullopt, "", "none"},
        {"the local record above the world's", GameType::SINGLEPLAYER, 130, 126, 125, "OTHER", std::nullopt, "", "none"},
        {"the player's own entry among the friends' records", GameType::SINGLEPLAYER, 130, 120, 0, "", 128, "me-1", "none"},
        {"hot seat never", GameType::HOTSEAT, 130, 120, 125, "OTHER", 128, "f1", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto modes = Start(c.type);
        Records(c.local, c.world, c.worldHolder);
        // Left empty when the case has no friend. Start made a new SocialModes, so nothing remains
        // from the case before.
        if (c.friendBest) modes->friendRecord = ModesFriendRecord{*c.friendBest, c.friendId, {}};
        Jump(c.jump);
        EXPECT_EQ(Shown(), c.shown);
        if (std::string(c.shown) != "none") {
            EXPECT_FALSE(screen()->Shown()) << "the competition waits for the scene";
            // The standings wait for the scene, so without this press WaitForStandings below would
            // have nothing to wait for.
            Scene()->OnContinueButtonPressed();
        }
        WaitForStandings();
        EXPECT_EQ(Shown(), "none");
        // The jump is longer than the local record in each case, so it is saved even where no
        // scene was shown, hot seat included.
        EXPECT_EQ(RecordsManagerNew::instance()->getRecord("1").localRecord, std::max(c.local, c.jump)) << "saved after the choice";
    }
}

TEST_F(RecordBeatenTest, ShowingTakesTheScreenAndContinueGivesItBackOnce) {
    auto modes = Start();
    Records(120, 125, "OTHER");
    // Fetched before the jump, while the camera is still enabled, and kept in order to watch its
    // state afterwards.
    auto* mainCamera = engine::Camera::main();
    ASSERT_NE(mainCamera, nullptr);
    Jump(130);
    ASSERT_EQ(Shown(), "world");
    RecordBeatenSceneController* scene = Scene();
    EXPECT_FALSE(mainCamera->enabled());
    // The search includes inactive canvases. Only the scene's own may be enabled, so nothing else
    // can draw over it.
    for (auto* canvas : engine::FindObjectsOfType<engine::Canvas>(true))
        EXPECT_EQ(canvas->enabled(), canvas->gameObject()->name() == "GlobalRecordBeatenCanvas(Clone)") << canvas->gameObject()->name();
    auto* label = engine::GetComponentFromNamedChild<engine::Text>(scene->canvasInstance_.get(), "PreviousRecordOwnerDistance");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "125.0 m");

    // The first pass, then the closing idle part over and over from the learned start times.
    Frame(60 * 7);
    EXPECT_TRUE(scene->looped);
    // These start times are learned while the first pass plays, so they hold good only after it
    // has ended. The tolerance of 0.05 covers the length of a frame.
    EXPECT_NEAR(scene->previousRecordOwnerIdleAnimationStartTime, 2.6f, 0.05f);
    EXPECT_NEAR(scene->newRecordOwnerIdleAnimationStartTime, 3.2f, 0.05f);
    auto* entry = scene->newRecordOwner->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    // Once looping, the track goes back to the idle part and not to zero, so its time stays
    // between about 3.2 and the end.
    EXPECT_GE(entry->trackTime(), 3.2f - 0.05f);
    EXPECT_LE(entry->trackTime(), entry->duration());
    EXPECT_NE(engine::GameObject::Find("ContinueButton"), nullptr) << "the continue button came in";

    int shown = 0;
    // The capture copies the present handler into `next` before the member is replaced. Calling
    // the member from inside the new one would call itself without end.
    scene->OnContinueButtonPressedAction = [&, next = scene->OnContinueButtonPressedAction] {
        ++shown;
        next();
    };
    scene->OnContinueButtonPressed();
    scene->OnContinueButtonPressed();
    // The second press must do nothing, or the game would go on twice from one scene.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(mainCamera->enabled());
    // The camera is back at once, but the scene's objects are gone only after a frame, so the
    // searches for them come after it.
    Frame();
    EXPECT_EQ(engine::GameObject::Find("RecordBeatenAnimationScene(Clone)"), nullptr);
    EXPECT_EQ(Shown(), "none");
    for (auto* canvas : engine::FindObjectsOfType<engine::Canvas>(true)) EXPECT_TRUE(canvas->enabled()) << canvas->gameObject()->name();
    WaitForStandings();
    EXPECT_TRUE(screen()->Shown());
}

TEST_F(RecordBeatenTest, AFriendTheListDoesNotKnowPlaysWithAnEmptyNameAndTheDefaultPicture) {
    auto modes = Start();
    // With no world record and no holder, only the friend's 128 is left to decide the variant.
    Records(120, 0, "");
    modes->friendRecord = ModesFriendRecord{128, "stranger", {99999, 2, 2}};
    Jump(130);
    ASSERT_EQ(Shown(), "friend");
    RecordBeatenSceneController* scene = Scene();
    auto* name = engine::GetComponentFromNamedChild<engine::Text>(scene->canvasInstance_.get(), "PreviousRecordOwnerName");
    auto* photo = engine::GetComponentFromNamedChild<engine::Image>(scene->canvasInstance_.get(), "PreviousRecordOwnerPhoto");
    ASSERT_TRUE(name && photo);
    EXPECT_EQ(name->text, "");
    // Only the presence of a picture is checked: an unknown friend must not leave the photo empty,
    // though the name is.
    EXPECT_NE(photo->sprite, nullptr);
    EXPECT_EQ(engine::GameObject::Find("GlobalRecordIcon"), nullptr) << "hidden in the friend's variant";
    Frame(60 * 2);
    scene->OnContinueButtonPressed();
}
