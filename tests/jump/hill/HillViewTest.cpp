/*
 * Builds hills from their templates and checks what can be seen of them: pixels read back from a
 * headless picture, the world positions of the distance marks and the framing of the preview
 * camera. DrawnHill ties an engine, a display, a render system and a camera together for the
 * picture test. That test draws the same view twice, once whole and once with the sky alone, and
 * compares the two at world points taken from the generated profile. The other tests draw nothing
 * and read component values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "jump/hill/HillPreview.h"
#include "jump/hill/HillTemplates.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/SkiHillController.h"
#include "support/TempFolder.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
// Sums the differences of the three colour channels and ignores alpha. White against (0.9, 0.95,
// 1) gives 0.15, the least the picture test accepts as not sky.
float Difference(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The hill drawn headless, seen whole by a camera framed on it.
struct DrawnHill {
    // The order of these members matters: the render system takes the raw display pointer, so the
    // display has to be built before it and destroyed after it. The engine comes first and
    // outlives both.
    engine::Engine engine;
    std::unique_ptr<engine::Display> display = engine::Display::OpenHeadless(640, 360);
    engine::RenderSystem render{display.get()};
    GameObject* hill = nullptr;
    engine::Camera* camera = nullptr;
    explicit DrawnHill(HillProfileParameters parameters) {
        engine::SpriteLibrary::SetRoot(SKIJUMP_DATA_DIR "/Sprites");
        engine.AddSystem(&render);
        hill = HillTemplates::Build("hill", parameters);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->fieldOfView = 40;
        // Framing reads the HillView on the hill's root, so the hill has to be built before this.
        HillPreview::Frame(*camera, *hill->GetComponent<HillView>());
    }
    // Members are destroyed after this body and the render system goes before the engine, so it is
    // taken out here while both still exist.
    ~DrawnHill() { engine.RemoveSystem(&render); }
    // Runs a frame before reading, so parts switched on or off since the last call show in the
    // picture returned.
    std::shared_ptr<engine::Bitmap> Draw() {
        engine.RunFrame(1.0 / 60);
        return display->graphics().ReadPixels();
    }
    // Converts a world point to a pixel by dropping the fractions, so the point has to lie inside
    // the 640 by 360 view. The camera must not have moved since the frame was drawn.
    Color PixelAt(const engine::Bitmap& frame, Vector2 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return frame.GetPixel(int(s.x), int(s.y));
    }
};
}  // namespace

TEST(HillView, HeadlessPictureShowsTheHillWhereItsProfileIs) {
    HillProfileParameters parameters;
    parameters.constructionPoint = 124;
    parameters.hillSize = 137;
    HillProfile profile = HillProfile::Generate(parameters);
    DrawnHill drawn(parameters);
    // Draw goes through the display pointer, so a display that did not open has to end the test
    // here.
    ASSERT_TRUE(drawn.display);
    // Capturing starts before the first frame, so errors logged while drawing are counted.
    engine::LogCapture log;
    auto frame = drawn.Draw();
    EXPECT_EQ(log.ErrorCount(), 0);
    testing_support::TempFolder folder;
    ASSERT_TRUE(drawn.render.SaveScreenshot(folder / "hill.png"));
    EXPECT_TRUE(engine::Bitmap::LoadPng(folder / "hill.png"));

    // The same frame with nothing but the sky, to tell the hill from it.
    for (engine::Transform* part : drawn.hill->transform()->Find("View")->children())
        if (part->gameObject()->name() != "Sky") part->gameObject()->SetActive(false);
    // The camera has not moved, so a given pixel stands for the same world point in both pictures.
    auto sky = drawn.Draw();

    // Just under the surface of the landing slope, the out-run and the in-run something is drawn
    // that is not sky, and the slope's snow is bright.
    Vector2 points[] = {profile.slopeSurface[profile.slopeSurface.size() / 3] - Vector2{0, 1.5f},
                        profile.slopeSurface[profile.slopeSurface.size() * 9 / 10] - Vector2{0, 1.5f},
                        profile.inrun[profile.inrun.size() / 2] - Vector2{0, 0.6f}};
    for (Vector2 p : points) {
        Color drawnColour = drawn.PixelAt(*frame, p), skyColour = drawn.PixelAt(*sky, p);
        EXPECT_GT(Difference(drawnColour, skyColour), 0.15f) << "at " << p.x << "," << p.y;
    }
    Color snow =
        drawn.PixelAt(*frame, profile.slopeSurface[profile.slopeSurface.size() / 3] - Vector2{0, 1.2f});
    // The three channels together have to pass 2.7, an average above 0.9 each.
    EXPECT_GT(snow.r + snow.g + snow.b, 2.7f);
    // High above the in-run there is sky only.
    Vector2 above{profile.inrun.front().x + 30, profile.inrun.front().y + 40};
    EXPECT_LT(Difference(drawn.PixelAt(*frame, above), drawn.PixelAt(*sky, above)), 0.02f);
}

TEST(HillView, MarksCrossTheSlopeAtTheirDistance) {
    HillProfileParameters parameters;
    parameters.constructionPoint = 95;
    parameters.hillSize = 105;
    engine::Engine engine;
    GameObject* parent = GameObject::Create("Place");
    // With the parent away from the origin, local and world coordinates differ, so the edge and
    // the marks both have to be read in world space for the distances to agree.
    parent->transform()->setPosition({30, -12, 0});
    GameObject* hill = HillTemplates::Build("hill", parameters, parent->transform());
    Vector2 edge = hill->GetComponentInChildren<SkiHillEnd>()->transform()->position();
    for (auto [name, distance] : {std::pair{"K 95 line", 95.0f}, std::pair{"HS 105 line", 105.0f}}) {
        engine::Transform* mark = hill->transform()->Find("View")->Find("Marks")->Find(name);
        ASSERT_NE(mark, nullptr) << name;
        auto points = mark->GetComponent<engine::LineRenderer>()->WorldPositions();
        ASSERT_EQ(points.size(), 2u);
        // Somewhere along the mark lies the point at its distance from the edge.
        float best = 1e9f;
        // Neighbouring samples are 1/200 of the mark apart, so the one nearest the crossing is at
        // most 1/400 of its length away. The 0.1 tolerance therefore suits marks shorter than 40
        // m.
        for (int i = 0; i <= 200; ++i) {
            Vector2 q = Vector2::Lerp(points[0], points[1], i / 200.0f);
            best = std::min(best, std::fabs(Vector2::Distance(q, edge) - distance));
        }
        EXPECT_LT(best, 0.1f) << name;
    }
}

TEST(HillPreview, ShowsACatalogueHillWholeAndRefusesAnUnknownId) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    HillsManager::Reset();
    engine::Engine engine;
    engine::LogCapture log;
    // An unknown id gives null and a single log line that names the id.
    EXPECT_EQ(HillPreview::Show(-7), nullptr);
    EXPECT_EQ(log.Count("no hill with id -7"), 1);
    GameObject* hill = HillPreview::Show(233);
    ASSERT_NE(hill, nullptr);
    auto* view = hill->GetComponent<HillView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->constructionPoint, 199);
    // The camera sees the corners of the hill's extent.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Viewport coordinates run from 0 to 1 across the picture, so a corner outside that range
    // would be cut off.
    for (Vector2 corner : {view->extent.min(), view->extent.max()}) {
        Vector3 v = camera->WorldToViewportPoint(corner);
        EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) << v.x << "," << v.y;
    }
}
