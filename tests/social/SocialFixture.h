// The game booted against the loopback game server, with a scripted social network whose users
// have real picture bytes, and the player's record holding a server id.
#pragma once
#include <nlohmann/json.hpp>

#include "core/ServerFixture.h"
#include "core/save/UserPreferences.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/platform/scripted/ScriptedSocialNetwork.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteLibrary.h"
#include "game/GameServices.h"
#include "social/FacebookController.h"

// Answers the friends query with a raw text when one is set, for broken Graph answers.
class RawFriendsNetwork : public engine::ScriptedSocialNetwork {
public:
    void GraphGet(const std::string& query, std::function<void(const engine::GraphResult&)> done) override {
        if (rawFriends && query.rfind("me/friends", 0) == 0) {
            graphQueries.push_back(query);
            engine::CallbackQueue::Post([text = *rawFriends, done] { done({"", text}); });
            return;
        }
        ScriptedSocialNetwork::GraphGet(query, std::move(done));
    }
    std::optional<std::string> rawFriends;
};

class SocialTest : public ServerTest {
protected:
    static constexpr const char* kFriendsPath = "SocialRequests.php?t=1";

    SocialTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
        server.SetDefault({200, R"({"result":1})"});
        game::Register();
        holder = engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
        holder->playerData.userId = "4711";
        social.me = {"me-1", "Ala Nowak", "pic:me"};
        social.pictures["pic:me"] = PictureBytes(3, 3);
    }
    // A friend with a picture of w x h pixels at "pic:<id>".
    void AddFriend(const std::string& id, const std::string& name, int w = 2, int h = 2) {
        social.friends.push_back({id, name, "pic:" + id});
        social.pictures["pic:" + id] = PictureBytes(w, h);
    }
    std::string PictureBytes(int w, int h) {
        std::string path = dataFolder / ("p" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        engine::Bitmap(w, h).SavePng(path);
        return engine::FileSystem::Read(path).value_or("");
    }
    // The controller after its initialisation, the player logged in through it.
    FacebookController* LoggedIn() {
        FacebookController* controller = FacebookController::instance();
        engine.RunFrame(0);
        std::optional<bool> answer;
        controller->LogInUser([&](bool ok) { answer = ok; });
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer, true);
        return controller;
    }
    // Frames of game and real time, for the photo retries.
    void RunSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) engine.RunFrame(0.25);
    }
    int FriendsQueries() const {
        int n = 0;
        for (const auto& q : social.graphQueries) n += q == FacebookController::kFriendsQuery;
        return n;
    }
    std::vector<std::string> UploadedFriends() {
        EXPECT_TRUE(RunUntilIdle());
        auto sent = server.RequestsTo(kFriendsPath);
        if (sent.size() != 1) return {"uploads: " + std::to_string(sent.size())};
        auto body = nlohmann::json::parse(sent[0].body);
        EXPECT_EQ(body["user_id"], "4711");
        EXPECT_EQ(body["ios"], false);
        return body["friends"].get<std::vector<std::string>>();
    }

    RawFriendsNetwork& social = engine::Platform::Install<RawFriendsNetwork>();
    UserPreferences* holder = nullptr;
};
