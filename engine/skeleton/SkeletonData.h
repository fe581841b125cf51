// The shared, read-only description of a 2D skeleton: bones in a tree, slots in draw order,
// attachments by (slot, name), events and animations. Built in code or read by SkeletonJson.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/skeleton/Animation.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;  // along the bone's x axis; gives the ragdoll its limbs
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachment;  // shown in the setup pose; empty for none
};

// A sprite region (or, with polygon points, a filled outline) placed in its bone's space.
struct Attachment {
    std::string name;
    std::string region;  // sprite name for the renderer; empty draws the shape in its colour
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 1, height = 1;
    Color color;
    std::vector<Vector2> polygon;  // in the attachment's own space; empty for the width x height quad
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData {
public:
    std::string name;

    // Each returns the new index, or -1 (with a log line) for a duplicate name or a bad reference.
    int AddBone(BoneData bone);
    int AddBone(std::string name, std::string_view parent, float x = 0, float y = 0, float rotation = 0,
                float length = 0);
    int AddSlot(SlotData slot);
    int AddSlot(std::string name, std::string_view bone, std::string attachment = {}, Color color = {});
    bool AddAttachment(std::string_view slot, Attachment attachment);
    bool AddEvent(EventData event);
    // Animations refer to bones, slots and events by index; Animation's builders take names.
    bool AddAnimation(Animation animation);

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Attachment* FindAttachment(int slot, std::string_view name) const;
    const Attachment* FindAttachment(std::string_view slot, std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    const std::vector<std::unique_ptr<Animation>>& animations() const { return animations_; }

private:
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::map<std::pair<int, std::string>, Attachment> attachments_;
    std::vector<std::unique_ptr<EventData>> events_;
    std::vector<std::unique_ptr<Animation>> animations_;
};

}  // namespace engine
