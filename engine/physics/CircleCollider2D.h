// A circle collider centred on the offset.
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void CreateShapes() override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
