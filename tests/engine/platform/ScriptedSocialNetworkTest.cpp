/*
 * Drives the scripted social network from fields the test fills in beforehand: the user, the
 * friends, the pictures and the failures to give. SocialFixture holds the data folder, the engine
 * and the installed service, and its helpers make one request, run one frame and return the
 * answer. Order matters to the service: a query before login and a login after a failed Init both
 * answer with an error.
 */
#include "engine/platform/scripted/ScriptedSocialNetwork.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TempDataFolder.h"
#include "engine/scene/Engine.h"

using namespace engine;
using nlohmann::json;

namespace {
const char* kMe = "me?fields=id,name,picture.width(150).height(150)";
const char* kFriends = "me/friends?fields=id,name,picture.width(150).height(150)&limit=100";

struct SocialFixture {
    // Members are built in the order they are declared. The folder's constructor resets the
    // platform services, so it has to come before the service is installed below, or the reset
    // would take that service away again.
    TempDataFolder folder;
    Engine engine;
    ScriptedSocialNetwork& social = Platform::Install<ScriptedSocialNetwork>();
    SocialFixture() {
        social.me = {"1001", "Ala Nowak", "http://127.0.0.1/pictures/1001"};
        social.friends = {{"2002", "Bartek", "http://127.0.0.1/pictures/2002"}, {"3003", "Cezary", ""}};
        social.pictures["http://127.0.0.1/pictures/2002"] = "\x89PNG...";
    }
    GraphResult Get(const std::string& query) {
        std::optional<GraphResult> answer;
        Platform::socialNetwork().GraphGet(query, [&](const GraphResult& r) { answer = r; });
        EXPECT_FALSE(answer) << "answers come on a later frame";
        engine.RunFrame(1.0 / 60);
        // A missing answer is turned into an error text, so a caller that expects success fails
        // with a readable message instead of reading an empty optional.
        return answer.value_or(GraphResult{"no answer", ""});
    }
    SocialLoginResult LogIn() {
        std::optional<SocialLoginResult> answer;
        social.LogInWithReadPermissions({"public_profile", "user_friends"}, [&](const SocialLoginResult& r) { answer = r; });
        engine.RunFrame(1.0 / 60);
        return answer.value_or(SocialLoginResult{false, "no answer"});
    }
    void Initialise() {
        social.Init({});
        engine.RunFrame(1.0 / 60);
    }
};
}  // namespace

TEST(ScriptedSocialNetwork, AnswersTheGraphQueriesInTheGraphsForm) {
    SocialFixture f;
    f.Initialise();
    EXPECT_FALSE(f.Get(kMe).error.empty()) << "nobody is logged in yet";
    ASSERT_TRUE(f.LogIn().error.empty());
    ASSERT_TRUE(f.social.IsLoggedIn());
    EXPECT_EQ(f.social.CurrentAccessToken()->userId, "1001");

    auto me = f.Get(kMe);
    ASSERT_TRUE(me.error.empty()) << me.error;
    auto record = json::parse(me.rawResult);
    EXPECT_EQ(record["id"], "1001");
    EXPECT_EQ(record["name"], "Ala Nowak");
    EXPECT_EQ(record["picture"]["data"]["url"], "http://127.0.0.1/pictures/1001");

    auto friends = json::parse(f.Get(kFriends).rawResult);
    ASSERT_EQ(friends["data"].size(), 2u);
    EXPECT_EQ(friends["data"][0]["id"], "2002");
    EXPECT_EQ(friends["data"][0]["picture"]["data"]["url"], "http://127.0.0.1/pictures/2002");
    EXPECT_FALSE(friends["data"][1].contains("picture")) << "a user without picture has none";

    // The limit of 1 cuts the two friends to the first, and asking for the id alone leaves out
    // name and picture, so the data is one object with one key.
    EXPECT_EQ(json::parse(f.Get("me/friends?fields=id&limit=1").rawResult)["data"],
              (json::array({{{"id", "2002"}}})));
    // The error is filed under the path alone, yet it answers the full query with its fields and
    // limit: what follows the question mark does not count for the match.
    f.social.graphErrors["me/friends"] = "(#200) permission denied";
    EXPECT_EQ(f.Get(kFriends).error, "(#200) permission denied");
    EXPECT_FALSE(f.Get("me/photos").error.empty());
}

TEST(ScriptedSocialNetwork, LogInOutcomes) {
    SocialFixture f;
    f.Initialise();
    f.social.loginOutcome = ScriptedSocialNetwork::LoginOutcome::Cancel;
    EXPECT_TRUE(f.LogIn().cancelled);
    f.social.loginOutcome = ScriptedSocialNetwork::LoginOutcome::Failure;
    EXPECT_FALSE(f.LogIn().error.empty());
    EXPECT_FALSE(f.social.IsLoggedIn());
    EXPECT_FALSE(f.social.CurrentAccessToken());
    // Each attempt is recorded with its permissions, including the cancelled and the failed one.
    EXPECT_EQ(f.social.logins.size(), 2u);
    EXPECT_EQ(f.social.logins[0], (std::vector<std::string>{"public_profile", "user_friends"}));

    // An SDK that failed to initialise logs nobody in.
    SocialFixture broken;
    // Building this second fixture reset the platform and installed another service, so the first
    // fixture's social must not be used from here on.
    broken.social.initializes = false;
    broken.Initialise();
    EXPECT_FALSE(broken.social.IsInitialized());
    EXPECT_FALSE(broken.LogIn().error.empty());
    EXPECT_FALSE(broken.social.IsLoggedIn());
}

TEST(ScriptedSocialNetwork, ServesPicturesAfterTheScriptedFailures) {
    SocialFixture f;
    const std::string address = "http://127.0.0.1/pictures/2002";
    // One failure is used up by the first download, so the second of the same address succeeds.
    // The third address has no picture and fails without being scripted to.
    f.social.pictureFailures[address] = 1;
    std::vector<PictureResult> answers;
    auto download = [&](const std::string& a) {
        f.social.DownloadPicture(a, [&](const PictureResult& r) { answers.push_back(r); });
        f.engine.RunFrame(1.0 / 60);
    };
    download(address);
    download(address);
    download("http://127.0.0.1/pictures/unknown");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[0].success);
    EXPECT_TRUE(answers[1].success);
    EXPECT_EQ(answers[1].bytes, "\x89PNG...");
    EXPECT_FALSE(answers[2].success);
}

TEST(ScriptedSocialNetwork, AnswerOfAReplacedServiceIsDropped) {
    SocialFixture f;
    bool answered = false;
    // Nobody has logged in, but an error answer would set the flag as well, so the test notices an
    // answer of either kind.
    f.social.GraphGet(kMe, [&](const GraphResult&) { answered = true; });
    Platform::Install<ScriptedSocialNetwork>();  // the first one is gone before it answers
    f.engine.RunFrames(2);
    EXPECT_FALSE(answered);
}
