// Labels filled from each language's table, drawn headless: every row shows glyphs and nothing logs.
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/core/CoreScene.h"
#include "core/texts/GetTranslatedText.h"
#include "core/texts/LanguageController.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::SystemLanguage;

// Builds a scene with a camera, a canvas and one translated label for each language, runs it, and
// counts dark pixels in the picture read back. A language whose glyphs are not drawn leaves the
// row nearly white and fails the count, even if its text was found.
TEST(LanguageScreenshot, ALabelInEachLanguageIsDrawn) {
    const SystemLanguage languages[] = {SystemLanguage::English, SystemLanguage::Czech,    SystemLanguage::Finnish,
                                        SystemLanguage::German,  SystemLanguage::Japanese, SystemLanguage::Norwegian,
                                        SystemLanguage::Polish,  SystemLanguage::Russian,  SystemLanguage::Slovenian};
    const int width = 900, rowHeight = 60;
    int row = 0;
    for (SystemLanguage language : languages) {
        // The language is given when the scene is made, before the label asks for its text, so
        // each pass starts with its own table.
        CoreScene scene(language);
        auto display = engine::Display::OpenHeadless(width, rowHeight);
        ASSERT_TRUE(display);
        engine::RenderSystem render(display.get());
        scene.engine.AddSystem(&render);
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        // The glyphs are found by their darkness below, so the background has to be white.
        camera->backgroundColor = engine::Color::white();

        auto* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* object = engine::GameObject::CreateUI("Label", canvas->transform());
        auto* rt = object->rectTransform();
        // The anchors stretch the label over the whole canvas, and the negative size delta makes
        // it 20 units narrower than its parent.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {-20, 0};
        auto* text = object->AddComponent<engine::Text>();
        text->fontSize = 24;
        text->alignment = engine::TextAnchor::MiddleLeft;
        object->AddComponent<GetTranslatedText>("NicknameValidation_MinLength");

        engine::LogCapture log;
        // The label takes its text when the scene starts, and the pixels read below need a frame
        // drawn with that text in it.
        scene.engine.RunFrames(2);
        EXPECT_EQ(log.ErrorCount(), 0) << text->text;
        EXPECT_FALSE(text->text.empty());
        auto frame = display->graphics().ReadPixels();
        // A pixel counts as dark when its red value is under 0.5. The row has 900 x 60 = 54000
        // pixels, and more than 300 dark ones are needed, so a few stray pixels are not enough to
        // pass.
        int dark = 0;
        for (int y = 0; y < rowHeight; ++y)
            for (int x = 0; x < width; ++x) dark += frame->GetPixel(x, y).r < 0.5f;
        EXPECT_GT(dark, 300) << text->text;
        // The row number gives each language its own file name in the temporary folder; the
        // picture is deleted once saving has succeeded or failed.
        auto path = std::filesystem::temp_directory_path() / ("skijump_label_" + std::to_string(row++) + ".png");
        EXPECT_TRUE(render.SaveScreenshot(path.string()));
        std::filesystem::remove(path);
        // The engine was given the address of a local object. Locals go in reverse order, so
        // render dies before the scene and has to be taken out of the engine first.
        scene.engine.RemoveSystem(&render);
    }
}
