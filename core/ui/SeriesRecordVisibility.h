// Shows what lies below a drawn object only while that object is in view of some camera.
#pragma once
#include <vector>

#include "engine/render/Renderer.h"

class SeriesRecordVisibility : public engine::Component {
public:
    void Update() override;
    void OnBecameVisible();
    void OnBecameInvisible();

private:
    // Only the children hidden here come back: the object itself keeps its renderer running, so
    // it can tell when it is seen again.
    std::vector<engine::Ref<engine::GameObject>> hidden_;
    bool wasVisible_ = true;
};
