/*
 * Puts the bench at depth 0.9, keeping x and y.
 */
#include "jump/jumper/BenchController.h"

#include "engine/scene/Transform.h"

void BenchController::Awake() {
    engine::Vector3 p = transform()->position();
    transform()->setPosition({p.x, p.y, 0.9f});
}
