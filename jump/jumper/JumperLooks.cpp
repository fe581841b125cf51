/*
 * Assembles the jumper's visible parts on its object and drives them, with the jump's sounds,
 * through the moments of a jump. AddTo adds the skeleton, particles and trail first and this
 * component last, because Awake collects those parts by type and by child name. The calls then
 * follow the jump from StartPose through LeaveBench and TakeOff to Landed or Fall, and Reset
 * clears up for another. Effects that last longer than one call run as coroutines, which check
 * their particle references again after each wait. Missing parts are tolerated by null checks, so
 * an incomplete jumper still runs.
 */
#include "jump/jumper/JumperLooks.h"

#include "core/sound/AudioController.h"
#include "engine/anim/Gradient.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleRenderer.h"
#include "engine/effects/SkeletonRenderer.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonRagdoll2D.h"
#include "jump/jumper/JumperDressing.h"
#include "jump/jumper/JumperSkeletonAnimationsController.h"
#include "jump/jumper/JumperSkisController.h"
#include "jump/jumper/JumperTrail.h"

using engine::GameObject;
using engine::ParticleSystem;

namespace {

AudioController* Audio() { return AudioController::instance(); }

// Builds one emitter as a child of the parent, with position and angle in the parent's space. It
// comes back stopped, so callers can set rates and bursts before anything is played.
ParticleSystem* Particles(GameObject& parent, const char* name, engine::Vector3 at, float angle) {
    GameObject* o = GameObject::Create(name, parent.transform());
    o->transform()->setLocalPosition(at);
    o->transform()->setLocalEulerZ(angle);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    // World space leaves emitted particles where they were dropped while the jumper moves on.
    p->simulationSpace = engine::SimulationSpace::World;
    p->colorOverLifetime = engine::Gradient({{0, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}});
    p->sizeOverLifetime = engine::AnimationCurve::Linear(0, 0.6f, 1, 1.6f);
    // Order 5 puts the spray in front of the skeleton, which gets 2 in AddTo; the default trail
    // uses -1 to stay behind it.
    o->AddComponent<engine::ParticleRenderer>()->sortingOrder = 5;
    p->Stop(false, true);  // Awake ran before playOnAwake was cleared
    return p;
}

// The default trail: sparks in the jumper's colours left hanging in the air behind it.
GameObject* BuildDefaultTrail(engine::Transform* parent) {
    GameObject* o = GameObject::Create("DefaultTrail", parent);
    o->transform()->setLocalPosition({-0.3f, 0.9f, 0.05f});
    o->transform()->setLocalEulerZ(100);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->simulationSpace = engine::SimulationSpace::World;
    p->rateOverTime = 70;
    p->startLifetime = 0.9f;
    p->startSpeed = 1.2f;
    p->startSize = 0.22f;
    p->coneAngle = 35;
    p->colorOverLifetime = engine::Gradient({{0, {1, 0.93f, 0.45f, 1}}, {0.5f, {1, 0.55f, 0.25f, 0.8f}}, {1, {0.9f, 0.3f, 0.6f, 0}}});
    p->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    o->AddComponent<engine::ParticleRenderer>()->sortingOrder = -1;
    return o;
}

}  // namespace

namespace {
// The dressed skeleton, read once per run: its drawings depend on the run's skin catalogue.
struct SkeletonCache {
    // The resource root that data was read from; a different root makes the cached skeleton stale.
    std::string root;
    std::shared_ptr<const engine::SkeletonData> data;
};
}  // namespace

std::shared_ptr<const engine::SkeletonData> JumperLooks::SkeletonData() {
    // These names refer to the members of the shared cache, so the assignments below update the
    // cache itself.
    auto& [root, data] = engine::Services::Get<SkeletonCache>();
    if (data && root == engine::Resources::Root()) return data;
    root = engine::Resources::Root();
    // Cleared before reading, so that a failed load cannot leave the old root's skeleton filed
    // under the new root. With data null, the next call tries again.
    data = nullptr;
    std::optional<std::string> text = engine::Resources::LoadBytes(skeletonResource);
    if (!text) {
        engine::Debug::LogError(std::string("The jumper has no skeleton: ") + skeletonResource + " is missing");
        return nullptr;
    }
    std::shared_ptr<engine::SkeletonData> parsed = engine::SkeletonJson::Parse(*text, "jumper");
    // The hook must change the skeleton now: from the next line on it is shared as const, and
    // later calls return it without running the hook again.
    if (parsed && JumperDressing::Get().prepareSkeleton) JumperDressing::Get().prepareSkeleton(*parsed);
    data = parsed;
    return data;
}

