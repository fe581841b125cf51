/*
 * Carries the news of a purchase to the preview jumpers through one shared event. Rise invokes it;
 * each component adds its handler in OnEnable and takes it out in OnDisable or OnDestroy.
 */
#include "character/PlayerDevelopementAnimationsController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/jumper/JumperSkeletonAnimationsController.h"

namespace {
// A type of its own, so that a look-up by type cannot mix this event up with another bool event.
struct PurchaseEvent {
    engine::Event<bool> event;
};
}  // namespace

engine::Event<bool>& PlayerDevelopementAnimationsController::OnEquipementPartPurched() {
    return engine::Services::Get<PurchaseEvent>().event;
}

void PlayerDevelopementAnimationsController::Rise(bool isEpic) { OnEquipementPartPurched().Invoke(isEpic); }

engine::Event<bool>::Id PlayerDevelopementAnimationsController::Register(Handler onEquipementAction) {
    return OnEquipementPartPurched().Add(std::move(onEquipementAction));
}

void PlayerDevelopementAnimationsController::Unregister(engine::Event<bool>::Id subscription) {
    OnEquipementPartPurched().Remove(subscription);
}

void PlayerDevelopementAnimationsController::OnEnable() {
    // An id of 0 means not subscribed. Without this check a repeated enable would add a second
    // handler and lose the first id.
    if (subscription_) return;
    // The handler holds a weak handle: a preview that is gone is never called, however it went.
    engine::Ref<PlayerDevelopementAnimationsController> self = this;
    subscription_ = Register([self](bool isEpic) {
        if (self) self->OnEquipementPurchedAnimation(isEpic);
    });
}

void PlayerDevelopementAnimationsController::OnDisable() {
    if (subscription_) Unregister(subscription_);
    subscription_ = 0;
    // Back to idle, so a cheer cut off halfway is not what the preview shows when enabled again.
    if (auto* player = GetComponent<JumperSkeletonAnimationsController>()) player->PlayAnimation(idleAnimation, true);
}

void PlayerDevelopementAnimationsController::OnDestroy() {
    if (subscription_) Unregister(subscription_);
    subscription_ = 0;
}

void PlayerDevelopementAnimationsController::OnEquipementPurchedAnimation(bool isEpic) {
    auto* player = GetComponent<JumperSkeletonAnimationsController>();
    if (!player) return;
    player->PlayAnimation(isEpic ? epicPartPurchedAnimation : normalPartPurchedAnimation, false);
    // Queued behind the cheer; a second PlayAnimation would replace it at once.
    player->AddAnimation(idleAnimation, true);
}
