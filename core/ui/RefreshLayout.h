// Lays a widget's surroundings out again after its text changed; once by itself at the end of its
// first frame, so a text set during that frame is laid out too.
#pragma once
#include "engine/scene/Component.h"

class RefreshLayout : public engine::Component {
public:
    void Start() override;
    void Refresh();
    // How many times it has laid out.
    int refreshCount = 0;
};
