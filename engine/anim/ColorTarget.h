// What colour tweens and animation clips drive: UI graphics and sprite renderers implement it.
#pragma once
#include "engine/runtime/Math.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
};

class GameObject;
// The first component of the object that takes a colour, or null.
ColorTarget* FindColorTarget(const GameObject* object);

}  // namespace engine
