// A rectangle collider centred on the offset.
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    // Both sides must be positive; a flat box gets no shape (and a log line).
    void setSize(Vector2 size);

protected:
    void CreateShapes() override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
