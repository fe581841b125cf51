/*
 * Wraps the renderer's current frame in a new sprite, or an empty bitmap of the screen's size if
 * there is no frame.
 */
#include "core/ui/CaptureScreenshoot.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

std::shared_ptr<engine::Sprite> CaptureScreenshoot::ScreenToSprite() {
    std::shared_ptr<engine::Bitmap> picture;
    if (engine::RenderSystem* render = engine::RenderSystem::active()) picture = render->CaptureFrame();
    // Each side is at least 1, so a zero screen size still gives a bitmap.
    if (!picture) picture = std::make_shared<engine::Bitmap>(std::max(1, engine::Screen::width()), std::max(1, engine::Screen::height()));
    auto sprite = engine::Sprite::Create(picture, {0, 0, float(picture->width()), float(picture->height())}, {0.5f, 0.5f});
    sprite->name = "Screenshot";
    return sprite;
}
