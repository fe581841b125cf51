// Value tweens: a number, vector or colour run from a start to an end value over a time, after a
// delay, shaped by an ease, owned by a scene object and gone with it. Start one through Tweens.
//   Tweens::Value(go, 0, 1, 0.35f).setDelay(0.1f).setEase(Ease::linear).onUpdate("SetAnimationProgress");
// Every tween advances first on the frame after it was made; its last update delivers exactly
// its end value, whatever the ease.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

enum class LoopType { none, loop, pingPong };

class Tween {
public:
    using Values = std::array<float, 4>;
    enum class Kind { Float, Vector, Color };

    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    // plays: how many runs of the time in all (-1 for ever); ping-pong runs alternate direction.
    Tween& setLoop(LoopType type, int plays = -1);
    // Runs on unscaled time: goes on while the game is paused.
    Tween& setIgnoreTimeScale(bool ignore = true);
    Tween& onUpdate(std::function<void(float)> fn);
    Tween& onUpdate(std::function<void(Vector3)> fn);
    Tween& onUpdate(std::function<void(Color)> fn);
    // By name: the slot of that name on each component of the owner receives the value.
    Tween& onUpdate(std::string slot);
    Tween& onComplete(std::function<void()> fn);
    Tween& onComplete(std::string slot);

    int id() const { return id_; }
    GameObject* owner() const { return owner_.get(); }
    bool finished() const { return finished_; }
    float delay() const { return delay_; }
    float time() const { return time_; }
    Ease ease() const { return ease_; }

    // The frame loop's step; false once the tween is over.
    bool Step(float dt);
    void Stop() { finished_ = true; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    long long createdFrame() const { return createdFrame_; }

private:
    friend struct TweenAccess;
    void Deliver(const Values& v);

    int id_ = 0;
    Ref<GameObject> owner_;
    Kind kind_ = Kind::Float;
    int channels_ = 1;
    Values from_{}, to_{};
    float time_ = 0;
    float delay_ = 0;
    Ease ease_ = kDefaultEase;
    LoopType loop_ = LoopType::none;
    int plays_ = 1;
    int playsDone_ = 0;
    bool reversed_ = false;
    bool ignoreTimeScale_ = false;
    float elapsed_ = 0;
    bool begun_ = false;
    bool finished_ = false;
    long long createdFrame_ = 0;
    // Reads the start from the target when the tween begins (after its delay).
    std::function<void(Values&)> capture_;
    std::function<void(const Values&)> apply_;
    std::function<void(const Values&)> update_;
    std::string updateSlot_;
    std::function<void()> complete_;
    std::string completeSlot_;
};

struct Tweens {
    static Tween& Value(GameObject* owner, float from, float to, float time);
    static Tween& Value(GameObject* owner, Vector3 from, Vector3 to, float time);
    static Tween& Value(GameObject* owner, Color from, Color to, float time);
    // Move, scale and rotate tweens start from where the object is when their delay ends.
    static Tween& MoveTo(GameObject* owner, Vector3 to, float time);       // world position
    static Tween& MoveX(GameObject* owner, float x, float time);           // world x
    static Tween& MoveLocalTo(GameObject* owner, Vector3 to, float time);
    static Tween& MoveLocalX(GameObject* owner, float x, float time);
    static Tween& MoveLocalY(GameObject* owner, float y, float time);
    static Tween& MoveAnchored(GameObject* owner, Vector2 to, float time);  // rect transforms
    static Tween& ScaleTo(GameObject* owner, Vector3 to, float time);
    static Tween& RotateTo(GameObject* owner, float degreesZ, float time);  // local z angle
    // Through the object's colour target: all four channels, or the alpha alone.
    static Tween& ColorTo(GameObject* owner, Color to, float time);
    static Tween& AlphaTo(GameObject* owner, float alpha, float time);

    // Stops every tween running on the object, whoever started it; no further callback.
    static void Stop(GameObject* owner);
    static void Stop(int id);
    static int Count(const GameObject* owner);
    static bool IsTweening(const GameObject* owner) { return Count(owner) > 0; }
};

}  // namespace engine
