/*
 * Sets an orthographic camera's size from its aspect and scales a sprite to cover the main
 * camera's view. Each component remembers the window size it last handled and works again only
 * when that differs. The sprite's scale is derived from the camera's current size, so the camera
 * has to be fitted first for the two to agree.
 */
#include "menu/display/ScreenFitting.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

void ResizeCameraToScreen::OnEnable() {
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    ResizeCamera();
}

void ResizeCameraToScreen::Update() {
    if (engine::Screen::width() != screenWidth || engine::Screen::height() != screenHeight) OnEnable();
}

float ResizeCameraToScreen::SizeFor(float aspect) {
    if (aspect <= 0) return kSize;
    // At aspect 2 this gives 0.5 * 6.4 = 3.2, a view 6.4 high and 12.8 wide; at 1.5 the formula
    // gives about 4.27 and the cap holds it at 3.6.
    return std::min(kSize, (1 / aspect) * kSize / kReferenceAspect);
}

void ResizeCameraToScreen::ResizeCamera() {
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->orthographic = true;
        camera->orthographicSize = SizeFor(camera->aspect());
    }
}

void ResizeToScreenSize::LateUpdate() {
    if (engine::Screen::width() != fittedWidth_ || engine::Screen::height() != fittedHeight_) ResizeSpriteToScreen();
}

void ResizeToScreenSize::ResizeSpriteToScreen() {
    // Recorded before the early returns, so LateUpdate does not repeat an attempt that found no
    // sprite or camera on every frame.
    fittedWidth_ = engine::Screen::width();
    fittedHeight_ = engine::Screen::height();
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return;
    transform()->setLocalScale({1, 1, 1});
    engine::Rect bounds = renderer->sprite->bounds();
    engine::Camera* camera = engine::Camera::main();
    if (!camera || bounds.width <= 0 || bounds.height <= 0 || engine::Screen::height() <= 0) return;
    float height = 2 * camera->orthographicSize;
    float width = height / engine::Screen::height() * engine::Screen::width();
    // The larger ratio leaves no gap: a 10 by 10 picture in a 12.8 by 7.2 view takes 1.28, not
    // 0.72, and spills over vertically.
    float s = std::max(width / bounds.width, height / bounds.height);
    transform()->setLocalScale({s, s, 1});
}

void FitCameraToScreen(engine::GameObject* camera) {
    // The check makes a repeated call harmless: the object keeps a single fitting component.
    if (camera && !camera->GetComponent<ResizeCameraToScreen>()) camera->AddComponent<ResizeCameraToScreen>();
}

void CoverScreen(engine::GameObject* picture) {
    if (picture && !picture->GetComponent<ResizeToScreenSize>()) picture->AddComponent<ResizeToScreenSize>();
}
