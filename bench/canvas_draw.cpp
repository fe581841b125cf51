// Cost of one drawn frame: a full-screen canvas of 200 widgets over 500 sprites at 1280x720, software
// renderer (goal: at most 4 ms), drawn anew each frame; and the same frame unchanged, which is
// neither drawn nor presented again.
#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

// Builds the scene once, outside the timed loop, then times whole frames; redraw chooses between a
// frame forced to be drawn and one where nothing has changed.
static void DrawCanvasAndSprites(benchmark::State& state, bool redraw) {
    Engine engine;
    auto display = Display::OpenHeadless(1280, 720);
    RenderSystem render(display.get());
    engine.AddSystem(&render);
    auto* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->setPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    // All 500 sprites share this one bitmap.
    auto bmp = std::make_shared<Bitmap>(64, 64);
    bmp->FillCircle({32, 32}, 30, {});
    auto sprite = Sprite::Create(bmp, {0, 0, 64, 64});
    for (int i = 0; i < 500; ++i) {
        auto* o = GameObject::Create("Sprite");
        // Integer division makes 20 rows of 25: sprite 26 is in column 1, row 1, at x = 1 - 12 =
        // -11 and y = 0.5 - 5 = -4.5.
        o->transform()->setPosition({float(i % 25) - 12, float(i / 25) * 0.5f - 5, 0});
        o->AddComponent<SpriteRenderer>()->sprite = sprite;
    }
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 200; ++i) {
        auto* o = GameObject::CreateUI("Widget", canvas->transform());
        auto* rt = o->rectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {120, 36};
        // Ten columns by 20 rows: widget 37 is in column 7, row 3, at x = 70 + 7 * 125 = 945 and y
        // = 30 + 3 * 34 = 132.
        rt->anchoredPosition = {70.0f + (i % 10) * 125, 30.0f + (i / 10) * 34};
        // With ten widgets a row, odd and even fall in alternate columns: 100 translucent images
        // and 100 labels, each with its own text.
        if (i % 2) {
            o->AddComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 0.8f};
        } else {
            auto* t = o->AddComponent<Text>();
            t->text = "Label " + std::to_string(i);
            t->fontSize = 18;
        }
    }
    for (auto _ : state) {
        // Nothing in the scene changes between iterations, so without this call the frame would
        // count as unchanged and the drawing would not be measured.
        if (redraw) display->graphics().Invalidate();
        engine.RunFrame(1.0 / 60);
    }
    // kIsRate divides the count by the measured time, so 500 frames in 2 seconds show as 250.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // The engine is declared before render and so is destroyed after it; removing the system first
    // leaves it no pointer to a dead object.
    engine.RemoveSystem(&render);
}
static void BM_DrawCanvasAndSprites(benchmark::State& state) { DrawCanvasAndSprites(state, true); }
static void BM_UnchangedCanvasAndSprites(benchmark::State& state) { DrawCanvasAndSprites(state, false); }
BENCHMARK(BM_DrawCanvasAndSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedCanvasAndSprites)->Unit(benchmark::kMillisecond);
