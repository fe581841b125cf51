// The present screen as a sprite, for effects that show the old scene over the new one.
#pragma once
#include <memory>

#include "engine/render/Sprite.h"

struct CaptureScreenshoot {
    // The whole screen, pivot at the centre; a clear picture when nothing is drawn (headless runs).
    static std::shared_ptr<engine::Sprite> ScreenToSprite();
};
