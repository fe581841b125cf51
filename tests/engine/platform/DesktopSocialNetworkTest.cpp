/*
 * Takes the desktop social network through initialising, login, a friends query and a picture
 * download, once without a profile and once with a profile file that plays the user and the
 * friends. Answers come through callbacks while the engine runs frames, so Use runs a frame
 * between the steps and gathers what arrived. An optional left empty means that its callback did
 * not run.
 */
#include "engine/platform/desktop/DesktopSocialNetwork.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDataFolder.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {
struct Answers {
    std::optional<SocialLoginResult> login;
    std::optional<GraphResult> graph;
    std::optional<PictureResult> picture;
};

// Each step gets a frame because the next one builds on it: login needs the initialised network,
// the queries need the login. The callbacks write to a local by reference, so every answer has to
// come within these three frames.
Answers Use(Engine& engine, SocialNetwork& social, const std::string& pictureAddress) {
    Answers a;
    social.Init({});
    engine.RunFrame(1.0 / 60);
    social.LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { a.login = r; });
    engine.RunFrame(1.0 / 60);
    social.GraphGet("me/friends?fields=id,name,picture&limit=100", [&](const GraphResult& r) { a.graph = r; });
    social.DownloadPicture(pictureAddress, [&](const PictureResult& r) { a.picture = r; });
    engine.RunFrame(1.0 / 60);
    return a;
}
}  // namespace

TEST(DesktopSocialNetwork, NotAvailableWithoutAProfile) {
    TempDataFolder folder;
    Engine engine;
    auto& social = Platform::socialNetwork();
    auto a = Use(engine, social, "https://example.com/picture.png");
    EXPECT_TRUE(social.IsInitialized());
    ASSERT_TRUE(a.login && a.graph && a.picture) << "every call is answered";
    EXPECT_FALSE(a.login->error.empty());
    EXPECT_FALSE(social.IsLoggedIn());
    EXPECT_FALSE(social.CurrentAccessToken());
    EXPECT_FALSE(a.graph->error.empty());
    EXPECT_FALSE(a.picture->success);
}

TEST(DesktopSocialNetwork, LocalProfilePlaysTheNetwork) {
    TempDataFolder folder;
    Engine engine;
    std::ofstream(folder.File("face.png")) << "png bytes";
    std::ofstream(folder.File("profile.json")) << R"({
        "me": {"id": "11", "name": "Developer", "picture": "face.png"},
        "friends": [{"id": "22", "name": "Friend", "picture": "face.png"},
                    {"id": "33", "name": "Sneaky", "picture": "../../etc/passwd"}]})";
    Settings::Get().Set("platform.social_profile", folder.File("profile.json"));
    DesktopSocialNetwork social;
    // The profile names face.png relative to its own folder. The graph answers with
    // profile:face.png, and downloading that address gives the file's bytes.
    auto a = Use(engine, social, "profile:face.png");
    ASSERT_TRUE(a.login && a.graph && a.picture);
    EXPECT_TRUE(a.login->error.empty());
    EXPECT_EQ(social.CurrentAccessToken()->userId, "11");
    auto friends = nlohmann::json::parse(a.graph->rawResult)["data"];
    // The friend whose picture path leaves the folder is still listed, only without a picture.
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]["picture"]["data"]["url"], "profile:face.png");
    EXPECT_FALSE(friends[1].contains("picture")) << "a picture outside the profile's folder is not read";
    EXPECT_TRUE(a.picture->success);
    EXPECT_EQ(a.picture->bytes, "png bytes");

    LogCapture log;
    EXPECT_FALSE(social.LoadProfile(folder.File("missing.json")));
    EXPECT_EQ(log.ErrorCount(), 1);
}
