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

class Component;
class GameObject;
// The first component of the object that takes a colour, or null.
ColorTarget* FindColorTarget(const GameObject* object);
// Lets components that keep their colour as a plain field (UI graphics, renderers of layers that do
// not know this library) take part: a provider answers a target for such a component, or null.
// The answer is used at once and never kept.
void AddColorTargetProvider(ColorTarget* (*provider)(Component*));

}  // namespace engine
