#include <gtest/gtest.h>

#include "core/state/Globals.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "jump/hill/HillsManager.h"
#include "menu/display/MainMenuBackgroundController.h"
#include "game/GameServices.h"
#include "jump/competition/GameInfo.h"
#include "jump/drivers/GameRoomDriver.h"
#include "jump/room/GameController.h"
#include "modes/ModesTemplates.h"
#include "support/TempFolder.h"

// The whole road of one human jump in the real scene: the summary's next button enters the jump
// into the competition through the decision after the jump, the bots jump and the standings show.
TEST(JumpToStandings, TheSummarysNextButtonLeadsToTheStandings) {
    testing_support::TempFolder saves;
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    GameRoomDriver room({.boot = game::Register});  // the real result screens over the jump scene's placeholders
    ASSERT_TRUE(room.PlayJump());
    room.Frames(120);
    engine::GameObject* next = engine::GameObject::Find("NextButton");
    ASSERT_NE(next, nullptr);
    next->GetComponent<engine::Button>()->onClick.Invoke();
    room.Frames(240);
    auto game = Globals::instance()->gameInfo;
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsLastHumanJumpAccepted());
    engine::GameObject* screen = engine::GameObject::Find("UI_SeriesSummary(Clone)");
    ASSERT_NE(screen, nullptr);
    // Behind the standings the menus' moving picture shows this hill's own background.
    auto* background = engine::FindObjectOfType<MainMenuBackgroundController>();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->canvas->enabled());
    const Hill* hill = HillsManager().GetHill(std::stoi(game->hillsId[game->currentHill]));
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(background->backgroundImage->sprite, engine::SpriteLibrary::Load(hill->backgroundSprite));
    EXPECT_EQ(background->canvas->sortingOrder + 1, screen->GetComponent<engine::Canvas>()->sortingOrder);
}
