#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/render/Bitmap.h"
#include "engine/runtime/Log.h"
#include "support/TempFolder.h"

using engine::SpriteLibrary;

TEST(SpriteLibrary, DescriptionsWithNumbersOffEveryScaleAreRefusedNotDrawn) {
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
        engine::LogCapture log;
        EXPECT_EQ(SpriteLibrary::FromDescription(text, "bad"), nullptr) << text;
        EXPECT_EQ(log.ErrorCount(), 1) << text;
    }
    EXPECT_NE(SpriteLibrary::FromDescription(R"({"size":[8,8],"shapes":[{"rect":[1,1,6,6],"radius":2}]})", "good"),
              nullptr);
}

TEST(Bitmap, TheRasteriserSurvivesPointsBeyondIntegers) {
    engine::Bitmap bmp(8, 8);
    float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    bmp.FillPolygon({{0, 0}, {inf, 0}, {0, 4}}, {});
    bmp.FillPolygon({{0, 0}, {nan, 2}, {0, 4}}, {});
    bmp.FillPolygon({{-3e9f, -3e9f}, {3e9f, -3e9f}, {3e9f, 3e9f}, {-3e9f, 3e9f}}, {});  // covers it all
    EXPECT_GT(bmp.GetPixel(4, 4).a, 0.99f);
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
    EXPECT_TRUE(SpriteLibrary::Exists("Skins/broken"));
    EXPECT_TRUE(SpriteLibrary::Exists("Skins/pic"));
    EXPECT_FALSE(SpriteLibrary::Exists("Skins/missing"));
    EXPECT_FALSE(SpriteLibrary::Exists("../Skins/broken"));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(SpriteLibrary::Load("Skins/broken")->placeholder);
    EXPECT_EQ(log.ErrorCount(), 1);
    SpriteLibrary::Register("Made/inCode", SpriteLibrary::Placeholder());
    EXPECT_FALSE(SpriteLibrary::Exists("Made/inCode"));
    SpriteLibrary::SetRoot(before);
}

TEST(SpriteLibrary, DecodedPicturesStayWithinTheBudgetLeastRecentlyUsedFirst) {
    testing_support::TempFolder folder;
    std::string before = SpriteLibrary::root();
    SpriteLibrary::SetRoot(folder.path());
    for (const char* name : {"a", "b", "c", "d"})
        std::ofstream(folder / (std::string(name) + ".json")) << R"({"size":[64,64]})";  // 16 KB decoded
    const size_t picture = 64 * 64 * 4;
    SpriteLibrary::SetPictureBudget(2 * picture);
    SpriteLibrary::Register("Made/inCode", SpriteLibrary::FromDescription(R"({"size":[64,64]})", "made"));
    engine::LogCapture log;
    auto a = SpriteLibrary::Load("a");
    std::weak_ptr<engine::Sprite> b = SpriteLibrary::Load("b");
    SpriteLibrary::Load("a");  // a is used again: b is now the oldest
    SpriteLibrary::Load("c");
    EXPECT_LE(SpriteLibrary::decodedPictureBytes(), 2 * picture);
    EXPECT_TRUE(b.expired()) << "the least recently used is let go";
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
