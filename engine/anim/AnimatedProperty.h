// The object properties animation clips can drive, by name. Transform, active flag and colour are
// built in; other modules add theirs (a canvas group's alpha, a canvas's enabled flag).
#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct AnimatedProperty {
    std::function<float(GameObject*)> get;
    std::function<void(GameObject*, float)> set;
    bool discrete = false;  // on/off: not blended, above 0.5 is on
};

struct AnimatedProperties {
    // Built in: localPosition.x/y/z, anchoredPosition.x/y, localScale.x/y/z, localEulerAngles.z,
    // active, color.r/g/b/a (through the object's colour target).
    static void Register(const std::string& name, AnimatedProperty property);
    static const AnimatedProperty* Find(const std::string& name);
};

}  // namespace engine
