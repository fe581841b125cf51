/*
 * Builds the particle trails from a table in code and offers each one as an object template under
 * the trail path plus its id. The table gives every look one to three emitters with a kind, two
 * colours, a rate and a size; Shape turns these into particle settings, and Build puts one child
 * object per emitter under a common root. Register only stores the builders, so it has to run
 * before a trail is asked for by its path. The objects come out stopped and wait for someone to
 * play them.
 */
#include "jump/jumper/TrailEffects.h"

#include <string>

#include "core/ui/UiWidgets.h"
#include "engine/anim/Gradient.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/effects/ParticleRenderer.h"
#include "engine/scene/GameObject.h"
#include "jump/jumper/TrailsLoader.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using UiWidgets::Hex;

namespace {

// Selects the motion, the fades and the size curve in Shape; colours, rate and size come from the
// emitter itself.
enum class Kind { Sparks, Snow, Ribbons, Stars, Flames };

// One emitter of an effect.
struct Emitter {
    Kind kind;
    Color head, tail;  // colour at birth and towards death
    float rate = 40;
    float size = 0.2f;
};

struct Look {
    // Ends the template's path and the root object's name, so it has to be unique in the table and
    // match the trail id that is loaded.
    int id;
    std::vector<Emitter> emitters;
};

constexpr Color kWhite = Color::white();
constexpr Color kGold = Hex(0xffc83a);

// The first layer's colours are the ones the trail's shop tile shows (scripts/make-skins); a test
// holds the two equal.
const std::vector<Look>& Looks() {
    // Static because the builders stored by Register keep references to these entries; the list
    // must outlive them and must not be changed after it is built.
    static const std::vector<Look> looks = {
        {1, {{Kind::Sparks, Hex(0xfaceaf), Hex(0x3b6eeb), 60, 0.16f}}},
        {2, {{Kind::Snow, kWhite, Hex(0xa1eb3b), 45, 0.19f}}},
        {3, {{Kind::Ribbons, Hex(0xeb3bd5), Hex(0xc6fabb), 40, 0.11f}}},
        {4, {{Kind::Stars, Hex(0xfaafd2), Hex(0x3bebcd), 30, 0.18f}}},
        {5, {{Kind::Flames, Hex(0xffe08a), Hex(0xeb9a3b), 70, 0.18f}}},
        {6, {{Kind::Sparks, Hex(0xfaf7bb), Hex(0x673beb), 60, 0.16f}}},
        {7, {{Kind::Snow, Hex(0xe0affa), Hex(0x42eb3b), 45, 0.19f}}},
        {8, {{Kind::Ribbons, Hex(0xeb3b75), Hex(0xa2fac2), 40, 0.11f}}},
        // Elite: two or three layers, ribbons among them.
        {9, {{Kind::Flames, Hex(0xfac0bb), Hex(0x3ba9eb), 80, 0.21f}, {Kind::Ribbons, kWhite, Hex(0x3ba9eb), 18, 0.09f},
             {Kind::Sparks, kWhite, Hex(0xfac0bb), 40, 0.11f}}},
        {10, {{Kind::Ribbons, Hex(0xdceb3b), Hex(0xafbffa), 26, 0.12f}, {Kind::Stars, kWhite, Hex(0xdceb3b), 34, 0.20f}}},
        {11, {{Kind::Ribbons, Hex(0xc63beb), Hex(0xcffaa2), 30, 0.13f}, {Kind::Sparks, Hex(0xcffaa2), Hex(0xc63beb), 60, 0.13f},
              {Kind::Stars, kWhite, Hex(0xc63beb), 20, 0.16f}}},
        {12, {{Kind::Flames, Hex(0xfabbee), Hex(0x3beb92), 80, 0.21f}, {Kind::Stars, kWhite, Hex(0x3beb92), 30, 0.18f},
              {Kind::Ribbons, Hex(0x3beb92), Hex(0xfabbee), 16, 0.08f}}},
        // The VIP trail: gold sparks over a black ribbon.
        {30, {{Kind::Ribbons, Hex(0x1b1b1b), kGold, 22, 0.12f}, {Kind::Sparks, kGold, Hex(0xfff1b0), 60, 0.14f},
              {Kind::Stars, kWhite, kGold, 20, 0.16f}}},
    };
    return looks;
}

// Fields that a kind does not set keep the particle system's own defaults: Snow, Stars and Flames
// leave the trails alone, Ribbons and Stars the gravity.
void Shape(ParticleSystem& p, const Emitter& e) {
    // The tail colour with zero alpha, so that the last stretch fades out without a shift in hue.
    Color fade{e.tail.r, e.tail.g, e.tail.b, 0};
    p.rateOverTime = e.rate;
    p.startSize = e.size;
    switch (e.kind) {
        case Kind::Sparks:
            p.startLifetime = 0.7f;
            p.startSpeed = 2.2f;
            p.coneAngle = 30;
            p.gravityModifier = 0.08f;
            // Times are shares of the lifetime: at 0.7 s, the tail colour is reached after 0.35 s.
            p.colorOverLifetime = engine::Gradient({{0, e.head}, {0.5f, e.tail}, {1, fade}});
            p.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
            p.trails.enabled = true;
            p.trails.lifetime = 0.08f;
            p.trails.widthOverTrail = 0.6f;
            p.trails.colorOverTrail = engine::Gradient({{0, kWhite}, {1, {1, 1, 1, 0}}});
            break;
        case Kind::Snow:
            p.startLifetime = 1.3f;
            p.startSpeed = 0.8f;
            p.coneAngle = 60;
            // Slightly negative, so the flakes drift upwards instead of falling.
            p.gravityModifier = -0.02f;
            p.colorOverLifetime = engine::Gradient({{0, e.head}, {0.6f, e.tail}, {1, fade}});
            // Flakes grow as they fade: a size of 0.19 goes from 0.114 to 0.247.
            p.sizeOverLifetime = engine::AnimationCurve::Linear(0, 0.6f, 1, 1.3f);
            break;
        case Kind::Ribbons:
            p.startLifetime = 1.1f;
            p.startSpeed = 1.2f;
            p.coneAngle = 22;
            p.colorOverLifetime = engine::Gradient({{0, e.head}, {0.7f, e.tail}, {1, fade}});
            p.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
            p.trails.enabled = true;
            // More than five times the sparks' trail lifetime, which draws the streak out into a
            // band.
            p.trails.lifetime = 0.45f;
            p.trails.minVertexDistance = 0.06f;
            p.trails.widthOverTrail = 1.0f;
            p.trails.colorOverTrail = engine::Gradient({{0, kWhite}, {0.6f, {1, 1, 1, 0.7f}}, {1, {1, 1, 1, 0}}});
            break;
        case Kind::Stars:
            p.startLifetime = 1.0f;
            p.startSpeed = 1.0f;
            p.coneAngle = 45;
            // A star flares and shrinks away.
            p.colorOverLifetime = engine::Gradient({{0, e.head}, {0.3f, kWhite}, {0.7f, e.tail}, {1, fade}});
            p.sizeOverLifetime = engine::AnimationCurve::Linear(0, 0.3f, 1, 0);
            // The extra key makes the flare: a star of size 0.18 is born at 0.054, peaks at 0.252
            // after a quarter of its life and ends at 0.
            p.sizeOverLifetime.AddKey(0.25f, 1.4f);
            break;
        case Kind::Flames:
            p.startLifetime = 0.55f;
            p.startSpeed = 1.6f;
            p.coneAngle = 20;
            p.gravityModifier = -0.15f;  // heat rises
            p.colorOverLifetime = engine::Gradient({{0, e.head}, {0.35f, e.tail}, {1, fade}});
            p.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1.2f, 1, 0.3f);
            break;
    }
}

