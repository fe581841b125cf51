#include "core/ui/RefreshLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {
engine::Routine RefreshAtEndOfFrame(engine::Ref<RefreshLayout> layout) {
    co_await engine::WaitForEndOfFrame{};
    if (layout) layout->Refresh();
}
}  // namespace

void RefreshLayout::Start() { StartCoroutine(RefreshAtEndOfFrame(this)); }

void RefreshLayout::Refresh() {
    ++refreshCount;
    // The layout group around the widget decides its place, so lay out from the parent.
    engine::Transform* parent = transform()->parent();
    auto* rect = dynamic_cast<engine::RectTransform*>(parent ? parent : transform());
    if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}
