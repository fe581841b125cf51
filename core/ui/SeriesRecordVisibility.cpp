/*
 * Polls the renderer each frame and acts on changes alone: going out of view switches the active
 * direct children off and records them in hidden_, coming back switches those on again. Because
 * wasVisible_ starts true, an object first found out of view hides its children at once.
 */
#include "core/ui/SeriesRecordVisibility.h"

#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

void SeriesRecordVisibility::Update() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    bool visible = renderer->isVisible();
    if (visible == wasVisible_) return;
    wasVisible_ = visible;
    if (visible)
        OnBecameVisible();
    else
        OnBecameInvisible();
}

void SeriesRecordVisibility::OnBecameVisible() {
    engine::Debug::Log("visible");
    for (auto& child : hidden_)
        if (child) child->SetActive(true);
    hidden_.clear();
}

void SeriesRecordVisibility::OnBecameInvisible() {
    engine::Debug::Log("invisible");
    // Children that were already inactive are not recorded, so they stay off when the object is
    // seen again.
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->activeSelf()) {
            child->gameObject()->SetActive(false);
            hidden_.emplace_back(child->gameObject());
        }
}
