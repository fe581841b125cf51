/*
 * Tests how sprites are found, drawn from JSON descriptions, kept in memory and let go. Names are
 * looked up under a root folder, and decoded pictures stay cached until one of two budgets pushes
 * them out: one applies as pictures are loaded, the other to unused pictures when ReleaseUnused
 * runs or the scene changes. The root and the budgets are static and outlive a test, so a test
 * that changes them puts them back at its end. Weak pointers show whether a sprite was let go
 * without keeping it alive.
 */
#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TempFolder.h"

using engine::SpriteLibrary;

TEST(SpriteLibrary, DescriptionsWithNumbersOffEveryScaleAreRefusedNotDrawn) {
    // Each text is valid JSON with a number unfit for drawing: 1e39 is past the largest float,
    // about 3.4e38, while 3e9 fits a float but not a 32-bit int, which ends at 2147483647.
    const char* cases[] = {
        R"({"size":[8,8],"shapes":[{"polygon":[[0,0],[1e39,0],[0,1e39]]}]})",
        R"({"size":[8,8],"shapes":[{"polygon":[[0,0],[3e9,0],[0,-3e9]]}]})",
        R"({"size":[8,8],"shapes":[{"circle":[4,4],"radius":1e30}]})",
        R"({"size":[8,8],"shapes":[{"rect":[0,0,1e20,4]}]})",
        R"({"size":[8,8],"shapes":[{"line":[[0,0],[8,8]],"width":1e38}]})",
        R"({"size":[8,8],"shapes":[{"rect":[0,0,4,4],"color":[1e300,0,0]}]})",
        R"({"size":[8,8],"pixelsPerUnit":-1e300})",
        R"({"size":[1e300,8]})",
    };
    for (const char* text : cases) {
        // A fresh capture per case makes the count of one hold for that text alone.
        engine::LogCapture log;
        EXPECT_EQ(SpriteLibrary::FromDescription(text, "bad"), nullptr) << text;
        EXPECT_EQ(log.ErrorCount(), 1) << text;
    }
    // An ordinary rounded rectangle must still pass, or refusing everything would satisfy the loop
    // above.
    EXPECT_NE(SpriteLibrary::FromDescription(R"({"size":[8,8],"shapes":[{"rect":[1,1,6,6],"radius":2}]})", "good"),
              nullptr);
}

TEST(Bitmap, TheRasteriserSurvivesPointsBeyondIntegers) {
    engine::Bitmap bmp(8, 8);
    float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // The first two fills need only return. Converting an infinite or NaN coordinate to an int is
    // undefined in C++, so such points have to be dealt with before rows and columns are picked.
    bmp.FillPolygon({{0, 0}, {inf, 0}, {0, 4}}, {});
    bmp.FillPolygon({{0, 0}, {nan, 2}, {0, 4}}, {});
    bmp.FillPolygon({{-3e9f, -3e9f}, {3e9f, -3e9f}, {3e9f, 3e9f}, {-3e9f, 3e9f}}, {});  // covers it all
    EXPECT_GT(bmp.GetPixel(4, 4).a, 0.99f);
    // Squaring a length near 3e38 overflows a float to infinity; nothing is checked here but that
    // the call returns.
    bmp.StrokeLine({{0, 0}, {3e38f, 3e38f}}, 3e38f, {});
}

TEST(SpriteLibrary, ExistsLooksForTheFileWithoutDrawingIt) {
    testing_support::TempFolder folder;
    std::string before = SpriteLibrary::root();
    SpriteLibrary::SetRoot(folder.path());
    std::filesystem::create_directories(folder / "Skins");
    // Broken inside, but there: found now, refused (placeholder) only when drawn.
    std::ofstream(folder / "Skins/broken.json") << "{not json";
    std::ofstream(folder / "Skins/pic.png") << "not a png either";
    engine::LogCapture log;
    // Exists goes by the presence of a .json or .png file, which is why both broken files are
    // found and no error is logged.
    EXPECT_TRUE(SpriteLibrary::Exists("Skins/broken"));
    EXPECT_TRUE(SpriteLibrary::Exists("Skins/pic"));
    EXPECT_FALSE(SpriteLibrary::Exists("Skins/missing"));
    EXPECT_FALSE(SpriteLibrary::Exists("../Skins/broken"));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(SpriteLibrary::Load("Skins/broken")->placeholder);
    EXPECT_EQ(log.ErrorCount(), 1);
    SpriteLibrary::Register("Made/inCode", SpriteLibrary::Placeholder());
    // A sprite registered from code has no file under the root, so Exists says no.
    EXPECT_FALSE(SpriteLibrary::Exists("Made/inCode"));
    SpriteLibrary::SetRoot(before);
}

