/*
 * Checks when the bubbles about friends' records appear on a map page, what they show and when
 * they go. A test stores notices with the messaging object or delivers them as a push, lets frames
 * pass, and reads the bubble from the button of the hill. Stored notices turn into bubbles only
 * after a delay, while a push acts at once. Friends are put straight into the controller's list,
 * so names and photos depend on when a test adds them and sets the downloaded flag.
 */
#include "core/state/Globals.h"
#include "engine/scene/Slots.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/career/MainMenuMapController.h"
#include "social/FriendsActionsMessages.h"
#include "social/FriendsRecordNotifications.h"
#include "social/SocialFixture.h"

namespace {
constexpr const char* kRecordsPath = "SocialRequests.php?t=2";
}

// A career region page as the map makes it, with notices stored for some of its hills.
class RecordBubblesTest : public SocialTest {
protected:
    RecordBubblesTest() { facebook = FacebookController::instance(); }
    // Leaves isFriendsListDownloaded alone, so a test can add a friend first and announce the list
    // later. The photo counts as downloaded already and needs no request.
    void Friend(const std::string& id, const std::string& name, const std::string& photo = "UI/circle") {
        auto user = std::make_shared<FacebookUser>();
        user->userId = id;
        user->userName = name;
        user->userPhoto = engine::SpriteLibrary::Load(photo);
        user->photoDownloaded = true;
        facebook->facebookFriendsList.push_back(user);
    }
    std::shared_ptr<FriendBeatRecordMessage> Notice(int index, const std::string& friendId = "f1", float distance = 120, int id = 1) {
        return std::make_shared<FriendBeatRecordMessage>(id, "NEW_FRIEND_RECORD", friendId, HillAt(index), distance);
    }
    void Store(int index, const std::string& friendId = "f1") { messages().AddFriendBeatRecordMessage(Notice(index, friendId)); }
    void OpenPage() {
        std::string path = MainMenuMapController::CareerRegionTemplate(1);
        ASSERT_FALSE(path.empty());
        page = engine::Instantiate(path);
        ASSERT_NE(page, nullptr);
        levels = engine::FindDeepChild(page->transform(), "Levels");
        ASSERT_NE(levels, nullptr);
    }
    MapLevelButton* Button(int index) { return levels->GetChild(index)->gameObject()->GetComponent<MapLevelButton>(); }
    // Opens the page on first use, because hill ids are read from its buttons. The id must start
    // with a number, since std::stoi throws otherwise.
    int HillAt(int index) {
        if (!page) OpenPage();
        return std::stoi(Button(index)->idSkoczni);
    }
    engine::GameObject* Bubble(int index) { return Button(index)->recordNotification.get(); }
    int BubblesOnPage() {
        return engine::FindDeepChild(page->transform(), "FriendsRecordNotifications")->childCount();
    }
    std::string NameOn(engine::GameObject* bubble) {
        return engine::GetComponentFromNamedChild<engine::Text>(bubble, "FriendName")->text;
    }
    std::shared_ptr<engine::Sprite> PhotoOn(engine::GameObject* bubble) {
        return engine::GetComponentFromNamedChild<engine::Image>(bubble, "FriendPhoto")->sprite;
    }
    void Run(double seconds) {
        // The small tolerance keeps rounding in the summed steps from adding a frame: Run(0.04) is
        // 4 frames, not 5.
        for (double t = 0; t < seconds - 1e-9; t += 0.01) engine.RunFrame(0.01);
    }
    FriendsActionsMessages& messages() { return *Globals::instance()->friendsMessaging; }

    FacebookController* facebook = nullptr;
    engine::GameObject* page = nullptr;
    engine::Transform* levels = nullptr;
};

TEST_F(RecordBubblesTest, BubblesPopInOneAfterAnotherWithTheFriendsFirstName) {
    Friend("f1", "Marta Anna Nord");
    Friend("f2", "Jan");
    facebook->isFriendsListDownloaded = true;
    OpenPage();
    Store(2, "f1");
    Store(6, "f2");
    // A frame of zero length gets the page going without using up any of the time measured below.
    engine.RunFrame(0);
    // The totals are 0.28, 0.32 and 0.39 s: the first bubble has to come between the first two,
    // the second between the last two.
    Run(0.28);
    EXPECT_EQ(Bubble(2), nullptr);
    Run(0.04);
    ASSERT_NE(Bubble(2), nullptr);
    EXPECT_EQ(Bubble(6), nullptr);
    Run(0.07);
    ASSERT_NE(Bubble(6), nullptr);
    // The name is cut at the first space, and one without a space is shown whole.
    EXPECT_EQ(NameOn(Bubble(2)), "Marta");
    EXPECT_EQ(NameOn(Bubble(6)), "Jan");
    EXPECT_EQ(PhotoOn(Bubble(2)), facebook->GetFriendPhoto("f1"));
    // Popped to full size; the other hills carry none.
    Run(0.3);
    EXPECT_NEAR(Bubble(2)->transform()->localScale().x, 1, 1e-3);
    for (int i : {0, 1, 3, 4, 5, 7, 8}) EXPECT_EQ(Bubble(i), nullptr) << i;
}

