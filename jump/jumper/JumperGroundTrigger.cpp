/*
 * Forwards trigger contacts to the JumperController found through the parents, looking it up again
 * if a contact arrives while the reference is empty.
 */
#include "jump/jumper/JumperGroundTrigger.h"

#include "engine/scene/GameObject.h"
#include "jump/jumper/JumperController.h"

void JumperGroundTrigger::Start() { jumperController = GetComponentInParent<JumperController>(); }

void JumperGroundTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!jumperController) jumperController = GetComponentInParent<JumperController>();
    if (jumperController) jumperController->OnGroundColliderEnter(other);
}
