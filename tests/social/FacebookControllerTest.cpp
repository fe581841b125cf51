/*
 * Drives FacebookController against a scripted social network and a fake game server, frame by
 * frame, from log-in to the upload of the friends' ids. A log-in leads to a query for the player,
 * then one for the friends, then a photo download per friend that has an address. Only when each
 * photo has arrived or been given up does the list count as downloaded, the event fire and the ids
 * go out. The tests interrupt this chain at its stages with repeated asks, errors and broken data,
 * and count the requests recorded by the network and the server.
 */
#include "social/FacebookController.h"

#include "engine/render/Sprite.h"
#include "engine/runtime/Log.h"
#include "social/FacebookPhotosDownloader.h"
#include "social/SocialFixture.h"

TEST_F(SocialTest, FriendsCompleteOnceAndTheirIdsGoToTheServerInListOrder) {
    AddFriend("f1", "Bartek");
    // The size of 4 by 5 marks this picture, so the checks on its rect below show that f2 got its
    // own photo and not another one.
    AddFriend("f2", "Cezary", 4, 5);
    AddFriend("f3", "Dorota");
    engine::LogCapture log;
    FacebookController* controller = LoggedIn();
    EXPECT_EQ(social.logins, (std::vector<std::vector<std::string>>{{"public_profile", "user_friends"}}));
    int raised = 0;
    controller->OnFriendsPhotosDownloaded.Add([&] { ++raised; });

    // Listed before the photos are in: found by id, yet no name or photo is given out.
    ASSERT_TRUE(RunUntil([&] { return controller->FindUserWithId("f2") != nullptr; }));
    EXPECT_FALSE(controller->IsFriendsListDownloaded());
    EXPECT_EQ(controller->GetUserNameFromFacebookId("f2"), "");
    EXPECT_EQ(controller->GetFriendPhoto("f2"), nullptr);

    ASSERT_TRUE(RunUntil([&] { return controller->IsFriendsListDownloaded(); }));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(controller->GetUserNameFromFacebookId("f2"), "Cezary");
    ASSERT_NE(controller->GetFriendPhoto("f2"), nullptr);
    EXPECT_EQ(controller->GetFriendPhoto("f2")->rect.width, 4);
    EXPECT_EQ(controller->GetFriendPhoto("f2")->rect.height, 5);
    EXPECT_EQ(controller->GetUserNameFromFacebookId("me-1"), "") << "the player is no friend";
    EXPECT_EQ(controller->GetUserId(), "me-1");
    EXPECT_EQ(controller->GetCurrentUser().userName, "Ala Nowak");
    EXPECT_NE(controller->GetCurrentUserPhoto(), nullptr);
    // GetNextUser takes an index and gives the friend after it: 0 gives entry 1, which is f2. With
    // three friends 2 leads to entry 3 and -2 to entry -1, both outside the list, so both give
    // null.
    EXPECT_EQ(controller->GetNextUser(0)->userId, "f2");
    EXPECT_EQ(controller->GetNextUser(2), nullptr);
    EXPECT_EQ(controller->GetNextUser(-2), nullptr);
    EXPECT_EQ(UploadedFriends(), (std::vector<std::string>{"f1", "f2", "f3"}));
    EXPECT_TRUE(log.Contains("Social network: logged in as Ala Nowak"));
    EXPECT_FALSE(log.Contains("token-of-")) << "the access token is never logged";

    // The same friends again: nobody new, no download, no second finished step.
    size_t pictures = social.pictureRequests.size();
    controller->GetFriends();
    // The wait is on the downloading flag because IsFriendsListDownloaded was already true before
    // this ask and could end the wait at once.
    ASSERT_TRUE(RunUntil([&] { return !controller->isFriendsListDownloading; }));
    // One more second lets a late download, event or upload show up before the counts are
    // compared.
    RunSeconds(1);
    EXPECT_EQ(controller->GetFriendsNumber(), 3);
    EXPECT_EQ(social.pictureRequests.size(), pictures);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(server.RequestsTo(kFriendsPath).size(), 1u);
}