TEST_F(RecordBubblesTest, BubblesStandAboveOrBelowByTheHillsKind) {
    OpenPage();
    Store(1);
    Store(8);  // the boss hill
    // Cleared before any time passes, so the bubble is already created with the flag off and
    // stands 50 below its hill instead of above it.
    levels->GetChild(1)->gameObject()->GetComponent<FriendsRecordNotification>()->enableUpNotification = false;
    Run(0.5);
    struct Case {
        int index;
        float shift;
    } cases[] = {{1, -50}, {8, 135}};
    for (const Case& c : cases) {
        ASSERT_NE(Bubble(c.index), nullptr);
        EXPECT_NEAR(Bubble(c.index)->transform()->position().y - levels->GetChild(c.index)->position().y, c.shift, 0.01f) << c.index;
    }
    auto* ordinary = levels->GetChild(2)->gameObject()->GetComponent<FriendsRecordNotification>();
    // Made directly, without a notice, to measure the ordinary shift of 84 against the 135 of the
    // boss hill.
    engine::GameObject* up = ordinary->CreateNotification(page->transform(), levels->GetChild(2)->position());
    EXPECT_NEAR(up->transform()->position().y - levels->GetChild(2)->position().y, 84, 0.01f);
}

TEST_F(RecordBubblesTest, APhotoNotYetDownloadedComesWithTheList) {
    OpenPage();
    Store(3, "f1");
    // No friends list yet: the bubble comes on time all the same, with an empty name and some
    // other picture.
    Run(0.35);
    ASSERT_NE(Bubble(3), nullptr);
    EXPECT_EQ(NameOn(Bubble(3)), "");
    auto before = PhotoOn(Bubble(3));
    Friend("f1", "Ola Zima");
    facebook->isFriendsListDownloaded = true;
    Run(0.12);
    EXPECT_EQ(PhotoOn(Bubble(3)), facebook->GetFriendPhoto("f1"));
    EXPECT_NE(PhotoOn(Bubble(3)), before);
    EXPECT_EQ(NameOn(Bubble(3)), "Ola");
}

TEST_F(RecordBubblesTest, ABubbleWaitingForPhotosStopsWithItsPage) {
    OpenPage();
    Store(3, "f1");
    Run(0.35);
    ASSERT_NE(Bubble(3), nullptr);
    engine::Destroy(page);
    // A frame passes so that the page is really gone before the friends list arrives. The 0.3 s
    // after that are more than the 0.12 s in which a living bubble picks up its photo.
    engine.RunFrame(0);
    Friend("f1", "Ola Zima");
    facebook->isFriendsListDownloaded = true;
    Run(0.3);  // the waiting ended with the bubble: nothing touches it
    SUCCEED();
}

TEST_F(RecordBubblesTest, APushForAHillOfThePageAddsItsBubbleAtOnceAndAsksForItsRecords) {
    OpenPage();
    Run(0.35);
    // Requests made by opening the page have to be finished before they are counted, or they would
    // be mistaken for the one caused by the push.
    ASSERT_TRUE(RunUntilIdle());
    size_t asked = server.RequestsTo(kRecordsPath).size();
    messages().OnMessageReceived(Notice(4, "f1", 125, 7));
    // No frame runs between the push and this check, so the bubble must be made within the call
    // itself.
    ASSERT_NE(Bubble(4), nullptr);
    ASSERT_TRUE(RunUntilIdle());
    auto sent = server.RequestsTo(kRecordsPath);
    ASSERT_EQ(sent.size(), asked + 1);
    EXPECT_EQ(nlohmann::json::parse(sent.back().body)["hills"], nlohmann::json::array({HillAt(4)}));
    // A notice for a hill of another region adds nothing.
    messages().OnMessageReceived(std::make_shared<FriendBeatRecordMessage>(8, "NEW_FRIEND_RECORD", "f1", 99999, 130));
    engine.RunFrame(0);
    EXPECT_EQ(BubblesOnPage(), 1);
}

TEST_F(RecordBubblesTest, AFartherNoticeReplacesTheBubbleOfItsHill) {
    OpenPage();
    Store(4);
    Run(0.35);
    engine::GameObject* first = Bubble(4);
    ASSERT_NE(first, nullptr);
    messages().OnMessageReceived(Notice(4, "f2", 140, 9));
    // The count of children is taken after a frame, when the replaced bubble has left the page.
    // The old pointer is only compared from here on, not followed.
    engine.RunFrame(0);
    EXPECT_NE(Bubble(4), nullptr);
    EXPECT_NE(Bubble(4), first);
    EXPECT_EQ(BubblesOnPage(), 1);
}

TEST_F(RecordBubblesTest, TappingTheHillShrinksItsBubbleAwayAndClearsTheNotice) {
    OpenPage();
    Store(5);
    Run(0.5);
    engine::GameObject* bubble = Bubble(5);
    ASSERT_NE(bubble, nullptr);
    Button(5)->OnButtonClick();
    Run(0.3);
    // The button lets go of the bubble but the object stays alive, which is why the pointer taken
    // earlier can still be read for its scale.
    EXPECT_EQ(Button(5)->recordNotification.get(), nullptr);
    EXPECT_NEAR(bubble->transform()->localScale().x, 0, 1e-3);  // kept, at scale 0
    EXPECT_EQ(messages().GetMessageForHill(HillAt(5)), nullptr);
}

TEST_F(RecordBubblesTest, AHillIdThatIsNoNumberGetsNoBubble) {
    OpenPage();
    // Stored before the id is spoiled, because HillAt could not turn the changed id into a number.
    // Hill 3 shows that one bad id does not hold up the others.
    Store(2);
    Button(2)->idSkoczni = "x" + Button(2)->idSkoczni;
    Store(3);
    Run(0.5);
    EXPECT_EQ(Bubble(2), nullptr);
    EXPECT_NE(Bubble(3), nullptr);
}
