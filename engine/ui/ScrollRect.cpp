/*
 * Turns drags, wheel steps, inertia and requested positions into moves of the content rectangle.
 * They all end in SetContentPosition, which honours the enabled axes and reports changes. Edge
 * handling rests on Bounds and CalculateOffset, which compare content and view in the view's
 * space. A drag works from the positions saved at its start; LateUpdate samples the velocity
 * meanwhile and, after release, spends it or springs the content back.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Damps an overshoot so that it nears the view size without growing past it. Being 100 past the
// edge of a view of 200 gives (1 - 1 / 1.275) * 200, about 43, with the sign of the input.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}
}  // namespace

RectTransform* ScrollRect::view() const { return viewport ? viewport : gameObject()->rectTransform(); }

// Needs a non-null content, which the callers check first. Going through the world corners
// accounts for scale between the two rectangles.
void ScrollRect::Bounds(Rect& cb, Rect& vb) const {
    RectTransform* v = view();
    vb = v->rect();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& w : corners) {
        Vector2 p = v->InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    cb = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Content smaller than the view keeps its pivot's place.
    for (int axis = 0; axis < 2; ++axis) {
        float& cs = axis ? cb.height : cb.width;
        float vs = axis ? vb.height : vb.width;
        if (cs < vs) {
            float& cpos = axis ? cb.y : cb.x;
            float pivot = axis ? content->pivot.y : content->pivot.x;
            // With a pivot of 1, content 60 high in a view of 100 has its bottom lowered by 40 and
            // its height raised to 100, so its top stays put.
            cpos -= (vs - cs) * pivot;
            cs = vs;
        }
    }
}

// Gives the correction that brings the content back to the edge after a move by delta. Content
// from -20 to 180 over a view from 0 to 100, moved by 50, would start at 30 and gets -30.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect cb, vb;
    Bounds(cb, vb);
    cb.x += delta.x;
    cb.y += delta.y;
    if (horizontal) {
        if (cb.x > vb.x) offset.x = vb.x - cb.x;
        else if (cb.x + cb.width < vb.x + vb.width) offset.x = vb.x + vb.width - (cb.x + cb.width);
    }
    if (vertical) {
        if (cb.y + cb.height < vb.y + vb.height) offset.y = vb.y + vb.height - (cb.y + cb.height);
        else if (cb.y > vb.y) offset.y = vb.y - cb.y;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content) return 0;
    Rect cb, vb;
    Bounds(cb, vb);
    float cs = axis ? cb.height : cb.width, vs = axis ? vb.height : vb.width;
    float cmin = axis ? cb.y : cb.x, vmin = axis ? vb.y : vb.x;
    // There is nothing to scroll, and the division below would be by about zero.
    if (cs <= vs + 0.001f) return vmin > cmin ? 1.0f : 0.0f;
    // For content 500 high over a view of 100, a bottom 400 below the view's gives 1 and level
    // bottoms give 0. Overshoot gives values outside that range.
    return (vmin - cmin) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    if (!content) return;
    Rect cb, vb;
    Bounds(cb, vb);
    float cs = axis ? cb.height : cb.width, vs = axis ? vb.height : vb.width;
    float cmin = axis ? cb.y : cb.x, vmin = axis ? vb.y : vb.x;
    // Reverses NormalizedPosition without clamping v: at 0.5 the same content gets its bottom 200
    // below the view's.
    float wanted = vmin - v * (cs - vs);
    float delta = wanted - cmin;
    Vector2 p = content->anchoredPosition;
    (axis ? p.y : p.x) += delta / std::max(1e-6f, axis ? content->lossyScale().y / view()->lossyScale().y
                                                        : content->lossyScale().x / view()->lossyScale().x);
    if (std::fabs(delta) > 0.001f) {
        SetContentPosition(p);
        // Left-over velocity would carry the content away from the requested place.
        velocity = {};
    }
}

void ScrollRect::SetContentPosition(Vector2 p) {
    if (!horizontal) p.x = content->anchoredPosition.x;
    if (!vertical) p.y = content->anchoredPosition.y;
    // LateUpdate can arrive here with an unchanged position, so listeners hear only of real moves.
    if (p == content->anchoredPosition) return;
    content->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::ScreenToView() const {
    // At a scale of 2, a drag of 10 pixels moves the content by 5 units. The x scale serves both
    // axes.
    float s = view()->lossyScale().x;
    return s > 0 ? 1 / s : 1;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    velocity = {};
    pointerStart_ = e.position;
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag, not from the last event, so damping at the edge does
    // not pile up.
    Vector2 pos = contentStart_ + (e.position - pointerStart_) * ScreenToView();
    Vector2 offset = CalculateOffset(pos - content->anchoredPosition);
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect vb = view()->rect();
        // The offset has just put pos on the edge; this lets it past again by the damped amount
        // only.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentPosition(pos);
}

// The velocity is kept, so LateUpdate can carry on with it as inertia.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    Vector2 d = e.scrollDelta;
    d.y *= -1;
    // A view that scrolls one way only also follows the wheel's other axis when that one is
    // stronger.
    if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    Vector2 pos = content->anchoredPosition + d * scrollSensitivity;
    // Elastic content may pass the edge here, and LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition);
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 pos = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis ? pos.y : pos.x;
            float& v = axis ? velocity.y : velocity.x;
            float o = axis ? offset.y : offset.x;
            if (movementType == MovementType::Elastic && o != 0) {
                // Springs back towards the edge (a critically damped approach).
                float target = p + o;
                // An elasticity of 0.1 gives a rate of 20 per second; the floor avoids dividing by
                // zero.
                float omega = 2.0f / std::max(1e-4f, elasticity);
                float x = p - target;
                float temp = (v + omega * x) * dt;
                v = (v - omega * temp) * std::exp(-omega * dt);
                p = target + (x + temp) * std::exp(-omega * dt);
                // The exponential approach only creeps closer, so the last hundredth is closed in
                // one step.
                if (std::fabs(p - target) < 0.01f) {
                    p = target;
                    v = 0;
                }
            } else if (inertia) {
                // The rate is the share of speed left after one second: at 0.135, a speed of 1000
                // falls to 135 whatever the frame length.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition);
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 now = content->anchoredPosition;
        Vector2 newVelocity = (now - prevPosition_) / dt;
        // A frame of 0.02 s moves the velocity 20% of the way to the newest sample, which evens
        // out jerky pointer input.
        velocity = Vector2::Lerp(velocity, newVelocity, dt * 10);
    }
    // Refreshed outside drags too, so the first frame of a drag measures from the frame before it.
    prevPosition_ = content->anchoredPosition;
}

}  // namespace engine
