// A slot of a running skeleton: the attachment it shows now and its colour.
#pragma once
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Bone;

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(data), bone_(bone) {}
    const SlotData& data() const { return data_; }
    const std::string& name() const { return data_.name; }
    Bone& bone() const { return bone_; }

    Color color;
    const Attachment* attachment = nullptr;

private:
    const SlotData& data_;
    Bone& bone_;
};

}  // namespace engine