// The root has no emitter and only carries the placement, so moving or destroying it takes all the
// layers along.
GameObject* Build(const Look& look, engine::Transform* parent) {
    GameObject* root = GameObject::Create("UserTrail_" + std::to_string(look.id), parent);
    // Where the default trail sits: at the jumper's back, blowing out behind it.
    root->transform()->setLocalPosition({-0.3f, 0.9f, 0.05f});
    root->transform()->setLocalEulerZ(100);
    int index = 0;
    for (const Emitter& e : look.emitters) {
        GameObject* o = GameObject::Create("Particles_" + std::to_string(index), root->transform());
        auto* p = o->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        // In world space the particles stay where they were emitted and the jumper leaves them
        // behind; in local space the whole cloud would travel with it.
        p->simulationSpace = engine::SimulationSpace::World;
        p->scalingMode = engine::ParticleSystemScalingMode::Hierarchy;
        p->startColor = kWhite;
        // Well above what the table needs: the fullest emitter, Snow, has about 45 * 1.3 = 59
        // particles alive at once. A higher rate or a longer life must stay below this or emission
        // will stall.
        p->maxParticles = 200;
        Shape(*p, e);
        p->Stop(false, true);  // Awake started it before playOnAwake was cleared
        // Layers get the orders -1, -2, -3, so the order of emitters in the table also decides how
        // they are stacked.
        o->AddComponent<engine::ParticleRenderer>()->sortingOrder = -1 - index;
        ++index;
    }
    return root;
}

}  // namespace

// Gives the ids in table order: 1 to 12, then 30.
std::vector<int> TrailEffects::Ids() {
    std::vector<int> ids;
    for (const Look& look : Looks()) ids.push_back(look.id);
    return ids;
}

void TrailEffects::Register() {
    // The reference captured below is to the table's entry, not to a copy, and stays valid after
    // the loop.
    for (const Look& look : Looks())
        UiWidgets::OfferTemplate(TrailsLoader::trailOffset + std::to_string(look.id),
                                 [&look](engine::Transform* parent) { return Build(look, parent); });
}
