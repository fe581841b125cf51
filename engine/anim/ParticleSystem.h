// A particle emitter on an object: emission over time and in bursts, each particle with a life,
// speed, size and colour that change over its life. It only simulates; a renderer draws particles().
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystemForceField;

enum class SimulationSpace { Local, World };
// Local: sizes and speeds are world units whatever the object's scale; Hierarchy: they grow with the
// object's scale (an effect below a scaled-up figure keeps its proportions to it).
enum class ParticleSystemScalingMode { Local, Hierarchy };

struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();
    float size = 1;     // after size over lifetime
    Color color;        // after colour over lifetime
    // The trail module's path: newest first, each point with the particle's age when it was left.
    static constexpr int kTrailPoints = 8;
    struct TrailPoint {
        Vector3 position;
        float age = 0;
    };
    std::array<TrailPoint, kTrailPoints> trail{};
    int trailCount = 0;
};

// Each particle drags a ribbon of its recent path; the renderer draws it.
struct ParticleTrailModule {
    bool enabled = false;
    float lifetime = 0.25f;  // seconds of path kept behind a particle
    float minVertexDistance = 0.05f;
    float widthOverTrail = 1;  // times the particle's size, at the particle; narrowing to none
    Gradient colorOverTrail;   // 0 at the particle, 1 at the tail; times the particle's colour
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 1;
};

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    // Main
    float duration = 5;  // one cycle; emission ends after it unless looping
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;  // times the world's gravity (0, -9.81)
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    int maxParticles = 1000;
    // Emission
    bool emissionEnabled = true;
    float rateOverTime = 10;  // per second
    float rateOverTimeMultiplier = 1;
    std::vector<ParticleBurst> bursts;
    // Shape: particles leave along the object's up, spread over a cone of this half angle.
    float coneAngle = 25;
    // Over lifetime (0 at birth, 1 at death); empty means unchanged.
    Gradient colorOverLifetime;
    AnimationCurve sizeOverLifetime;  // multiplier
    // External forces: when on, the scene's force fields push the particles.
    bool externalForcesEnabled = false;
    float externalForcesMultiplier = 1;
    ParticleTrailModule trails;

    // The whole subtree's systems when withChildren.
    void Play(bool withChildren = true);
    // Stops emitting; live particles fade out their lives unless cleared too.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Puts count particles out at once.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's position in the world, whatever the simulation space.
    Vector3 WorldPosition(const Particle& p) const;
    // A point of the simulation space (a particle's trail) in the world.
    Vector3 ToWorld(const Vector3& simulated) const;

    void Awake() override;
    void Update() override;
    // One step of dt seconds (the frame loop's Update does it).
    void Simulate(float dt);

private:
    void Spawn();
    float Random01();
    Vector3 ExternalForce(const std::vector<ParticleSystemForceField*>& fields, const Vector3& worldPosition) const;
    void RecordTrail(Particle& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    uint32_t seed_ = 0x2545F491u;  // its own draws: particles never move the game's random sequence
};

}  // namespace engine
