// A headless engine with input, pointer events and an offscreen display, and helpers to build widgets.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

// Derive a test fixture from this to get a running engine with one canvas; a test adds widgets
// under it, then taps and runs frames by hand.
class UIFixture : public ::testing::Test {
public:
    void SetUp() override {
        display = engine::Display::OpenHeadless(640, 480);
        ASSERT_TRUE(display);
        render = std::make_unique<engine::RenderSystem>(display.get());
        engine.AddSystem(&input);
        engine.AddSystem(&events);
        engine.AddSystem(render.get());
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Canvas::ForceUpdateCanvases();
    }
    // Unregisters in the reverse of the SetUp order, while the systems still exist, because the
    // engine was given their raw addresses.
    void TearDown() override {
        engine.RemoveSystem(render.get());
        engine.RemoveSystem(&events);
        engine.RemoveSystem(&input);
    }
    // Both anchors sit on the parent's lower-left corner, so size is the full size and center an
    // offset from that corner. Needs SetUp to have made the canvas when no parent is given.
    engine::GameObject* Widget(const char* name, engine::Vector2 center, engine::Vector2 size, engine::Transform* parent = nullptr) {
        auto* o = engine::GameObject::CreateUI(name, parent ? parent : canvas->transform());
        auto* rt = o->rectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return o;
    }
    void Frame(int n = 1) { engine.RunFrames(n); }
    void Tap(engine::Vector2 p) { script.Tap(engine, p); }

    engine::Engine engine;
    engine::InputSystem input;
    engine::ScriptedInput script{input};
    engine::EventSystem events;
    // Declared before render, which is built on its raw pointer and so must be destroyed first.
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::RenderSystem> render;
    engine::GameObject* canvas = nullptr;
};
