/*
 * Checks that a competition started without the menus leaves the player's stored record intact,
 * and that Boot refuses hill ids it cannot find. The first test puts an encrypted record into a
 * temporary data folder, enters the game room by two routes over that same file, and decrypts the
 * file again after each. The file is written once before the loop, so damage done by the first
 * route would show in the second as well.
 */
#include <gtest/gtest.h>

#include "core/save/DES.h"
#include "core/save/SaveKeys.h"
#include "core/save/UserPreferences.h"
#include "core/server/JsonDecoder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/GameServices.h"
#include "menu/HillInfo.h"
#include "support/TempFolder.h"

namespace {
// Reads what is on disk and not the holder in memory. A missing file fails the expectation, and
// value_or keeps the empty optional from throwing.
PlayerDataNew ReadSave() {
    auto text = engine::DataFolder::ReadText(UserPreferences::kFileName);
    EXPECT_TRUE(text);
    return JsonDecoder::FromJson<PlayerDataNew>(DES::DecryptFromBase64(text.value_or(""), SaveKeys::UserPreferences()));
}
}  // namespace

// The README's "--scene GameRoom --hill 180", as the app starts it, over a player's existing save.
TEST(SaveAtStart, ACompetitionStartedFromTheCommandLineKeepsTheSave) {
    testing_support::TempFolder saves;
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    PlayerDataNew player;
    player.money = 12345;
    player.playerName = "OLA";
    player.userId = "123456789012345678";
    player.levelsUnlocked = 7;
    engine::DataFolder::WriteText(UserPreferences::kFileName,
                                  DES::EncryptToBase64(engine::Json::Write(player), SaveKeys::UserPreferences()));

    // The app's own start, and a scene built before anything read the holder: neither saves an
    // unread record over the player's.
    for (bool booted : {true, false}) {
        // Declared inside the loop, so the first route's engine is destroyed before the second
        // route builds its own.
        engine::Engine engine;
        game::Register();
        if (booted) {
            std::string error;
            ASSERT_TRUE(game::Boot({"GameRoom", "180"}, error)) << error;
        } else {
            engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
            auto* panel = engine::GameObject::Create("HillInfo")->AddComponent<HillInfo>();
            panel->hill = "180";
            panel->setGameData();
            engine.LoadScene("GameRoom");
        }
        // 30 frames of 1/60 s give the scene half a second of game time in which to start and
        // save.
        for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60);
        PlayerDataNew saved = ReadSave();
        EXPECT_EQ(saved.money, 12345) << booted;
        EXPECT_EQ(saved.playerName, "OLA") << booted;
        EXPECT_EQ(saved.userId, "123456789012345678") << booted;
        EXPECT_EQ(saved.levelsUnlocked, 7) << booted;
        EXPECT_EQ(UserPreferences::FindHolder()->playerData.money, 12345) << booted;
    }
}

TEST(SaveAtStart, AHillOutsideTheCatalogueIsRefused) {
    testing_support::TempFolder saves;
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::Engine engine;
    std::string error;
    // One id too high, one that is not a number and one below zero; the error must quote each as
    // it was given.
    for (const char* hill : {"99999", "x1", "-1"}) {
        EXPECT_FALSE(game::Boot({"GameRoom", hill}, error)) << hill;
        EXPECT_EQ(error, std::string("no catalogue hill with id ") + hill);
    }
}