JumperLooks* JumperLooks::AddTo(GameObject& jumper) {
    UiWidgets::OfferTemplate("Trails/DefaultTrail", BuildDefaultTrail);
    auto* skeleton = jumper.AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(SkeletonData());
    // The state is checked because SkeletonData may have returned null, in which case there is
    // nothing to animate.
    if (skeleton->state()) skeleton->state()->defaultMix = 0.12f;
    jumper.AddComponent<engine::SkeletonRenderer>()->sortingOrder = 2;
    jumper.AddComponent<JumperSkeletonAnimationsController>();
    jumper.AddComponent<JumperSkisController>();
    auto* ragdoll = jumper.AddComponent<engine::SkeletonRagdoll2D>();
    ragdoll->startingBoneName = "hip";
    ragdoll->colliderLayer = ragdollLayer;
    ragdoll->rotationLimit = 60;
    // Ignoring layer 0 and their own layer keeps the limbs from being pushed by colliders there or
    // by one another when the ragdoll starts with its parts overlapping.
    engine::Physics2D::IgnoreLayerCollision(ragdollLayer, 0);
    engine::Physics2D::IgnoreLayerCollision(ragdollLayer, ragdollLayer);

    ParticleSystem* skiing = Particles(jumper, "SkiingParticleSystem_1", {-0.9f, 0.02f, 0}, 65);
    skiing->rateOverTime = 60;
    skiing->startLifetime = 0.5f;
    skiing->startSpeed = 2.5f;
    skiing->startSize = 0.16f;
    skiing->gravityModifier = 0.3f;
    ParticleSystem* landing = Particles(jumper, "LandingParticleSystem", {0.2f, 0.02f, 0}, 80);
    landing->looping = false;
    landing->duration = 0.3f;
    landing->rateOverTime = 0;
    // A single puff: 40 particles at time 0, with nothing before or after, since the steady rate
    // is zero and looping is off.
    landing->bursts = {{0, 40}};
    landing->startLifetime = 0.8f;
    landing->startSpeed = 3.5f;
    landing->startSize = 0.28f;
    landing->coneAngle = 70;
    landing->gravityModifier = 0.5f;
    // Plays and stops with the landing particles; the slow-down after the touchdown scales it.
    ParticleSystem* continuous = Particles(*landing->gameObject(), "LandingParticleSystem_ContinuousEmission",
                                           {-1.1f, 0, 0}, -15);
    continuous->rateOverTime = 90;
    continuous->startLifetime = 0.6f;
    continuous->startSpeed = 3;
    continuous->startSize = 0.2f;
    continuous->gravityModifier = 0.4f;

    jumper.AddComponent<JumperTrail>();
    // Must stay last. Awake looks up the components and particle children made above, and would
    // store null for those added after it.
    return jumper.AddComponent<JumperLooks>();
}

void JumperLooks::Awake() {
    animations = GetComponent<JumperSkeletonAnimationsController>();
    skis = GetComponent<JumperSkisController>();
    trail = GetComponent<JumperTrail>();
    ragdoll = GetComponent<engine::SkeletonRagdoll2D>();
    // The names passed here must match those given in AddTo; a child that is not found leaves its
    // reference null, which the users of these fields check.
    auto particles = [this](const char* name) -> ParticleSystem* {
        GameObject* o = engine::FindDeepChildObject(gameObject(), name);
        return o ? o->GetComponent<ParticleSystem>() : nullptr;
    };
    skiingParticles = particles("SkiingParticleSystem_1");
    landingParticles = particles("LandingParticleSystem");
    continuousEmission = particles("LandingParticleSystem_ContinuousEmission");
}

void JumperLooks::StopSoundObject1() {
    if (SoundObject1) SoundObject1->Stop();
}

void JumperLooks::PlaySound(const std::string& clip, bool loop, bool multipleScenes) {
    // The start_jump clip plays over the running in-run sound; other clips replace it.
    if (clip != "start_jump") StopSoundObject1();
    GameObject* played = Audio()->Play(clip, nullptr, multipleScenes, loop);
    // Only the in-run loop is remembered, so that it can be stopped by its own source later. A
    // null from Play just leaves nothing to stop.
    if (clip == "taking_speed") SoundObject1 = played ? played->GetComponent<engine::AudioSource>() : nullptr;
}

void JumperLooks::StopSound(const std::string& clip) {
    if (clip == "taking_speed") StopSoundObject1();
    Audio()->StopSounds(clip);
}

void JumperLooks::SetInrunSoundCutoff(float cutoff) { Audio()->SetClipLowPassFilter("taking_speed", cutoff); }

void JumperLooks::StartPose() {
    AudioController* audio = Audio();
    audio->MuteBackgroundMusic();
    // Silence comes before the wind starts; the other way round, this call would cut off the new
    // wind loop too.
    audio->StopAllSounds();
    if (SoundObject2) SoundObject2->Stop();
    GameObject* wind = audio->Play("wind", nullptr, false, true);
    SoundObject2 = wind ? wind->GetComponent<engine::AudioSource>() : nullptr;
    if (animations) {
        StopSoundObject1();
        audio->Play("permission_to_start", nullptr, false, false);
        animations->StopAllAnimations();
        animations->PlayAnimation(animations->sitIdle, true);
    }
}

void JumperLooks::LeaveBench() {
    if (animations) animations->PlayAnimationWithIdle(animations->downHillAnimation);
    if (skiingParticles) {
        // Restores the full rate, so the spray does not depend on an earlier fade having run to
        // its end.
        skiingParticles->rateOverTimeMultiplier = 1;
        skiingParticles->Play();
    }
}

