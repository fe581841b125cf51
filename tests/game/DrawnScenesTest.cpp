#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Resources.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/GameServices.h"
#include "support/TempFolder.h"

// The heaviest scenes on the software renderer, as the game draws them (fills blended and scaled or
// tinted copies kept and drawn by the game itself), hold the very pixels SDL draws when asked for
// every command as it stands: settled, and while a standings panel and its background fade in.
TEST(DrawnScenes, TheGamesOwnDrawingGivesSdlsPixels) {
    struct Case {
        const char* scene;
        int frames;
    };
    for (auto [scene, frames] : {Case{"MainMenu", 90}, Case{"PopUpsPreview", 90}, Case{"StandingsPreviewOut", 4}}) {
        testing_support::TempFolder saves;
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
        engine::Engine engine;
        engine::InputSystem input;
        auto display = engine::Display::OpenHeadless(1280, 720);
        ASSERT_TRUE(display);
        engine::EventSystem events;
        engine::RenderSystem render(display.get());
        engine::AudioSystem audio{engine, std::make_unique<engine::NullAudioDevice>()};
        engine.AddSystem(display.get());
        engine.AddSystem(&input);
        engine.AddSystem(&events);
        engine.AddSystem(&render);
        std::string error;
        ASSERT_TRUE(game::Boot({scene, ""}, error)) << error;
        for (int i = 0; i < frames; ++i) engine.RunFrame(1.0 / 60);
        engine::Graphics& g = display->graphics();
        g.Invalidate();
        auto own = render.CaptureFrame();
        g.SetShortcuts(false);
        g.Invalidate();
        auto asked = render.CaptureFrame();
        g.SetShortcuts(true);
        ASSERT_TRUE(own && asked);
        size_t differ = 0;
        for (size_t i = 0; i < size_t(1280 * 720); ++i) differ += own->pixels()[i] != asked->pixels()[i];
        EXPECT_EQ(differ, 0u) << scene;
        engine.RemoveSystem(&render);
        engine.RemoveSystem(&events);
        engine.RemoveSystem(&input);
        engine.RemoveSystem(display.get());
    }
}
