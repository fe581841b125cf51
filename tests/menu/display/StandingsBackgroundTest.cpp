#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menu/display/MainMenuBackgroundController.h"
#include "modes/ModesTemplates.h"
#include "modes/StandingsPreview.h"
#include "modes/SummaryScreenInGameController.h"
#include "tests/menu/MenuFixture.h"

// The series summary shows the menus' panning picture behind its list, with its hill's picture
// put in, drawn just below the screen, and gone with the screen.
TEST_F(MenuTest, SeriesSummaryShowsTheMovingBackgroundOfItsHill) {
    ModesTemplates::Register();
    StandingsPreview::Register();
    engine.LoadScene("StandingsPreviewSeries1");
    Seconds(0.3);
    auto* screen = engine::FindObjectOfType<SummaryScreenInGameController>();
    ASSERT_NE(screen, nullptr);
    auto* bg = engine::FindObjectOfType<MainMenuBackgroundController>();
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->canvas->enabled());
    EXPECT_GE(bg->BackgroundImageAlpha(), 1);
    // Hill 1's catalogue background.
    EXPECT_EQ(bg->backgroundImage->sprite, engine::SpriteLibrary::Load("MainMenuBackgrounds/ui_bg_2@0,5x"));
    int screenOrder = screen->GetComponent<engine::Canvas>()->sortingOrder;
    EXPECT_EQ(bg->canvas->sortingOrder + 1, screenOrder);

    screen->FadeOut();
    Seconds(0.3);
    EXPECT_FALSE(bg->canvas->enabled());
    engine::Ref<MainMenuBackgroundController> alive = bg;
    engine::Destroy(screen->gameObject());
    Frames(2);
    EXPECT_FALSE(alive);
}
