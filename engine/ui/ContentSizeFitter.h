// Sizes its own rectangle to the minimum or preferred size of its content, per axis.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