TEST_F(SocialTest, WithoutFriendsTheEventComesAndNothingIsSent) {
    // The unset answer leaves the network with its own list, which has no friends here; the other
    // answer is an object that lacks the "data" array. Both must end like an empty list.
    for (std::optional<std::string> answer : {std::optional<std::string>(), std::optional<std::string>(R"({"summary":{}})")}) {
        SCOPED_TRACE(answer.value_or("an empty list"));
        social.rawFriends = answer;
        FacebookController* controller = LoggedIn();
        int raised = 0;
        // A listener may remove itself while it runs.
        engine::Event<>::Id id = controller->OnFriendsPhotosDownloaded.Add([&] {
            ++raised;
            // The id is captured by reference because Add returns it only after the listener is
            // made; by the time the event fires it has been set.
            controller->OnFriendsPhotosDownloaded.Remove(id);
        });
        ASSERT_TRUE(RunUntil([&] { return controller->IsFriendsListDownloaded(); }));
        EXPECT_EQ(raised, 1);
        // Nothing sent can only be checked once all work has ended, since an upload would follow
        // the event.
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_TRUE(server.RequestsTo(kFriendsPath).empty());
        // The next pass needs a new controller: the old one is destroyed, a frame carries that
        // out, and the network forgets the log-in so that it is not taken over at creation.
        engine::Destroy(controller->gameObject());
        engine.RunFrame(0);
        social.SetLoggedIn(false);
    }
}

TEST_F(SocialTest, ASecondAskWhileTheFirstIsInFlightSendsNothing) {
    AddFriend("f1", "Bartek");
    FacebookController* controller = LoggedIn();
    controller->GetFriends();  // the log-in's own query is still in flight
    ASSERT_TRUE(RunUntil([&] { return controller->IsFriendsListDownloaded(); }));
    EXPECT_EQ(FriendsQueries(), 1);
    EXPECT_EQ(UploadedFriends(), (std::vector<std::string>{"f1"}));
}

TEST_F(SocialTest, AskingAgainWhilePhotosAreInFlightStartsNoDuplicateAndFinishesOnce) {
    AddFriend("f1", "Bartek");
    social.pictureFailures["pic:f1"] = 1;  // keeps the photo in flight a while
    FacebookController* controller = LoggedIn();
    int raised = 0;
    controller->OnFriendsPhotosDownloaded.Add([&] { ++raised; });
    // One listed friend means the query has been answered while the photo is still to come, so the
    // next ask falls into the download phase and not into the query phase of the test above.
    ASSERT_TRUE(RunUntil([&] { return controller->GetFriendsNumber() == 1; }));
    controller->GetFriends();
    // A fixed time and not a wait for the finish, so that a second download or a second event
    // would have time to happen.
    RunSeconds(3);
    ASSERT_TRUE(controller->IsFriendsListDownloaded());
    EXPECT_EQ(raised, 1);
    int f1Downloads = 0;
    for (const auto& address : social.pictureRequests) f1Downloads += address == "pic:f1";
    EXPECT_EQ(f1Downloads, 2) << "the first try and one retry, never two at a time";
    EXPECT_EQ(UploadedFriends(), (std::vector<std::string>{"f1"}));
}

