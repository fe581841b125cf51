// Clips the widgets below it to its rectangle (drawing and hits alike).
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class Mask : public Cloneable<Mask> {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
