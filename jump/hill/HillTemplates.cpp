/*
 * Turns each named section of the profile resource into a template, and each template into a hill
 * object on demand. RegisterAll only reads parameters and stores a builder; the geometry is
 * generated when Build runs, once per hill made. Build then spreads the profile over child
 * objects: ground colliders, take-off zone, edge marker, slope, bench and crowd. The controller
 * and the view come last because they rely on those children.
 */
#include "jump/hill/HillTemplates.h"

#include <algorithm>

#include "engine/io/IniFile.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/scene/Engine.h"
#include "jump/jumper/BenchController.h"
#include "jump/hill/HillView.h"
#include "jump/hill/JumpLayers.h"
#include "jump/hill/SkiHillController.h"

using engine::GameObject;

namespace {
GameObject* Child(const char* name, GameObject* parent, engine::Vector2 position = {}) {
    GameObject* child = GameObject::Create(name, parent->transform());
    child->transform()->setLocalPosition({position.x, position.y, 0});
    return child;
}

// Ground the jumper rides on: a chain laid right to left, so its solid side faces up.
void AddGround(GameObject* object, int layer, std::vector<engine::Vector2> leftToRight) {
    // The layer tells in-run from landing slope, as both get the same kind of collider.
    object->layer = layer;
    std::reverse(leftToRight.begin(), leftToRight.end());
    object->AddComponent<engine::EdgeCollider2D>()->SetPoints(std::move(leftToRight));
}
}  // namespace

std::vector<std::string> HillTemplates::RegisterAll() {
    std::vector<std::string> names;
    engine::IniFile profiles = engine::IniFile::FromResource("Hills/hill_profiles");
    for (const std::string& prefab : profiles.Sections()) {
        if (prefab.empty()) continue;
        HillProfileParameters p;
        // The fallback is the struct's own default, so a section without this key gets K 120. For
        // the fields that default to 0, a missing key leaves 0, which Generate replaces with the
        // size class's value.
        p.constructionPoint = profiles.GetInt(prefab, "constructionPoint", p.constructionPoint);
        p.hillSize = profiles.GetInt(prefab, "hillSize", p.hillSize);
        p.inrunAngle = profiles.GetFloat(prefab, "inrunAngle", p.inrunAngle);
        p.tableAngle = profiles.GetFloat(prefab, "tableAngle", p.tableAngle);
        // A template may set its own profile values; left out, they come from its size class.
        p.steepestAngle = profiles.GetFloat(prefab, "steepestAngle", p.steepestAngle);
        p.kPointAngle = profiles.GetFloat(prefab, "kPointAngle", p.kPointAngle);
        p.knollEnd = profiles.GetFloat(prefab, "knollEnd", p.knollEnd);
        p.steepEnd = profiles.GetFloat(prefab, "steepEnd", p.steepEnd);
        p.inrunLength = profiles.GetFloat(prefab, "inrunLength", p.inrunLength);
        p.edgeHeight = profiles.GetFloat(prefab, "edgeHeight", p.edgeHeight);
        // The builder runs after this loop has moved on, so it holds its own copies of the name
        // and parameters. The path must match the one HillPreview puts together.
        engine::Engine::RegisterTemplate("Hills/" + prefab,
                                         [prefab, p](engine::Transform* parent) { return Build(prefab, p, parent); });
        names.push_back(prefab);
    }
    return names;
}

GameObject* HillTemplates::Build(const std::string& name, const HillProfileParameters& parameters,
                                 engine::Transform* parent) {
    HillProfile profile = HillProfile::Generate(parameters);
    // Done before the layer numbers are used for the colliders below.
    JumpLayers::Register();
    GameObject* hill = GameObject::Create(name, parent);
    AddGround(Child("Inrun", hill), JumpLayers::inrun, profile.inrun);
    GameObject* table = Child("TakeOffTable", hill);
    // These points are the timing zone, whose width follows from the take-off speed, and not the
    // table's own surface in profile.table.
    table->AddComponent<TakeOffTable>()->points = profile.takeOffZone;
    Child("SkiHillEnd", hill, profile.edge)->AddComponent<SkiHillEnd>();
    GameObject* slope = Child("Slope", hill);
    // The slope component gets the outline with its closing point below, while the collider gets
    // the open surface, so the jumper has no ground along the closing edges.
    slope->AddComponent<Slope>()->points = profile.slopeOutline;
    AddGround(slope, JumpLayers::slope, profile.slopeSurface);
    Child("Bench", hill, profile.bench)->AddComponent<BenchController>()->benchAngle = profile.benchAngle;
    Child("Crowd", hill, profile.crowd);
    // Last, so it finds the edge and the slope of its own hill when it wakes.
    table->AddComponent<SkiHillController>();
    // Attach looks for the controller among the hill's children to place the distance marks; run
    // earlier, it would find none and draw no K, HS or metre boards.
    HillView::Attach(hill, profile, parameters);
    return hill;
}