TEST_F(SocialTest, LogInAnswers) {
    FacebookController* controller = LoggedIn();
    int calls = 0;
    controller->LogInUser([&](bool) { ++calls; });
    RunSeconds(1);
    EXPECT_EQ(calls, 0) << "already logged in: nothing is called back";
    EXPECT_EQ(social.logins.size(), 1u);

    engine::Destroy(controller->gameObject());
    engine.RunFrame(0);
    social.SetLoggedIn(false);
    social.loginOutcome = engine::ScriptedSocialNetwork::LoginOutcome::Cancel;
    // The queries of the first log-in are dropped, so the check for none below speaks of the
    // refused one alone.
    social.graphQueries.clear();
    controller = FacebookController::instance();
    // An optional tells a callback that has not come yet from one that came with false.
    std::optional<bool> answer;
    controller->LogInUser([&](bool ok) { answer = ok; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(social.graphQueries.empty()) << "a refused log-in queries nothing";
    EXPECT_EQ(controller->GetUserId(), "");
}

TEST_F(SocialTest, AFailedFriendsQueryCanBeFollowedByASuccess) {
    AddFriend("f1", "Bartek");
    social.graphErrors["me/friends"] = "An unknown error occurred";
    FacebookController* controller = LoggedIn();
    // The flag alone would not do, as it is also false before the query starts; the count shows
    // that the query was really sent and then ended.
    ASSERT_TRUE(RunUntil([&] { return FriendsQueries() == 1 && !controller->isFriendsListDownloading; }));
    EXPECT_FALSE(controller->IsFriendsListDownloaded());
    social.graphErrors.clear();
    // The failed query must have cleared the downloading flag, or this ask would be dropped like
    // the one made while a query is in flight.
    controller->GetFriends();
    ASSERT_TRUE(RunUntil([&] { return controller->IsFriendsListDownloaded(); }));
    EXPECT_EQ(FriendsQueries(), 2);
    EXPECT_EQ(UploadedFriends(), (std::vector<std::string>{"f1"}));
}

TEST_F(SocialTest, FriendsWithoutAUsablePhotoCompleteWithTheDefaultPicture) {
    // Pushed straight into the list because this friend has an empty picture address.
    social.friends.push_back({"nopic", "No Picture", ""});
    AddFriend("broken", "Always Failing");
    // Far more failures than there are tries, so this photo never arrives.
    social.pictureFailures["pic:broken"] = 1000;
    AddFriend("garbage", "Not A Picture");
    social.pictures["pic:garbage"] = "GIF89a not a png";
    AddFriend("huge", "Too Large");
    // It begins with a real picture and is padded past the limit by that picture's own length, so
    // its size is the reason to refuse it.
    social.pictures["pic:huge"] = PictureBytes(2, 2) + std::string(FacebookPhotosDownloader::kMaxPhotoBytes, '\0');
    FacebookController* controller = LoggedIn();
    RunSeconds(2);
    EXPECT_FALSE(controller->IsFriendsListDownloaded()) << "the failing photo is still being retried";
    RunSeconds(8);
    ASSERT_TRUE(controller->IsFriendsListDownloaded());
    auto fallback = FacebookPhotosDownloader::DefaultPhoto();
    ASSERT_NE(fallback, nullptr);
    EXPECT_FALSE(fallback->placeholder);
    for (const char* id : {"nopic", "broken", "garbage", "huge"}) EXPECT_EQ(controller->GetFriendPhoto(id), fallback) << id;
    int brokenTries = 0;
    for (const auto& address : social.pictureRequests) brokenTries += address == "pic:broken";
    EXPECT_EQ(brokenTries, 4) << "the first try and three retries";
    // An empty address must go straight to the default picture and never be requested.
    EXPECT_EQ(social.pictureRequests.end(), std::find(social.pictureRequests.begin(), social.pictureRequests.end(), ""));
    EXPECT_EQ(UploadedFriends(), (std::vector<std::string>{"nopic", "broken", "garbage", "huge"}));
}

TEST_F(SocialTest, BrokenGraphRecordsAreSkippedOrReadAsEmpty) {
    // Of five records two remain. The one without an id and the bare 3 are skipped, and the second
    // f1 is dropped without giving its name to the first. A name that is a number reads as empty,
    // and a picture whose data is text or whose url is a number counts as having no address.
    social.rawFriends = R"({"data":[{"name":"No Id"},{"id":"f1","name":7,"picture":{"data":"x"}},
                                  {"id":"f1","name":"Twin"},{"id":"f2","name":"Fine","picture":{"data":{"url":5}}}, 3]})";
    FacebookController* controller = LoggedIn();
    ASSERT_TRUE(RunUntil([&] { return controller->IsFriendsListDownloaded(); }));
    ASSERT_EQ(controller->GetFriendsNumber(), 2);
    EXPECT_EQ(controller->GetFriendsList()[0]->userId, "f1");
    EXPECT_EQ(controller->GetFriendsList()[0]->userName, "");
    EXPECT_EQ(controller->GetFriendsList()[1]->userName, "Fine");
    EXPECT_TRUE(social.pictureRequests.size() == 1u) << "only the player's own photo had an address";
}

TEST_F(SocialTest, ALogInTheNetworkHoldsIsTakenOverAtCreation) {
    AddFriend("f1", "Bartek");
    // Set before the controller exists, because it looks for a held log-in while it starts; no
    // log-in may then be asked of the network.
    social.SetLoggedIn(true);
    FacebookController* controller = FacebookController::instance();
    ASSERT_TRUE(RunUntil([&] { return controller->IsFriendsListDownloaded(); }));
    EXPECT_EQ(social.initCalls, 1);
    EXPECT_EQ(social.activations, 1);
    EXPECT_EQ(social.tokenRefreshes, 1);
    EXPECT_TRUE(social.logins.empty());
    // The player is queried before the friends.
    EXPECT_EQ(social.graphQueries.front(), FacebookController::kMeQuery);

    engine::Destroy(controller->gameObject());
    engine.RunFrame(0);
    engine::LogCapture log;
    // The old controller had to go first, or instance() would hand it out again without a new
    // initialization. The failure is set before the new one is made for the same reason.
    auto& failing = engine::Platform::Install<RawFriendsNetwork>();
    failing.initializes = false;
    FacebookController::instance();
    RunSeconds(0.5);
    EXPECT_TRUE(log.Contains("Facebook: Failed to Initialize"));
}
