/*
 * Renders a small scene without a window, reads the pixels back and tests colours at places worked
 * out from the layout. The scene holds a tinted sprite seen by a camera and a canvas whose panel
 * carries nine lines of text. The frames must run before the pixels are read or the screenshot is
 * saved, and the saved PNG is loaded again to check its size. A second test covers a sprite name
 * with no picture behind it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Pixels in a screen rectangle that differ clearly from a colour.
int CountDiffering(const Bitmap& b, Rect r, Color from) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            Color c = b.GetPixel(x, y);
            // Channel differences are summed and alpha is left out: against white, a grey of 0.95
            // gives 0.15 and is passed over, while 0.8 gives 0.6 and counts.
            if (std::fabs(c.r - from.r) + std::fabs(c.g - from.g) + std::fabs(c.b - from.b) > 0.3f) ++n;
        }
    return n;
}
}  // namespace

TEST(Screenshot, HeadlessFrameShowsTheSpriteThePanelAndTextInEveryScript) {
    Engine engine;
    auto display = Display::OpenHeadless(800, 600);
    ASSERT_TRUE(display);
    RenderSystem render(display.get());
    engine.AddSystem(&render);
    SpriteLibrary::SetRoot(SKIJUMP_DATA_DIR "/Sprites");

    Color sky{0.2f, 0.3f, 0.5f, 1};
    auto* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = sky;
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setPosition({3, 0, 0});
    auto* sr = sun->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::Load("World/sun");
    sr->color = {1, 0, 0, 1};

    auto* canvasObj = GameObject::CreateUI("Canvas");
    canvasObj->AddComponent<Canvas>();
    auto* panel = GameObject::CreateUI("Panel", canvasObj->transform());
    auto* prt = panel->rectTransform();
    // With anchors and pivot at the top left, offsets run from that corner, so on the 800 x 600
    // screen the panel covers x 20 to 420 and y 20 to 580.
    prt->anchorMin = prt->anchorMax = prt->pivot = {0, 1};
    prt->anchoredPosition = {20, -20};
    prt->sizeDelta = {400, 560};
    auto* img = panel->AddComponent<Image>();
    img->sprite = SpriteLibrary::Load("UI/panel");
    img->type = Image::Type::Sliced;
    const char* lines[] = {"English: Ski jump", "Polski: Skocznia łąka", "Čeština: Můstek",  "Slovenščina: Skakalnica",
                           "Deutsch: Schanze größe", "Norsk: Hoppbakke æøå", "Suomi: Mäkihyppy", "Русский: Трамплин",
                           "日本語: ジャンプ台"};
    std::vector<Text*> texts;
    for (int i = 0; i < 9; ++i) {
        auto* o = GameObject::CreateUI("Line", panel->transform());
        auto* rt = o->rectTransform();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0, 1};
        rt->sizeDelta = {-30, 40};
        // The last line starts 20 + 8 * 58 = 484 below the panel's top and ends at 524, inside the
        // height of 560.
        rt->anchoredPosition = {15, -20.0f - i * 58};
        auto* t = o->AddComponent<Text>();
        t->text = lines[i];
        t->fontSize = 28;
        t->alignment = TextAnchor::MiddleLeft;
        texts.push_back(t);
    }

    LogCapture log;
    engine.RunFrames(2);
    EXPECT_EQ(log.ErrorCount(), 0);
    auto frame = display->graphics().ReadPixels();

    // The sprite: tinted red at (3, 0) world units from a camera 10 units away.
    Vector3 at = cam->WorldToScreenPoint({3, 0, 0});
    Color c = frame->GetPixel(int(at.x), int(at.y));
    // The sky has a red of only 0.2, so a sprite that was not drawn fails here.
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.g, 0.3f);
    // The panel is white away from the text; each line has dark glyph pixels where its text starts.
    EXPECT_GT(frame->GetPixel(400, 20 + 5).r, 0.9f);
    for (int i = 0; i < 9; ++i) {
        // Rows count from the bottom, so the first line has its top at 600 - 20 - 20 = 560 and the
        // last at 560 - 464 = 96.
        float top = 600 - 20 - 20.0f - i * 58;
        EXPECT_GT(CountDiffering(*frame, {35, top - 40, 200, 40}, Color::white()), 150) << texts[i]->text;
    }
    // Nothing is drawn right of the panel but the sky and the sprite.
    EXPECT_EQ(CountDiffering(*frame, {440, 500, 300, 80}, sky), 0);

    auto path = std::filesystem::temp_directory_path() / "skijump_screenshot_test.png";
    ASSERT_TRUE(render.SaveScreenshot(path.string()));
    auto back = Bitmap::LoadPng(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 800);
    EXPECT_EQ(back->height(), 600);
    // render is declared after engine and so destroyed before it; the engine has to drop its
    // pointer first.
    engine.RemoveSystem(&render);
}

TEST(Screenshot, AMissingSpriteDrawsThePlaceholderAndLogsOnce) {
    // The capture has to exist before the first Load, as the second one gets the same placeholder
    // and logs nothing more.
    LogCapture log;
    auto a = SpriteLibrary::Load("Flags/nowhere");
    auto b = SpriteLibrary::Load("Flags/nowhere");
    EXPECT_TRUE(a->placeholder);
    EXPECT_EQ(a, b);
    EXPECT_EQ(log.Count("Flags/nowhere"), 1);
    // TryLoad answers null where Load would hand out a placeholder.
    EXPECT_EQ(SpriteLibrary::TryLoad("../../etc/passwd"), nullptr);
}
