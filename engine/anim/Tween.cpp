/*
 * Runs timed changes of numbers, vectors and colours on scene objects. A factory call checks the
 * owner, puts a new tween into that owner's runner component and returns a reference for chained
 * setup; the runner steps it once per frame from the next frame on. A step first uses up the
 * delay, captures the start value once where there is a capture, then eases and hands the result
 * to the property setter, the update function and the named slot, in that order. Stopping only
 * sets a flag, and the runner drops flagged tweens at the end of its update.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/ColorTarget.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"

namespace engine {
namespace {

// Holds and advances the tweens of one object; added on the first tween, so tweens stop with
// the object's deactivation and die with it.
class TweenRunner final : public Component {
public:
    // Held by pointer so the references given to callers survive growth of the vector; such a
    // reference ends when the finished tween is erased.
    std::vector<std::unique_ptr<Tween>> tweens;

    // A copied object does not copy its running tweens.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenRunner>(); }

    void Update() override {
        long long frame = Time::frameCount();
        size_t count = tweens.size();  // tweens made by callbacks wait for the next frame
        // Goes by index because a callback may start a tween on this object and make the vector
        // reallocate.
        for (size_t i = 0; i < count; ++i) {
            Tween* t = tweens[i].get();
            if (t->finished() || t->createdFrame() == frame) continue;
            t->Step(t->ignoresTimeScale() ? Time::unscaledDeltaTime() : Time::deltaTime());
            if (isDestroying() || gameObject()->isDestroying()) return;
        }
        std::erase_if(tweens, [](auto& t) { return t->finished(); });
    }
};

int g_nextId = 1;

// Gives failed factory calls something to chain on. The one shared instance is reset on each call,
// so settings from an earlier failure don't linger, and it sits in no runner, so no frame steps
// it.
Tween& DeadTween() {
    static Tween dead;
    dead = Tween();
    dead.Stop();
    return dead;
}

Tween::Values Pack(float a, float b = 0, float c = 0, float d = 0) { return {a, b, c, d}; }
Vector3 AsVector(const Tween::Values& v) { return {v[0], v[1], v[2]}; }
Color AsColor(const Tween::Values& v) { return {v[0], v[1], v[2], v[3]}; }

}  // namespace

namespace {
std::vector<ColorTarget* (*)(Component*)>& colorProviders() {
    static std::vector<ColorTarget* (*)(Component*)> v;
    return v;
}
}  // namespace

void AddColorTargetProvider(ColorTarget* (*provider)(Component*)) {
    auto& v = colorProviders();
    if (std::find(v.begin(), v.end(), provider) == v.end()) v.push_back(provider);
}

// The first match in component order wins; the component itself is tried before the providers,
// which are asked in registration order.
ColorTarget* FindColorTarget(const GameObject* object) {
    if (!object) return nullptr;
    for (auto& c : object->components()) {
        if (c->isDestroying()) continue;
        if (auto* t = dynamic_cast<ColorTarget*>(c.get())) return t;
        for (auto provider : colorProviders())
            if (ColorTarget* t = provider(c.get())) return t;
    }
    return nullptr;
}

Tween& Tween::setDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}
// A type of none forces one run whatever plays says. A ping-pong with plays 2 goes there and back
// once.
Tween& Tween::setLoop(LoopType type, int plays) {
    loop_ = type;
    plays_ = type == LoopType::none ? 1 : plays;
    return *this;
}
Tween& Tween::setIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}
// The typed overloads wrap their function to take the raw channels and share one field, so the
// last one set replaces the others. The tween's kind is not checked: a float function on a vector
// tween receives x.
Tween& Tween::onUpdate(std::function<void(float)> fn) {
    update_ = [fn = std::move(fn)](const Values& v) { fn(v[0]); };
    return *this;
}
Tween& Tween::onUpdate(std::function<void(Vector3)> fn) {
    update_ = [fn = std::move(fn)](const Values& v) { fn(AsVector(v)); };
    return *this;
}
Tween& Tween::onUpdate(std::function<void(Color)> fn) {
    update_ = [fn = std::move(fn)](const Values& v) { fn(AsColor(v)); };
    return *this;
}
Tween& Tween::onUpdate(std::string slot) {
    updateSlot_ = std::move(slot);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    complete_ = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::string slot) {
    completeSlot_ = std::move(slot);
    return *this;
}

// The property is set first, so callbacks see the object already at the new value. The slot is
// skipped when the update function stopped the tween.
void Tween::Deliver(const Values& v) {
    if (apply_) apply_(v);
    if (update_) update_(v);
    if (!updateSlot_.empty() && !finished_) {
        SlotValue value;
        switch (kind_) {
            case Kind::Float: value = v[0]; break;
            case Kind::Vector: value = AsVector(v); break;
            case Kind::Color: value = AsColor(v); break;
        }
        SendMessage(owner_.get(), updateSlot_, value);
    }
}

bool Tween::Step(float dt) {
    if (finished_) return false;
    // An owner that is gone ends the tween without a completion call.
    if (!owner_) {
        finished_ = true;
        return false;
    }
    // With 0.02 of delay left and a dt of 0.05, the delay ends at -0.03 and the run starts with
    // 0.03.
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return true;
        dt = -delay_;  // the part of the frame past the delay already counts
        delay_ = 0;
    }
    // Captured once, so later loop runs start again from the same value.
    if (!begun_) {
        begun_ = true;
        if (capture_) capture_(from_);
    }
    elapsed_ += dt;
    const Values& a = reversed_ ? to_ : from_;
    const Values& b = reversed_ ? from_ : to_;
    // A time of zero fails this test and goes straight to the end value, which also avoids
    // dividing by zero.
    if (elapsed_ < time_) {
        float t = elapsed_ / time_;
        Values v{};
        for (int c = 0; c < channels_; ++c) v[c] = EaseLerp(ease_, a[c], b[c], t);
        Deliver(v);
        return !finished_;
    }
    // The end of a run lands exactly on its end value, whatever the ease.
    Values end = b;
    Deliver(end);
    if (finished_) return false;
    ++playsDone_;
    // A negative count never ends. Plays of 0 still gives one run, since the check comes after it.
    if (plays_ >= 0 && playsDone_ >= plays_) {
        // Set before the callbacks, so a count made inside them no longer includes this tween.
        finished_ = true;
        if (complete_) complete_();
        if (!completeSlot_.empty()) SendMessage(owner_.get(), completeSlot_);
        return false;
    }
    // The overshoot carries into the next run: time 0.5 and elapsed 0.53 leave 0.03. At most one
    // run ends per step, and the delay is not repeated.
    elapsed_ = time_ > 0 ? elapsed_ - time_ : 0;
    if (loop_ == LoopType::pingPong) reversed_ = !reversed_;
    return true;
}


// The friend of Tween through which the factories below fill it in.
struct TweenAccess {
    static Tween& Make(GameObject* owner, Tween::Kind kind, int channels, Tween::Values from, Tween::Values to, float time) {
    if (!owner || owner->isDestroying()) {
        Debug::LogError("Tween: no object to run on");
        return DeadTween();
    }
    auto* runner = owner->GetOrAddComponent<TweenRunner>();
    auto tween = std::make_unique<Tween>();
    Tween& t = *tween;
    runner->tweens.push_back(std::move(tween));
    t.id_ = g_nextId++;
    t.owner_ = owner;
    t.kind_ = kind;
    t.channels_ = channels;
    t.from_ = from;
    t.to_ = to;
    t.time_ = std::max(0.0f, time);
    // Makes the runner skip the tween for the rest of this frame, which leaves time for the
    // chained setters.
    t.createdFrame_ = Time::frameCount();
    return t;
}
    static void Target(Tween& t, std::function<void(Tween::Values&)> capture,
                       std::function<void(const Tween::Values&)> apply) {
        t.capture_ = std::move(capture);
        t.apply_ = std::move(apply);
    }
};

Tween& Tweens::Value(GameObject* owner, float from, float to, float time) {
    return TweenAccess::Make(owner, Tween::Kind::Float, 1, Pack(from), Pack(to), time);
}
Tween& Tweens::Value(GameObject* owner, Vector3 from, Vector3 to, float time) {
    return TweenAccess::Make(owner, Tween::Kind::Vector, 3, Pack(from.x, from.y, from.z), Pack(to.x, to.y, to.z), time);
}
Tween& Tweens::Value(GameObject* owner, Color from, Color to, float time) {
    return TweenAccess::Make(owner, Tween::Kind::Color, 4, Pack(from.r, from.g, from.b, from.a), Pack(to.r, to.g, to.b, to.a), time);
}

namespace {
// A tween on a transform property: reads the start when it begins, writes every step.
Tween& OnTransform(GameObject* owner, Vector3 to, float time, std::function<Vector3(Transform*)> get,
                   std::function<void(Transform*, Vector3)> set) {
    Tween& t = Tweens::Value(owner, Vector3{}, to, time);
    // The shared dead tween means the owner is unusable, so it must not be read below.
    if (t.finished()) return t;
    // A Ref, because the lambdas outlive this call and test whether the transform still exists.
    Ref<Transform> tr = owner->transform();
    TweenAccess::Target(
        t,
        [tr, get](Tween::Values& from) {
            if (!tr) return;
            Vector3 v = get(tr.get());
            from = Pack(v.x, v.y, v.z);
        },
        [tr, set](const Tween::Values& v) {
            if (tr) set(tr.get(), AsVector(v));
        });
    return t;
}

// One axis of the world or local position; the other axes stay free for other tweens.
Tween& OnAxis(GameObject* owner, int axis, bool world, float to, float time) {
    // The single axis travels in channel x: a local move to y 5 runs from {y, 0, 0} to {5, 0, 0}.
    auto pick = [axis](Vector3 v) { return axis == 0 ? v.x : v.y; };
    return OnTransform(
        owner, {to, 0, 0}, time,
        [world, pick](Transform* t) { return Vector3{pick(world ? t->position() : t->localPosition()), 0, 0}; },
        [world, axis](Transform* t, Vector3 v) {
            // Read afresh at each step, so changes others made to the remaining axes are kept.
            Vector3 p = world ? t->position() : t->localPosition();
            (axis == 0 ? p.x : p.y) = v.x;
            if (world) t->setPosition(p);
            else t->setLocalPosition(p);
        });
}
}  // namespace

Tween& Tweens::MoveTo(GameObject* owner, Vector3 to, float time) {
    return OnTransform(owner, to, time, [](Transform* t) { return t->position(); },
                       [](Transform* t, Vector3 v) { t->setPosition(v); });
}
Tween& Tweens::MoveX(GameObject* owner, float x, float time) { return OnAxis(owner, 0, true, x, time); }
Tween& Tweens::MoveLocalTo(GameObject* owner, Vector3 to, float time) {
    return OnTransform(owner, to, time, [](Transform* t) { return t->localPosition(); },
                       [](Transform* t, Vector3 v) { t->setLocalPosition(v); });
}
Tween& Tweens::MoveLocalX(GameObject* owner, float x, float time) { return OnAxis(owner, 0, false, x, time); }
Tween& Tweens::MoveLocalY(GameObject* owner, float y, float time) { return OnAxis(owner, 1, false, y, time); }
Tween& Tweens::MoveAnchored(GameObject* owner, Vector2 to, float time) {
    // A null owner passes here and is reported by the factory; the check also makes the casts
    // below valid.
    if (owner && !owner->rectTransform()) {
        Debug::LogError("Tween: '" + owner->name() + "' has no rect transform to move");
        return DeadTween();
    }
    return OnTransform(owner, to, time, [](Transform* t) { return Vector3(static_cast<RectTransform*>(t)->anchoredPosition); },
                       [](Transform* t, Vector3 v) { static_cast<RectTransform*>(t)->anchoredPosition = v; });
}
Tween& Tweens::ScaleTo(GameObject* owner, Vector3 to, float time) {
    return OnTransform(owner, to, time, [](Transform* t) { return t->localScale(); },
                       [](Transform* t, Vector3 v) { t->setLocalScale(v); });
}
// The angle is interpolated as a plain number, with no shortest way round: from 350 to 10 it turns
// back through 180.
Tween& Tweens::RotateTo(GameObject* owner, float degreesZ, float time) {
    return OnTransform(owner, {degreesZ, 0, 0}, time, [](Transform* t) { return Vector3{t->localEulerZ(), 0, 0}; },
                       [](Transform* t, Vector3 v) { t->setLocalEulerZ(v.x); });
}

namespace {
Tween& OnColor(GameObject* owner, Color to, float time, bool alphaOnly) {
    if (owner && !FindColorTarget(owner)) {
        Debug::LogError("Tween: '" + owner->name() + "' has nothing that takes a colour");
        return DeadTween();
    }
    Tween& t = Tweens::Value(owner, Color{}, to, time);
    if (t.finished()) return t;
    Ref<GameObject> go = owner;
    TweenAccess::Target(
        t,
        [go, to](Tween::Values& from) {
            Color c = FindColorTarget(go.get()) ? FindColorTarget(go.get())->color() : to;
            from = Pack(c.r, c.g, c.b, c.a);
        },
        [go, alphaOnly](const Tween::Values& v) {
            // Looked up at every step, since the component may have gone or been replaced in the
            // meantime.
            ColorTarget* target = FindColorTarget(go.get());
            if (!target) return;
            Color c = AsColor(v);
            if (alphaOnly) {
                // The current red, green and blue are read back, so another tween can change them
                // at the same time.
                Color keep = target->color();
                c = {keep.r, keep.g, keep.b, v[3]};
            }
            target->setColor(c);
        });
    return t;
}
}  // namespace

Tween& Tweens::ColorTo(GameObject* owner, Color to, float time) { return OnColor(owner, to, time, false); }
Tween& Tweens::AlphaTo(GameObject* owner, float alpha, float time) {
    return OnColor(owner, {0, 0, 0, alpha}, time, true);
}

// Only flags the tweens, so it can be called from a callback while the runner is looping over
// them.
void Tweens::Stop(GameObject* owner) {
    if (!owner) return;
    for (auto* runner : owner->GetComponents<TweenRunner>())
        for (auto& t : runner->tweens) t->Stop();
}

void Tweens::Stop(int id) {
    for (auto* runner : FindObjectsOfType<TweenRunner>(true))
        for (auto& t : runner->tweens)
            if (t->id() == id) t->Stop();
}

// Tweens still in their delay count; stopped ones awaiting removal do not.
int Tweens::Count(const GameObject* owner) {
    if (!owner) return 0;
    int n = 0;
    for (auto* runner : owner->GetComponents<TweenRunner>())
        for (auto& t : runner->tweens) n += !t->finished();
    return n;
}

}  // namespace engine
