// A headless 1280 x 720 screen with input, pointer events and (when pictures are kept) drawing, the toolkit's templates and
// sprites, a temporary data folder, and helpers to tap widgets and keep pictures of the screen.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/ui/CoreTemplates.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Resources.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/TempFolder.h"

class UIToolkitTest : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60;

    UIToolkitTest() {
        engine::Settings::Get().ResetToDefaults();
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(SKIJUMP_DATA_DIR "/Sprites");
        CoreTemplates::RegisterAll();
        // Drawing is slow in software: pictures are drawn only when they are kept.
        if (std::getenv("SKIJUMP_SHOTS")) display = engine::Display::OpenHeadless(1280, 720);
        engine::Screen::SetSize(1280, 720);
        render = std::make_unique<engine::RenderSystem>(display.get());
        engine.AddSystem(&input);
        engine.AddSystem(&events);
        engine.AddSystem(render.get());
    }
    ~UIToolkitTest() override {
        engine.RemoveSystem(render.get());
        engine.RemoveSystem(&events);
        engine.RemoveSystem(&input);
    }

    static engine::GameObject* Camera(engine::Color sky = {0.55f, 0.75f, 0.92f, 1}) {
        auto* o = engine::GameObject::Create("Main Camera");
        o->tag = "MainCamera";
        o->transform()->setPosition({0, 0, -10});
        o->AddComponent<engine::Camera>()->backgroundColor = sky;
        return o;
    }
    // For tests that look at drawn pixels.
    void DrawPictures() {
        if (display) return;
        engine.RemoveSystem(render.get());
        display = engine::Display::OpenHeadless(1280, 720);
        render = std::make_unique<engine::RenderSystem>(display.get());
        engine.AddSystem(render.get());
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    // Screen centre of a widget.
    static engine::Vector2 CentreOf(const engine::GameObject* o) {
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 c[4];
        o->rectTransform()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Tap(engine::Vector2 p) { script.Tap(engine, p); }
    void Tap(const engine::GameObject* o) { Tap(CentreOf(o)); }
    void PressBack() { script.PressKey(engine, engine::KeyCode::Escape); }
    // Kept only when SKIJUMP_SHOTS names a folder, for looking at the toolkit's look.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("SKIJUMP_SHOTS")) render->SaveScreenshot(std::string(folder) + "/" + name + ".png");
    }

    testing_support::TempFolder dataFolder;
    engine::Engine engine;
    engine::InputSystem input;
    engine::ScriptedInput script{input};
    engine::EventSystem events;
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::RenderSystem> render;
};
