// The skin attachments of a jumper skeleton: for every helmet, suit and skis number of the skin
// assets, a copy of each dressed slot's setup drawing in that skin's colours, named as the skin
// attachments look them up ("07/b_torso", "03/a_head_female", "05/c_l_ski" in slot "ski").
#pragma once

namespace engine {
class SkeletonData;
}

namespace JumperSkinAttachments {

// Run on the skeleton data before any skeleton is made from it; slots without a setup drawing get
// nothing. Returns the number of attachments added.
int AddTo(engine::SkeletonData& data);

}  // namespace JumperSkinAttachments
