// A running skeleton made from shared SkeletonData: its bones, slots and draw order, found by name.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }
    // Back to front.
    std::vector<Slot*>& drawOrder() { return drawOrder_; }
    const std::vector<Slot*>& drawOrder() const { return drawOrder_; }
    Bone* rootBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }

    // Null for unknown names.
    Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name) const;
    const Attachment* GetAttachment(std::string_view slot, std::string_view name) const;
    bool HasAttachment(std::string_view slot, std::string_view name) const { return GetAttachment(slot, name); }
    // An empty name clears the slot; false (nothing changes) for an unknown slot or attachment.
    bool SetAttachment(std::string_view slot, std::string_view name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // Tint of the whole skeleton, over the slot colours.
    Color color;
    // The root frame inside the skeleton's space.
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Slot*> drawOrder_;
};

}  // namespace engine
