// Dresses the jumper skeleton on its object from skin numbers: helmet (by gender), suit and skis
// attachments, the helmet's eye and pupil colours, eyebrows for the gender and tints of whole parts.
#pragma once
#include <string>
#include <vector>

#include "core/state/Globals.h"
#include "core/save/JumperData.h"
#include "core/save/UserItemsNew.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Skeleton;
class SkeletonAnimation;
}  // namespace engine
class ItemsDataController;
class UserPreferences;

class SkeletonAttachmentController : public engine::Component {
  public:
    struct SlotData {
        std::string slotName;
        std::string attachmentSuffix;  // empty: the attachment is named as the slot
        bool nullable = false;         // the slot may be left empty

        const std::string& SlotName() const { return slotName; }
        bool Nullable() const { return nullable; }
        const std::string& Suffix() const { return attachmentSuffix.empty() ? slotName : attachmentSuffix; }
    };

    // The dressing of a jumper's object, with the scene's item table (placed when the scene has none),
    // from which helmets colour the eyes and set the eyebrows.
    static SkeletonAttachmentController* On(engine::GameObject& jumper);

    void Awake() override;
    // The face stays dark over whatever this frame's animation set.
    void LateUpdate() override;

    void SetAttachment(int skinId, SkinParts part);
    // In the player's gender (male without a save record).
    void SetHelmet(int skinId);
    void SetHelmet(int skinId, Globals::GENDER gender);
    void SetTorso(int skinId) { SetList(torsoSlots, skinId); }
    void SetFoot(int skinId) { SetList(footSlots, skinId); }
    void SetSlotColour(SkinParts part, engine::Color colour);
    void SetSkinSet(int skinId);
    void SetCurrentPlayerSkin();
    // Another jumper's skins; the helmet is drawn in the player's own gender.
    void SetJumperSkin(const JumperData& jumper);
    void DetachSkisAttachments();
    void AttachSkisAttachments();

    // "7" -> "07/", "12" -> "12/".
    static std::string SkinPrefix(int skinId);

    std::vector<SlotData> helmetSlots;
    std::vector<SlotData> eyesSlots;
    std::vector<SlotData> pupilSlots;
    std::vector<SlotData> eyeBrows;
    std::vector<SlotData> rest;
    std::vector<SlotData> footSlots;
    std::vector<SlotData> torsoSlots;
    std::vector<SlotData> skisSlots;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<ItemsDataController> itemsDataController;
    engine::Ref<UserPreferences> userPreferences;
    Globals::GENDER genderToSet = Globals::GENDER::MALE;
    bool overrideColours = false;

  protected:
    // The preview of the development screen leaves out the plain ski slots.
    void BuildSlotLists(bool withPlainSkiSlots);
    bool HasSlot(const std::string& name) const;

  private:
    engine::Skeleton* skeleton() const;
    Globals::GENDER PlayerGender() const;
    void SetList(const std::vector<SlotData>& slots, int skinId);
    void Colour(const std::vector<SlotData>& slots, engine::Color colour);
};
