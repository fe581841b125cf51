// Overrides the sizes a widget offers its layout group (values below 0 are not set), or leaves it out.
#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class LayoutElement : public Cloneable<LayoutElement> {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