void JumperLooks::TakeOff(float jumpStrength) {
    if (animations) animations->PlayAnimationWithIdle(animations->jump, animations->fly_idle);
    if (trail) trail->PlayParticles(jumpStrength);
    StartCoroutine(FadeSkiingParticles());
}

engine::Routine JumperLooks::FadeSkiingParticles() {
    // Fades by frames, not by seconds: from 0.98 in steps of 0.02 takes about 49 frames, or
    // roughly 0.8 seconds at 60 frames per second.
    float value = 0.98f;
    while (skiingParticles && value > 0) {
        skiingParticles->rateOverTimeMultiplier = value;
        value -= 0.02f;
        co_await engine::NextFrame{};
    }
    if (skiingParticles) {
        skiingParticles->Stop();
        // Emission has stopped by now, so putting the multiplier back shows nothing and leaves the
        // emitter ready for the next run.
        skiingParticles->rateOverTimeMultiplier = 1;
    }
}

void JumperLooks::LandingAnimation(LandType type) {
    if (!animations) return;
    // The plain landfall is the starting choice and stays for land types without a case below.
    const std::string* name = &animations->landfall;
    switch (type) {
        case LandType::LandfallWeak: name = &animations->landfallWeak; break;
        case LandType::Telemark: name = &animations->landfallTelemark; break;
        case LandType::TelemarkWeak: name = &animations->landfallTelemarkWeak; break;
        default: break;
    }
    animations->StopAllAnimations();
    animations->PlayAnimation(*name, false);
}

void JumperLooks::Landed(float landQuality) {
    // The trail plays again at touchdown, this time driven by landing quality where TakeOff used
    // jump strength.
    if (trail) trail->PlayParticles(landQuality);
    if (landingParticles) landingParticles->Play();
    StartCoroutine(SlowDownLandingEmission());
    StartCoroutine(LandedSequence());
}

engine::Routine JumperLooks::SlowDownLandingEmission() {
    // Kept so that the scaling below works from the original value, not from its own last result,
    // and so that it can be restored at the end.
    float remembered = continuousEmission ? continuousEmission->rateOverTimeMultiplier : 1;
    auto* body = GetComponent<engine::Rigidbody2D>();
    while (continuousEmission && body) {
        float vx = body->velocity().x;
        // Spray follows horizontal speed. Above 40 the rate is left alone; at 35 it equals the
        // remembered value, at 21 it is 0.6 of it, and at 15 or less it stops.
        if (vx <= 15) {
            continuousEmission->Stop(false);
            continuousEmission->rateOverTimeMultiplier = remembered;
            co_return;
        }
        if (vx <= 40) continuousEmission->rateOverTimeMultiplier = vx / 35 * remembered;
        co_await engine::NextFrame{};
    }
}

engine::Routine JumperLooks::LandedSequence() {
    co_await engine::WaitForSeconds(0.35f);
    Audio()->Play("slowing_down", nullptr, true, false);
    // Checked after the first wait, so a quiet scene still gets the braking sound. Otherwise the
    // crowd joins in about one second after the touchdown.
    if (!crowdSounds) co_return;
    co_await engine::WaitForSeconds(0.65f);
    Audio()->Play("crowd_success_" + std::to_string(engine::Random::Range(1, 5)), nullptr, false, false);
}

engine::Routine JumperLooks::FallSequence() {
    co_await engine::WaitForSeconds(0.35f);
    Audio()->Play("slowing_down", nullptr, true, false);
    if (!crowdSounds) co_return;
    co_await engine::WaitForSeconds(0.65f);
    Audio()->Play("crowd_fail", nullptr, true, false);
}

void JumperLooks::FallSounds() { StartCoroutine(FallSequence()); }

bool JumperLooks::Fall(engine::Vector2 velocity) {
    if (trail) trail->PauseParticles();
    // Without a usable ragdoll the fall is declined before any skis are spawned, and false tells
    // the caller that no ragdoll took over. The trail has been paused either way.
    if (!ragdoll || !GetComponent<engine::SkeletonAnimation>() || !GetComponent<engine::SkeletonAnimation>()->valid())
        return false;
    if (skis) skis->SpawnSkis();
    // Animations stop before the ragdoll is applied, so that they do not compete with it for the
    // bones.
    if (animations) animations->StopAllAnimations();
    ragdoll->Apply();
    // The root body is asked for after Apply and given the jumper's speed, so the fall carries on
    // along the flight path and does not start from rest.
    if (engine::Rigidbody2D* root = ragdoll->RootRigidbody()) root->setVelocity(velocity);
    return true;
}

void JumperLooks::CrowdReached() {
    if (animations) {
        animations->StopAllAnimations();
        animations->PlayAnimation("stand_idle", true);
    }
    if (trail) trail->PauseParticles();
}

void JumperLooks::Reset() {
    if (skis) skis->ResetSkis();
    // Remove is called only on an active ragdoll, so Reset also suits a jump that ended without a
    // fall.
    if (ragdoll && ragdoll->isActive()) ragdoll->Remove();
    if (landingParticles) landingParticles->Stop();
    if (trail) trail->PauseParticles();
}