TEST(SpriteLibrary, DecodedPicturesStayWithinTheBudgetLeastRecentlyUsedFirst) {
    testing_support::TempFolder folder;
    std::string before = SpriteLibrary::root();
    SpriteLibrary::SetRoot(folder.path());
    for (const char* name : {"a", "b", "c", "d"})
        std::ofstream(folder / (std::string(name) + ".json")) << R"({"size":[64,64]})";  // 16 KB decoded
    // Four bytes a pixel give 64 * 64 * 4 = 16384, so a budget of two pictures is 32768 bytes.
    const size_t picture = 64 * 64 * 4;
    SpriteLibrary::SetPictureBudget(2 * picture);
    SpriteLibrary::Register("Made/inCode", SpriteLibrary::FromDescription(R"({"size":[64,64]})", "made"));
    engine::LogCapture log;
    auto a = SpriteLibrary::Load("a");
    // Held weakly, since a shared pointer here would keep b alive and expired() could not turn
    // true.
    std::weak_ptr<engine::Sprite> b = SpriteLibrary::Load("b");
    SpriteLibrary::Load("a");  // a is used again: b is now the oldest
    // This would be the third picture, 49152 bytes against a budget of 32768, so b has to go.
    SpriteLibrary::Load("c");
    EXPECT_LE(SpriteLibrary::decodedPictureBytes(), 2 * picture);
    EXPECT_TRUE(b.expired()) << "the least recently used is let go";
    // This Load counts as a use as well, which leaves c as the oldest when d arrives.
    EXPECT_EQ(SpriteLibrary::Load("a"), a);
    SpriteLibrary::Load("d");  // c goes; a, still on screen, is found again rather than decoded twice
    SpriteLibrary::Load("b");
    EXPECT_EQ(SpriteLibrary::Load("a"), a);
    EXPECT_LE(SpriteLibrary::decodedPictureBytes(), 2 * picture);
    EXPECT_FALSE(SpriteLibrary::Load("Made/inCode")->placeholder) << "made in code: never let go";
    EXPECT_EQ(log.Count("budget"), 1) << "one line says the budget is too small";
    SpriteLibrary::SetPictureBudget(SpriteLibrary::kDefaultPictureBudget);
    SpriteLibrary::SetRoot(before);
}

TEST(SpriteLibrary, UnusedPicturesBeyondTheirBudgetGoTheMostRecentlyAskedForStay) {
    testing_support::TempFolder folder;
    std::string before = SpriteLibrary::root();
    SpriteLibrary::SetRoot(folder.path());
    for (const char* name : {"held", "shared", "c", "d", "e"})
        std::ofstream(folder / (std::string(name) + ".json")) << R"({"size":[64,64]})";
    const size_t picture = 64 * 64 * 4;
    // This budget covers pictures that nothing holds: c, d and e will compete for its two places.
    SpriteLibrary::SetUnusedPictureBudget(2 * picture);
    SpriteLibrary::Register("Made/inCode", SpriteLibrary::FromDescription(R"({"size":[64,64]})", "made"));
    auto held = SpriteLibrary::Load("held");
    std::weak_ptr<engine::Sprite> shared = SpriteLibrary::Load("shared");
    // A sprite cut from the same picture keeps it on screen.
    auto cut = engine::Sprite::Create(shared.lock()->texture, {0, 0, 32, 32});
    std::weak_ptr<engine::Sprite> c = SpriteLibrary::Load("c"), d = SpriteLibrary::Load("d"),
                                  e = SpriteLibrary::Load("e");
    SpriteLibrary::Load("d");  // asked for again: e and d are the newest

    SpriteLibrary::ReleaseUnused();
    // Only the texture is still held, through cut, and that is enough to keep the sprite in the
    // library.
    EXPECT_FALSE(shared.expired());
    EXPECT_TRUE(c.expired()) << "the oldest unused one goes";
    EXPECT_FALSE(d.expired());
    EXPECT_FALSE(e.expired());
    // The four are held, shared, d and e, 65536 bytes together; the picture made in code is not
    // counted.
    EXPECT_EQ(SpriteLibrary::decodedPictureBytes(), 4 * picture);
    EXPECT_EQ(SpriteLibrary::Load("held"), held);
    EXPECT_FALSE(SpriteLibrary::Load("Made/inCode")->placeholder) << "made in code: never let go";

    // With no allowance for unused pictures, giving up the last two holders lets the remaining
    // file pictures go.
    SpriteLibrary::SetUnusedPictureBudget(0);
    held.reset();
    cut.reset();
    SpriteLibrary::ReleaseUnused();
    EXPECT_EQ(SpriteLibrary::decodedPictureBytes(), 0u);
    EXPECT_FALSE(SpriteLibrary::Load("c")->placeholder) << "made again when asked for";
    SpriteLibrary::SetUnusedPictureBudget(SpriteLibrary::kDefaultUnusedPictureBudget);
    SpriteLibrary::SetRoot(before);
}

