// The jumper's skeletal animations on two tracks: the body, and the emotions played over it.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SkeletonAnimation;
}

class JumperSkeletonAnimationsController : public engine::Component {
public:
    std::string sitIdle = "sitIdle";
    std::string downHillAnimation = "downhill";
    std::string jump = "jump";
    std::string fly_idle = "fly_idle";
    std::string landfallTelemark = "landfallTelemark";
    std::string landfallTelemarkWeak = "landfallTelemarkWeak";
    std::string landfall = "landfall";
    std::string landfallWeak = "landfallWeak";
    // Body and emotion need different track numbers: SetAnimation replaces what plays on its own
    // track, so sharing one would let an emotion cut off the body's movement.
    static constexpr int animationTrack = 0;
    static constexpr int emotionTrack = 1;
    // While this is empty, or has no animation state, the play calls do nothing.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void Awake() override;
    void Start() override;
    void PlayAnimation(const std::string& name, bool loop);
    void AddAnimation(const std::string& name, bool loop);
    void PlayEmotion(const std::string& name, bool loop);
    // The value "default" for after stands for name + "_idle"; any other value is used as the
    // animation's name.
    void PlayAnimationWithIdle(const std::string& name, const std::string& after = "default");
    void PlayEmotionsWithIdle(const std::string& name, const std::string& after = "default");
    // Drops idles still pending; the animations already set on the tracks are not touched.
    void StopAllAnimations();

private:
    engine::Routine WithIdle(int track, std::string name, std::string after);
    // 0 means that no routine was started or that all were stopped.
    engine::RoutineId bodyRoutine_ = 0, emotionRoutine_ = 0;
};
