/*
 * Simulates particles on the CPU. Play starts emission, and each Update runs Simulate, which ages
 * and moves the living, removes the dead, then spawns new ones from bursts and the emission rate.
 * Two flags drive it: emitting_ allows births over time, while playing_ keeps the simulation
 * stepping until the last particle has died. That is why Stop without clearing lets existing
 * particles finish.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystemForceField.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ParticleSystem::Awake() {
    // Only this system starts; one on a child object follows its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren && gameObject()) {
        for (auto* s : gameObject()->GetComponentsInChildren<ParticleSystem>()) s->Play(false);
        return;
    }
    // Only a system that was stopped or fading out restarts its cycle; calling Play while it emits
    // does not fire its bursts again.
    if (!playing_ || !emitting_) {
        cycleTime_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren && gameObject()) {
        for (auto* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) s->Stop(false, clear);
        return;
    }
    emitting_ = false;
    if (clear) particles_.clear();
    // Comes after the clear, so a cleared system stops playing at once instead of at the next
    // step.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren && gameObject()) {
        for (auto* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) s->Clear(false);
        return;
    }
    particles_.clear();
}

// A 32-bit xorshift generator; its state must never be zero, or it would return zero forever. The
// top 24 bits fit a float exactly, so the result is at least 0 and below 1.
float ParticleSystem::Random01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
    // At the cap a birth is dropped, not postponed.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // The spread is flat, in the XY plane: a coneAngle of 25 gives -25 to 25 degrees around up.
    float angle = (Random01() * 2 - 1) * coneAngle * Mathf::Deg2Rad;
    Vector3 dir{-std::sin(angle), std::cos(angle), 0};
    // World particles take the object's place and direction at birth and stay behind when it
    // moves; local ones start at the origin and follow it.
    if (simulationSpace == SimulationSpace::World && gameObject()) {
        p.position = transform()->position();
        dir = transform()->TransformDirection(dir);
    }
    float scale = 1;
    if (scalingMode == ParticleSystemScalingMode::Hierarchy && gameObject()) scale = std::abs(transform()->lossyScale().y);
    p.velocity = dir * (startSpeed * scale);
    // The floor keeps Simulate from dividing by a zero lifetime.
    p.lifetime = std::max(0.001f, startLifetime);
    p.startSize = p.size = startSize * scale;
    p.startColor = p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    // Lets a stopped system simulate these particles without turning on its regular emission.
    if (count > 0) playing_ = true;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const { return ToWorld(p.position); }

Vector3 ParticleSystem::ToWorld(const Vector3& simulated) const {
    if (simulationSpace == SimulationSpace::World || !gameObject()) return simulated;
    return transform()->TransformPoint(simulated);
}

Vector3 ParticleSystem::ExternalForce(const std::vector<ParticleSystemForceField*>& fields, const Vector3& worldPosition) const {
    Vector3 force{0, 0, 0};
    for (const ParticleSystemForceField* field : fields)
        if (field->enabled()) force += field->ForceAt(worldPosition);
    return force * externalForcesMultiplier;
}

void ParticleSystem::RecordTrail(Particle& p) const {
    // Points older than the trail's time fall off the tail.
    while (p.trailCount > 0 && p.age - p.trail[static_cast<size_t>(p.trailCount - 1)].age > trails.lifetime) --p.trailCount;
    if (p.trailCount > 0 && Vector3::Distance(p.trail[0].position, p.position) < trails.minVertexDistance) return;
    // A full trail of 8 keeps its newest 7 points and loses the oldest. The shift runs from the
    // tail forward so no point is overwritten before it is copied.
    int keep = std::min(p.trailCount, Particle::kTrailPoints - 1);
    for (int i = keep; i > 0; --i) p.trail[static_cast<size_t>(i)] = p.trail[static_cast<size_t>(i - 1)];
    p.trail[0] = {p.position, p.age};
    p.trailCount = keep + 1;
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt <= 0) return;
    // Age and move the living first, so the newly born start at their origin.
    Vector3 gravity{0, -9.81f * gravityModifier, 0};
    bool local = simulationSpace == SimulationSpace::Local && gameObject();
    // Gravity is a world direction, so local velocities need it turned into the object's space to
    // fall downwards under rotation.
    if (local) gravity = transform()->InverseTransformDirection(gravity);
    std::vector<ParticleSystemForceField*> fields;
    if (externalForcesEnabled && gameObject()) fields = FindObjectsOfType<ParticleSystemForceField>();
    bool forces = !fields.empty();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        if (forces) {
            Vector3 push = ExternalForce(fields, WorldPosition(p));
            // Fields answer in world space, so the push is turned the same way as gravity.
            p.velocity += (local ? transform()->InverseTransformDirection(push) : push) * dt;
        }
        p.position += p.velocity * dt;
        if (trails.enabled) RecordTrail(p);
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = p.startSize * (sizeOverLifetime.keys().empty() ? 1 : sizeOverLifetime.Evaluate(life));
        Color k = colorOverLifetime.keys().empty() ? Color::white() : colorOverLifetime.Evaluate(life);
        p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_ && emissionEnabled) {
        float before = cycleTime_;
        cycleTime_ += dt;
        for (const ParticleBurst& b : bursts)
            if (b.time >= before && b.time < cycleTime_) Emit(b.count);
        // Fractions of a particle carry over between steps. At 10 per second and dt 0.016 each
        // step adds 0.16; the seventh reaches 1.12, spawns one and keeps 0.12. The small addition
        // below catches sums that rounding left just short of a whole.
        emitDebt_ += std::max(0.0f, rateOverTime * rateOverTimeMultiplier) * dt;
        int whole = static_cast<int>(emitDebt_ + 1e-4f);
        emitDebt_ -= whole;
        for (int i = 0; i < whole; ++i) Spawn();
        if (cycleTime_ >= duration) {
            if (looping) cycleTime_ -= duration;
            else emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace engine