namespace {
// Changes scene from inside a frame, as the game's buttons do.
struct LoadsAScene : engine::Cloneable<LoadsAScene> {
    std::string scene;
    void Update() override { engine::SceneManager::LoadScene(scene); }
};
}  // namespace

TEST(SpriteLibrary, APictureLetGoAtASceneChangeIsDrawnAgainWithTheSamePixels) {
    engine::Engine engine;
    auto display = engine::Display::OpenHeadless(320, 240);
    ASSERT_TRUE(display);
    engine::RenderSystem render(display.get());
    engine.AddSystem(&render);
    std::string before = SpriteLibrary::root();
    SpriteLibrary::SetRoot(SKIJUMP_DATA_DIR "/Sprites");
    // With nothing allowed for unused pictures, the flag must go once the scene change leaves it
    // without a user.
    SpriteLibrary::SetUnusedPictureBudget(0);
    engine::Engine::RegisterScene("PictureShown", [] {
        auto* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* flag = engine::GameObject::CreateUI("Flag", canvas->transform());
        flag->rectTransform()->sizeDelta = {300, 200};
        flag->AddComponent<engine::Image>()->sprite = SpriteLibrary::Load("TeamFlags/curved_Norway");
    });
    engine::Engine::RegisterScene("NoPicture", [] { engine::GameObject::Create("Nothing"); });
    auto shown = [] { return engine::GameObject::Find("Flag")->GetComponent<engine::Image>()->sprite; };

    engine.LoadScene("PictureShown");
    engine.RunFrames(2);
    // Weak, so that the test does not itself keep the sprite in use past the scene change.
    std::weak_ptr<engine::Sprite> first = shown();
    auto drawn = display->graphics().ReadPixels();
    engine::GameObject::Create("Button")->AddComponent<LoadsAScene>()->scene = "NoPicture";
    engine.RunFrames(2);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(SpriteLibrary::decodedPictureBytes(), 0u);

    engine.LoadScene("PictureShown");
    engine.RunFrames(2);
    EXPECT_FALSE(shown()->placeholder);
    auto again = display->graphics().ReadPixels();
    int flagPixels = 0;
    // Counts pixels unlike the first one. The flag can cover up to 300 * 200 = 60000 of the 76800;
    // without this check, two blank frames would pass the comparison below.
    for (int i = 0; i < 320 * 240; ++i) flagPixels += drawn->pixels()[i] != drawn->pixels()[0];
    EXPECT_GT(flagPixels, 20000);
    EXPECT_TRUE(std::equal(drawn->pixels(), drawn->pixels() + 320 * 240, again->pixels()));
    SpriteLibrary::SetUnusedPictureBudget(SpriteLibrary::kDefaultUnusedPictureBudget);
    SpriteLibrary::SetRoot(before);
    // The engine outlives render, which was declared after it, so the pointer is taken out first.
    engine.RemoveSystem(&render);
}
