// An image drawn only where it lies inside another (possibly turned) rectangle: the screenshot of
// the scene-change wipe, cut by its square mask standing on one corner.
#pragma once
#include "engine/ui/Image.h"

class DiagonalWipeImage : public engine::Image {
public:
    // The cutting rectangle; without one the image draws whole.
    engine::RectTransform* clipRect = nullptr;

    void Draw(engine::UIDrawContext& ctx) override;
};
