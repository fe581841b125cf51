/*
 * Draws the sprite as one quad over the camera's whole pixel rectangle, or nothing without a
 * sprite or texture.
 */
#include "jump/hill/SkyBackdrop.h"

void SkyBackdrop::Draw(engine::Graphics& g, const engine::Camera& camera) {
    if (!sprite || !sprite->texture) return;
    engine::Rect r = camera.pixelRect();
    engine::Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    g.DrawQuad(corners, color, sprite->texture, sprite->rect);
}
