// Sends pointer events to widgets each frame: raycasts every touch against the drawn canvases (top-most
// canvas and top-most graphic first), then down, up, click, enter, exit, drag and scroll to the nearest
// handler up the hierarchy. Add it after the input system.
#pragma once
#include <map>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

class EventSystem : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    static EventSystem* current();

    float pixelDragThreshold = 10;
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* o);
    // The top-most raycast target under a screen point (null when none); canvases are laid out first.
    GameObject* RaycastTop(Vector2 screen);
    // Some finger (or the mouse) is over a widget.
    bool IsPointerOverGameObject() const;

    void BeginFrame() override;

    // The nearest object from `o` upwards with a component of handler type H.
    template <class H>
    static H* FindHandler(GameObject* o, GameObject** owner = nullptr);

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press, drag, enter;
    };
    void Process(const struct Touch& t);
    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
    EventSystem* previous_ = nullptr;
};

}  // namespace engine

#include "engine/scene/GameObject.h"

template <class H>
H* engine::EventSystem::FindHandler(GameObject* o, GameObject** owner) {
    for (; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        for (auto& c : o->components())
            if (c->enabled() && !c->isDestroying())
                if (auto* h = dynamic_cast<H*>(c.get())) {
                    if (owner) *owner = o;
                    return h;
                }
    }
    return nullptr;
}
