/*
 * Builds live bones and slots from shared data and resets or updates them as a whole. Bones and
 * slots match the data by index, and the pointers between them stay good because each object is
 * allocated separately. Shown attachments point into the data, which data_ keeps alive.
 */
#include "engine/skeleton/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // The data must not be null. A parent's index is lower than its child's, so the parent already
    // exists here.
    for (const BoneData& b : data_->bones())
        bones_.push_back(std::make_unique<Bone>(b, *this, b.parent >= 0 ? bones_[b.parent].get() : nullptr));
    for (const SlotData& s : data_->slots()) {
        slots_.push_back(std::make_unique<Slot>(s, *bones_[s.bone]));
        drawOrder_.push_back(slots_.back().get());
    }
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) const {
    for (auto& b : bones_)
        if (b->name() == name) return b.get();
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) const {
    for (auto& s : slots_)
        if (s->name() == name) return s.get();
    return nullptr;
}

const Attachment* Skeleton::GetAttachment(std::string_view slot, std::string_view name) const {
    return data_->FindAttachment(slot, name);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view name) {
    Slot* s = FindSlot(slot);
    if (!s) return false;
    if (name.empty()) {
        s->attachment = nullptr;
        return true;
    }
    // Looked up before the slot is touched, so a failure leaves the old attachment showing.
    const Attachment* a = GetAttachment(slot, name);
    if (!a) return false;
    s->attachment = a;
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) b->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    // Rebuilding the list also undoes reordering done through drawOrder().
    drawOrder_.clear();
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = *slots_[i];
        drawOrder_.push_back(&s);
        s.color = s.data().color;
        // A name with no matching attachment leaves the slot empty, without an error.
        s.attachment = s.data().attachment.empty() ? nullptr : data_->FindAttachment(int(i), s.data().attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    // Bones are stored parents first, so one pass in order is enough; another order would use last
    // frame's parent matrices.
    for (auto& b : bones_) b->UpdateWorldTransform();
}

}  // namespace engine
