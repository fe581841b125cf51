// A named animation of a skeleton: keyed bone rotation, translation and scale (relative to the
// setup pose, linear between keys), slot attachment and colour keys, and events at given times.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Math.h"

namespace engine {

class Skeleton;
class SkeletonData;
struct EventData;

struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Animation {
public:
    enum class BoneProperty { Rotate, Translate, Scale };
    struct BoneKey {
        float time;
        float x;      // rotate: degrees added to the setup rotation; translate: added; scale: multiplies
        float y = 0;  // translate and scale only
    };
    struct BoneTimeline {
        int bone;
        BoneProperty property;
        std::vector<BoneKey> keys;  // by time
    };
    struct AttachmentKey {
        float time;
        std::string name;  // empty clears the slot
    };
    struct ColorKey {
        float time;
        Color color;
    };
    struct SlotTimeline {
        int slot;
        std::vector<AttachmentKey> attachments;
        std::vector<ColorKey> colors;
    };
    struct EventKey {
        float time;
        SkeletonEvent event;
    };

    Animation() = default;
    Animation(std::string name, const SkeletonData& data) : name_(std::move(name)), data_(&data) {}

    // Builders by name (the data given at construction resolves them); false for an unknown name.
    bool Rotate(std::string_view bone, std::vector<BoneKey> keys);
    bool Translate(std::string_view bone, std::vector<BoneKey> keys);
    bool Scale(std::string_view bone, std::vector<BoneKey> keys);
    bool Attachments(std::string_view slot, std::vector<AttachmentKey> keys);
    bool Colors(std::string_view slot, std::vector<ColorKey> keys);
    bool Fire(float time, std::string_view event);
    // Without it the duration is the last key's time.
    void setDuration(float d) { duration_ = d; }

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<BoneTimeline>& boneTimelines() const { return bones_; }
    const std::vector<SlotTimeline>& slotTimelines() const { return slots_; }
    const std::vector<EventKey>& events() const { return events_; }

    // Poses the skeleton at a time of the animation, blended over the current pose by alpha.
    void Apply(Skeleton& skeleton, float time, bool loop, float alpha, bool attachments) const;
    // Events with from < time <= to (from <= time when inclusiveFrom), in animation time.
    void CollectEvents(float from, float to, bool inclusiveFrom, std::vector<const SkeletonEvent*>& out) const;
    // Animation time for a track time.
    float LocalTime(float trackTime, bool loop) const;

private:
    void Extend(float time) { duration_ = std::max(duration_, time); }
    SlotTimeline& SlotLine(int slot);
    bool AddBoneTimeline(std::string_view bone, BoneProperty p, std::vector<BoneKey> keys);
    template <class Key>
    bool SlotKeys(std::string_view slot, std::vector<Key> keys, std::vector<Key> SlotTimeline::*line);
    std::string name_;
    const SkeletonData* data_ = nullptr;
    float duration_ = 0;
    std::vector<BoneTimeline> bones_;
    std::vector<SlotTimeline> slots_;
    std::vector<EventKey> events_;
};

}  // namespace engine
