/*
 * Turns each frame's touches and wheel movement into calls on widget handlers. BeginFrame brings
 * the layout up to date, runs Process for each touch, drops idle pointers and then sends the
 * scroll. Process raycasts once per touch and compares the hit with what the finger's Pointer
 * entry remembers, which is how enter, press and drag are later paired with exit, up and end.
 * Handlers are looked up from the hit object towards the root, so a widget also receives events
 * that land on its children.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
EventSystem* g_current = nullptr;

// Calls fn on the nearest handler only and returns the object that owns it, or null when target is
// null or has no such handler above it.
template <class H, class Fn>
GameObject* Send(GameObject* target, Fn fn) {
    GameObject* owner = nullptr;
    if (H* h = EventSystem::FindHandler<H>(target, &owner)) fn(*h);
    return owner;
}
}  // namespace

EventSystem::EventSystem() : previous_(g_current) { g_current = this; }
EventSystem::~EventSystem() {
    if (g_current == this) g_current = previous_;
}
EventSystem* EventSystem::current() { return g_current; }

void EventSystem::SetSelectedGameObject(GameObject* o) { selected_ = o; }

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
    // Higher sorting order is drawn later, so it is hit first.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        // Overlay canvases go ahead of the others whatever their sortingOrder: an overlay at 0 is
        // tested before a camera canvas at 10. Ties keep the order in which they were found.
        bool ao = a->isScreenOverlay(), bo = b->isScreenOverlay();
        if (ao != bo) return ao;
        return a->sortingOrder > b->sortingOrder;
    });
    std::vector<Graphic*> hits;
    for (Canvas* c : canvases) {
        hits.clear();
        c->RaycastAll(screen, hits);
        if (!hits.empty()) return hits.front()->gameObject();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (auto& [id, p] : pointers_)
        if (p.enter) return true;
    return false;
}

void EventSystem::BeginFrame() {
    if (Input::touchCount() == 0 && pointers_.empty() && Input::mouseScrollDelta() == Vector2{}) return;
    Canvas::ForceUpdateCanvases();
    for (const Touch& t : Input::touches()) Process(t);
    // Runs after Process so that finished touches can go. A finger held down over empty space has
    // no press, drag or enter, but eligibleForClick keeps its entry.
    std::erase_if(pointers_, [](auto& kv) { return !kv.second.data.eligibleForClick && !kv.second.press && !kv.second.drag && !kv.second.enter; });
    Vector2 scroll = Input::mouseScrollDelta();
    if (scroll != Vector2{}) {
        PointerEventData e;
        e.position = Input::mousePosition();
        e.scrollDelta = scroll;
        Send<IScrollHandler>(RaycastTop(e.position), [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

void EventSystem::Process(const Touch& t) {
    Pointer& p = pointers_[t.fingerId];
    PointerEventData& e = p.data;
    e.pointerId = t.fingerId;
    e.delta = t.deltaPosition;
    e.position = t.position;
    e.used = false;
    GameObject* hit = RaycastTop(t.position);
    e.pointerCurrentRaycast = hit;

    // Enter and exit follow the object under the finger.
    if (hit != p.enter.get()) {
        // Exit is sent before p.enter and e.pointerEnter change, so the handler still sees the old
        // object. Moving between two children of one widget sends that widget an exit and then an
        // enter.
        if (p.enter) Send<IPointerExitHandler>(p.enter.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        p.enter = hit;
        e.pointerEnter = hit;
        if (hit) Send<IPointerEnterHandler>(hit, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }

    if (t.phase == TouchPhase::Began) {
        // A press elsewhere takes the focus away from the selected widget (a text field).
        if (selected_ && (!hit || !hit->transform()->IsChildOf(selected_->transform()))) selected_ = nullptr;
        e.pressPosition = t.position;
        e.dragging = false;
        e.eligibleForClick = true;
        GameObject* pressed = Send<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // Without a down handler the click handler is the pressed object.
        if (!pressed) FindHandler<IPointerClickHandler>(hit, &pressed);
        p.press = pressed;
        e.pointerPress = pressed;
        // Looked up apart from the press, so a button can hold the press while the scroll view
        // around it holds the drag.
        GameObject* dragOwner = nullptr;
        FindHandler<IDragHandler>(hit, &dragOwner);
        p.drag = dragOwner;
        e.pointerDrag = dragOwner;
    }

    bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (p.drag && !ending && t.phase != TouchPhase::Began) {
        // Measured from the press position, not from the last frame: a press at (100, 100) that
        // reaches (106, 108) has moved 10 and starts the drag at the default threshold.
        if (!e.dragging && Vector2::Distance(t.position, e.pressPosition) >= pixelDragThreshold) {
            e.dragging = true;
            Send<IBeginDragHandler>(p.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // Dragging something else (a scroll view under a button) cancels the press.
            if (p.press && p.press.get() != p.drag.get()) {
                Send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                p.press = nullptr;
                e.pointerPress = nullptr;
            }
            // Also covers a widget that is both pressed and dragged: it keeps its press and gets
            // the up event at the end, but no click.
            e.eligibleForClick = false;
        }
        if (e.dragging && t.deltaPosition != Vector2{}) Send<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }

    if (ending) {
        if (p.press) {
            Send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            GameObject* clickOwner = nullptr;
            FindHandler<IPointerClickHandler>(hit, &clickOwner);
            // The handler found at the release point must be the object that took the press.
            // Releasing on another child of it still clicks; a canceled touch does not.
            if (t.phase == TouchPhase::Ended && e.eligibleForClick && clickOwner && clickOwner == p.press.get())
                Send<IPointerClickHandler>(clickOwner, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
        if (p.drag && e.dragging) Send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        if (p.enter) Send<IPointerExitHandler>(p.enter.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        // Clears the entry after the last events, so a later touch with the same finger id
        // inherits nothing.
        p.press = p.drag = p.enter = nullptr;
        e = {};
    }
}

}  // namespace engine
