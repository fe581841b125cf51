// The hill object templates "Hills/<prefab>", each generated from its profile parameters.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "jump/hill/HillProfile.h"

class HillTemplates {
public:
    // Registers one template per section of "Hills/hill_profiles"; returns their prefab names.
    static std::vector<std::string> RegisterAll();
    // The hill object: in-run, take-off table with its controller, edge marker, slope, bench, crowd.
    static engine::GameObject* Build(const std::string& name, const HillProfileParameters& parameters,
                                     engine::Transform* parent = nullptr);
};
