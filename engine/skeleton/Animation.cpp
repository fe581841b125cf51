/*
 * Builds an animation from keys whose bone, slot and event names are resolved against the skeleton
 * data, then poses a skeleton by sampling them. The builders sort keys by time, refuse empty lists
 * and stretch the duration to the last key; sampling depends on that order. Apply maps track time
 * into the animation and blends bones and colours toward the sampled values, while events are
 * picked out separately by CollectEvents.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {
// Stable, so keys with equal times keep the order they were given in.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Index of the last key at or before t (0 before the first).
template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float t) {
    // With keys at 0, 1, 1 and 2, time 1 gives index 2: the later of two equal keys wins, which
    // makes a sudden step possible.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}
}  // namespace

bool Animation::AddBoneTimeline(std::string_view bone, BoneProperty p, std::vector<BoneKey> keys) {
    int index = data_ ? data_->FindBone(bone) : -1;
    if (index < 0 || keys.empty()) {
        Debug::LogError("animation '" + name_ + "': no bone '" + std::string(bone) + "' or no keys");
        return false;
    }
    SortByTime(keys);
    Extend(keys.back().time);
    // Appended, not merged: a second line for the same bone and property is applied after the
    // first, and at alpha 1 overrides it.
    bones_.push_back({index, p, std::move(keys)});
    return true;
}

bool Animation::Rotate(std::string_view bone, std::vector<BoneKey> keys) {
    return AddBoneTimeline(bone, BoneProperty::Rotate, std::move(keys));
}
bool Animation::Translate(std::string_view bone, std::vector<BoneKey> keys) {
    return AddBoneTimeline(bone, BoneProperty::Translate, std::move(keys));
}
bool Animation::Scale(std::string_view bone, std::vector<BoneKey> keys) {
    return AddBoneTimeline(bone, BoneProperty::Scale, std::move(keys));
}

// The reference points into slots_ and holds only until another slot line is added.
Animation::SlotTimeline& Animation::SlotLine(int slot) {
    for (auto& s : slots_)
        if (s.slot == slot) return s;
    slots_.push_back({slot, {}, {}});
    return slots_.back();
}

template <class Key>
bool Animation::SlotKeys(std::string_view slot, std::vector<Key> keys, std::vector<Key> SlotTimeline::*line) {
    int index = data_ ? data_->FindSlot(slot) : -1;
    if (index < 0 || keys.empty()) {
        Debug::LogError("animation '" + name_ + "': no slot '" + std::string(slot) + "' or no keys");
        return false;
    }
    SortByTime(keys);
    Extend(keys.back().time);
    // Unlike bone lines, keys given again for the same slot and kind replace the earlier ones.
    SlotLine(index).*line = std::move(keys);
    return true;
}

bool Animation::Attachments(std::string_view slot, std::vector<AttachmentKey> keys) {
    return SlotKeys(slot, std::move(keys), &SlotTimeline::attachments);
}

bool Animation::Colors(std::string_view slot, std::vector<ColorKey> keys) {
    return SlotKeys(slot, std::move(keys), &SlotTimeline::colors);
}

bool Animation::Fire(float time, std::string_view event) {
    const EventData* e = data_ ? data_->FindEvent(event) : nullptr;
    if (!e) {
        Debug::LogError("animation '" + name_ + "': no event '" + std::string(event) + "'");
        return false;
    }
    // The event's values are copied now, so later changes to its data do not reach this key.
    events_.push_back({time, {e, time, e->intValue, e->floatValue, e->stringValue}});
    SortByTime(events_);
    Extend(time);
    return true;
}

float Animation::LocalTime(float trackTime, bool loop) const {
    // Also keeps fmod from dividing by zero. With duration 2, track time 5 gives 1 when looping
    // and 2 when not; -0.5 looping gives 1.5.
    if (duration_ <= 0) return 0;
    if (!loop) return std::min(trackTime, duration_);
    float t = std::fmod(trackTime, duration_);
    return t < 0 ? t + duration_ : t;
}

void Animation::Apply(Skeleton& skeleton, float trackTime, bool loop, float alpha, bool attachments) const {
    float t = LocalTime(trackTime, loop);
    auto& bones = skeleton.bones();
    for (const BoneTimeline& line : bones_) {
        // Indices come from the data given at construction; a skeleton with fewer bones skips the
        // lines it has no bone for.
        if (line.bone >= int(bones.size())) continue;
        const auto& k = line.keys;
        size_t i = KeyAt(k, t);
        float vx = k[i].x, vy = k[i].y;
        // Outside the keyed range the nearest end key holds. Inside it the next key is strictly
        // later than t, so the division below cannot be by zero.
        if (i + 1 < k.size() && t > k[i].time) {
            float f = (t - k[i].time) / (k[i + 1].time - k[i].time);
            vx += (k[i + 1].x - vx) * f;
            vy += (k[i + 1].y - vy) * f;
        }
        Bone& b = *bones[line.bone];
        const BoneData& setup = b.data();
        switch (line.property) {
            case BoneProperty::Rotate:
                // With setup 10, key value 30, current 0 and alpha 0.5 the result is 20. Angles
                // blend as plain numbers, not by the shorter way round.
                b.rotation += (setup.rotation + vx - b.rotation) * alpha;
                break;
            case BoneProperty::Translate:
                b.x += (setup.x + vx - b.x) * alpha;
                b.y += (setup.y + vy - b.y) * alpha;
                break;
            case BoneProperty::Scale:
                b.scaleX += (setup.scaleX * vx - b.scaleX) * alpha;
                b.scaleY += (setup.scaleY * vy - b.scaleY) * alpha;
                break;
        }
    }
    auto& slots = skeleton.slots();
    for (const SlotTimeline& line : slots_) {
        if (line.slot >= int(slots.size())) continue;
        Slot& s = *slots[line.slot];
        // Attachments switch at their key and ignore alpha. Before the first key the slot keeps
        // what it has.
        if (attachments && !line.attachments.empty() && t >= line.attachments.front().time) {
            const std::string& n = line.attachments[KeyAt(line.attachments, t)].name;
            s.attachment = n.empty() ? nullptr : skeleton.data().FindAttachment(line.slot, n);
        }
        if (!line.colors.empty()) {
            const auto& k = line.colors;
            size_t i = KeyAt(k, t);
            Color c = k[i].color;
            if (i + 1 < k.size() && t > k[i].time)
                c = Color::Lerp(c, k[i + 1].color, (t - k[i].time) / (k[i + 1].time - k[i].time));
            // Key colours are absolute, not relative to the setup pose as bone keys are.
            s.color = Color::Lerp(s.color, c, alpha);
        }
    }
}

// Leaving out from keeps back-to-back windows from reporting an event twice; inclusiveFrom lets a
// first window catch one at its very start. A window that wraps round a loop needs two calls, as
// from > to matches nothing. The pointers refer into events_ and do not outlast a later Fire.
void Animation::CollectEvents(float from, float to, bool inclusiveFrom, std::vector<const SkeletonEvent*>& out) const {
    for (const EventKey& k : events_)
        if ((inclusiveFrom ? k.time >= from : k.time > from) && k.time <= to) out.push_back(&k.event);
}

}  // namespace engine
