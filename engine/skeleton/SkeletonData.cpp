/*
 * Collects the parts of a skeleton and checks each one as it is added, so that later code can use
 * indexes without checking them. The order of calls matters: a bone needs its parent, a slot its
 * bone and an attachment its slot to be present already. A rejected part is logged and leaves the
 * data unchanged. Lookups are by name, with -1 or null for no match.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/runtime/Log.h"

namespace engine {

int SkeletonData::AddBone(BoneData bone) {
    if (bone.name.empty() || FindBone(bone.name) >= 0) {
        Debug::LogError("skeleton '" + name + "': bone '" + bone.name + "' is unnamed or named twice");
        return -1;
    }
    int index = static_cast<int>(bones_.size());
    // Allows one root, which must come first. For the third bone (index 2), parents 0 and 1 pass,
    // while 2 and -1 are refused. Skeleton relies on this order to build and update in one pass.
    if (bone.parent >= index || (bone.parent < 0 && index > 0)) {
        Debug::LogError("skeleton '" + name + "': bone '" + bone.name + "' needs an earlier parent");
        return -1;
    }
    // This may move the stored bones, and each Bone keeps a reference to its BoneData, so add all
    // bones before building a Skeleton.
    bones_.push_back(std::move(bone));
    return index;
}

int SkeletonData::AddBone(std::string boneName, std::string_view parent, float x, float y, float rotation,
                          float length) {
    BoneData b;
    b.name = std::move(boneName);
    b.parent = parent.empty() ? -1 : FindBone(parent);
    // Checked here because -1 also means root: a mistyped parent on the first bone would otherwise
    // be accepted as one.
    if (!parent.empty() && b.parent < 0) {
        Debug::LogError("skeleton '" + name + "': no parent bone '" + std::string(parent) + "'");
        return -1;
    }
    b.x = x;
    b.y = y;
    b.rotation = rotation;
    b.length = length;
    return AddBone(std::move(b));
}

// The position in the list is the slot's index and its place in the setup draw order.
int SkeletonData::AddSlot(SlotData slot) {
    if (slot.name.empty() || FindSlot(slot.name) >= 0 || slot.bone < 0 || slot.bone >= int(bones_.size())) {
        Debug::LogError("skeleton '" + name + "': slot '" + slot.name + "' is unnamed, named twice or has no bone");
        return -1;
    }
    slots_.push_back(std::move(slot));
    return static_cast<int>(slots_.size()) - 1;
}

int SkeletonData::AddSlot(std::string slotName, std::string_view bone, std::string attachment, Color color) {
    SlotData s;
    s.name = std::move(slotName);
    // An unknown bone gives -1, which the other overload refuses. The attachment name is not
    // checked, since attachments can only be added once the slot exists.
    s.bone = FindBone(bone);
    s.attachment = std::move(attachment);
    s.color = color;
    return AddSlot(std::move(s));
}

bool SkeletonData::AddAttachment(std::string_view slot, Attachment attachment) {
    int s = FindSlot(slot);
    if (s < 0 || attachment.name.empty()) {
        Debug::LogError("skeleton '" + name + "': attachment '" + attachment.name + "' has no slot '" +
                        std::string(slot) + "'");
        return false;
    }
    std::string key = attachment.name;
    // Unlike the other parts, a repeated name is no error: the new attachment replaces the old one
    // in the same map node, so pointers from FindAttachment stay valid and show the new contents.
    attachments_[{s, key}] = std::move(attachment);
    return true;
}

bool SkeletonData::AddEvent(EventData event) {
    if (event.name.empty() || FindEvent(event.name)) {
        Debug::LogError("skeleton '" + name + "': event '" + event.name + "' is unnamed or named twice");
        return false;
    }
    // Held by pointer so that addresses from FindEvent survive later additions.
    events_.push_back(std::make_unique<EventData>(std::move(event)));
    return true;
}

bool SkeletonData::AddAnimation(Animation animation) {
    if (animation.name().empty() || FindAnimation(animation.name())) {
        Debug::LogError("skeleton '" + name + "': animation '" + animation.name() + "' is unnamed or named twice");
        return false;
    }
    // Track entries keep the raw Animation pointer, so the object must not move when the list
    // grows.
    animations_.push_back(std::make_unique<Animation>(std::move(animation)));
    return true;
}

int SkeletonData::FindBone(std::string_view n) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view n) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == n) return static_cast<int>(i);
    return -1;
}

const Attachment* SkeletonData::FindAttachment(int slot, std::string_view n) const {
    // The map's key owns its string, so each lookup builds a temporary one.
    auto it = attachments_.find({slot, std::string(n)});
    return it == attachments_.end() ? nullptr : &it->second;
}

const Attachment* SkeletonData::FindAttachment(std::string_view slot, std::string_view n) const {
    int s = FindSlot(slot);
    // An unknown slot and an unknown attachment both give null, so the caller cannot tell them
    // apart.
    return s < 0 ? nullptr : FindAttachment(s, n);
}

const EventData* SkeletonData::FindEvent(std::string_view n) const {
    for (auto& e : events_)
        if (e->name == n) return e.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view n) const {
    for (auto& a : animations_)
        if (a->name() == n) return a.get();
    return nullptr;
}

}  // namespace engine
