/*
 * Dresses a jumper's skeleton by swapping the attachments in its slots and tinting the slots.
 * Awake builds the slot lists and finds the skeleton, the item table and the preferences; the
 * setters then turn a skin id into attachment names and set those the skeleton has. Helmets also
 * depend on gender and take eye colours from the item table. Painting the helmet part black raises
 * a flag that makes LateUpdate hold the eyes and brows black until that part gets another colour.
 */
#include "character/SkeletonAttachmentController.h"

#include "character/ItemsDataController.h"
#include "core/save/UserPreferences.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {
using SlotData = SkeletonAttachmentController::SlotData;

// The false marks a slot as not nullable: SetHelmet leaves its old attachment in place when the
// new helmet has none for it.
std::vector<SlotData> Required(std::initializer_list<const char*> names) {
    std::vector<SlotData> slots;
    for (const char* name : names) slots.push_back({name, "", false});
    return slots;
}

const char* GenderSuffix(Globals::GENDER gender) {
    return gender == Globals::GENDER::FEMALE ? "_female" : "_male";
}
}  // namespace

// The lists are assigned afresh before anything is appended, so a second call, as from the Start
// of a derived class after Awake, leaves no duplicates.
void SkeletonAttachmentController::BuildSlotLists(bool withPlainSkiSlots) {
    helmetSlots = Required({"a_head", "a_neck"});
    helmetSlots.push_back({"a_head_accesory", "", true});
    eyesSlots = Required({"r_eye_a", "l_eye_a"});
    pupilSlots = Required({"r_eye_b", "l_eye_b"});
    eyeBrows = Required({"l_eyebrow", "r_eyebrow"});
    rest = Required({"mouth"});
    footSlots = Required({"c_l_foot", "c_r_foot"});
    // The "ski" slot shows a drawing named after the left ski, so skin 5 is looked up there as
    // "05/c_l_ski".
    footSlots.push_back({"ski", "c_l_ski", false});
    if (withPlainSkiSlots) {
        footSlots.push_back({"c_l_ski", "", false});
        footSlots.push_back({"c_r_ski", "", false});
    }
    torsoSlots =
        Required({"b_torso", "b_l_upper_arm", "b_l_lower_arm", "b_l_hand", "b_r_upper_arm", "b_r_lower_arm",
                  "b_r_hand", "b_l_upper_leg", "b_l_lower_leg", "b_r_upper_leg", "b_r_lower_leg"});
    // Kept apart from footSlots so that the skis can be taken off while the boots stay on.
    skisSlots = Required({"c_l_ski", "c_r_ski"});
}

// Gets or adds the component on a jumper. The item table is created first, so that Awake of a
// newly added component can find it.
SkeletonAttachmentController* SkeletonAttachmentController::On(engine::GameObject& jumper) {
    if (!engine::FindObjectOfType<ItemsDataController>())
        engine::GameObject::Create("ItemsDataController")->AddComponent<ItemsDataController>();
    auto* dressing = jumper.GetOrAddComponent<SkeletonAttachmentController>();
    // Covers a component that woke before the table existed and therefore holds no reference to
    // it.
    if (!dressing->itemsDataController) dressing->itemsDataController = engine::FindObjectOfType<ItemsDataController>();
    return dressing;
}

void SkeletonAttachmentController::Awake() {
    BuildSlotLists(true);
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    itemsDataController = engine::FindObjectOfType<ItemsDataController>();
    userPreferences = UserPreferences::FindHolder();
}

engine::Skeleton* SkeletonAttachmentController::skeleton() const {
    // Taken at each call: the skeleton may be built after this component woke.
    engine::SkeletonAnimation* animation =
        skeletonAnimation ? skeletonAnimation.get() : GetComponent<engine::SkeletonAnimation>();
    return animation ? animation->skeleton() : nullptr;
}

bool SkeletonAttachmentController::HasSlot(const std::string& name) const {
    engine::Skeleton* s = skeleton();
    return s && s->FindSlot(name);
}

std::string SkeletonAttachmentController::SkinPrefix(int skinId) {
    // Ids up to 9 get a leading zero: 7 gives "07/" and 12 gives "12/".
    return (skinId <= 9 ? "0" : "") + std::to_string(skinId) + "/";
}

// Any stored gender other than MALE counts as female; without preferences the answer is male.
Globals::GENDER SkeletonAttachmentController::PlayerGender() const {
    return userPreferences &&
                   userPreferences->playerData.playerGender != static_cast<int>(Globals::GENDER::MALE)
               ? Globals::GENDER::FEMALE
               : Globals::GENDER::MALE;
}

// A name the skeleton does not have is skipped and the slot keeps its present drawing, so an
// unknown id changes nothing.
void SkeletonAttachmentController::SetList(const std::vector<SlotData>& slots, int skinId) {
    engine::Skeleton* s = skeleton();
    if (!s) return;
    std::string prefix = SkinPrefix(skinId);
    for (const SlotData& slot : slots) {
        std::string name = prefix + slot.Suffix();
        if (s->HasAttachment(slot.SlotName(), name)) s->SetAttachment(slot.SlotName(), name);
    }
}

// The colour goes on the slot, apart from the colour an attachment carries itself. Slots the
// skeleton lacks are passed over.
void SkeletonAttachmentController::Colour(const std::vector<SlotData>& slots, engine::Color colour) {
    engine::Skeleton* s = skeleton();
    if (!s) return;
    for (const SlotData& slot : slots)
        if (engine::Slot* found = s->FindSlot(slot.SlotName())) found->color = colour;
}

void SkeletonAttachmentController::SetAttachment(int skinId, SkinParts part) {
    switch (part) {
        case SkinParts::HELMET:
            SetHelmet(skinId);
            break;
        case SkinParts::TORSO:
            SetTorso(skinId);
            break;
        case SkinParts::FOOT:
            SetFoot(skinId);
            break;
        case SkinParts::TRAIL:
            break;
    }
}

void SkeletonAttachmentController::SetHelmet(int skinId) {
    SetHelmet(skinId, PlayerGender());
}

// Helmet names end in the gender: skin 3 for a woman asks for "03/a_head_female". The attachments
// are set before the item table is consulted, so a helmet the table does not know still changes
// the head but leaves eyes and brows as they were.
void SkeletonAttachmentController::SetHelmet(int skinId, Globals::GENDER gender) {
    genderToSet = gender;
    engine::Skeleton* s = skeleton();
    if (!s) return;
    std::string prefix = SkinPrefix(skinId);
    for (const SlotData& slot : helmetSlots) {
        std::string name = prefix + slot.Suffix() + GenderSuffix(gender);
        if (s->HasAttachment(slot.Suffix(), name))
            s->SetAttachment(slot.Suffix(), name);
        else if (slot.Nullable())
            s->SetAttachment(slot.Suffix(), "");  // no accessory of an earlier helmet stays
    }
    if (!itemsDataController) return;
    const HelmetData* helmet = itemsDataController->GetHelmetData(skinId);
    if (!helmet) return;
    Colour(eyesSlots, helmet->a_colour);
    Colour(pupilSlots, helmet->b_colour);
    std::string eyebrowPrefix =
        std::string("face_elements/") + (genderToSet == Globals::GENDER::FEMALE ? "f_" : "m_");
    // The brows follow the gender and not the skin id, for example "face_elements/f_l_eyebrow".
    for (const SlotData& slot : eyeBrows) s->SetAttachment(slot.Suffix(), eyebrowPrefix + slot.Suffix());
}

void SkeletonAttachmentController::SetSlotColour(SkinParts part, engine::Color colour) {
    switch (part) {
        case SkinParts::FOOT:
            Colour(footSlots, colour);
            break;
        case SkinParts::TORSO:
            Colour(torsoSlots, colour);
            break;
        case SkinParts::HELMET:
            // The helmet part stands for the whole head here, with eyes, brows and mouth.
            for (const auto* list : {&helmetSlots, &eyesSlots, &pupilSlots, &eyeBrows, &rest})
                Colour(*list, colour);
            // Exact black raises the flag and any other colour lowers it; painting the foot or
            // torso part does not touch it.
            overrideColours = colour == engine::Color::black();
            break;
        case SkinParts::TRAIL:
            break;
    }
}

// SetHelmet writes the helmet's own eye colours even on a silhouette, so black is put back on each
// late update while the flag is up.
void SkeletonAttachmentController::LateUpdate() {
    if (!overrideColours) return;
    for (const auto* list : {&eyesSlots, &pupilSlots, &eyeBrows}) Colour(*list, engine::Color::black());
}

void SkeletonAttachmentController::SetSkinSet(int skinId) {
    engine::Debug::Log("IN SetSkinSet(" + std::to_string(skinId) + ")");
    SetFoot(skinId);
    SetTorso(skinId);
    SetHelmet(skinId);
}

void SkeletonAttachmentController::SetCurrentPlayerSkin() {
    if (!userPreferences) return;
    // White has to come before the skins: it ends a silhouette and lowers the override flag, and
    // done after SetHelmet it would wipe out the eye colours just set.
    for (SkinParts part : {SkinParts::HELMET, SkinParts::FOOT, SkinParts::TORSO})
        SetSlotColour(part, engine::Color::white());
    const JumperData& jumper = userPreferences->playerData.jumperData;
    SetFoot(jumper.foot);
    SetTorso(jumper.torso);
    SetHelmet(jumper.head);
}

void SkeletonAttachmentController::SetJumperSkin(const JumperData& jumper) {
    if (!userPreferences) return;
    // Whitening comes first here too, so that the eye colours from SetHelmet are the last ones
    // written.
    for (SkinParts part : {SkinParts::HELMET, SkinParts::FOOT, SkinParts::TORSO})
        SetSlotColour(part, engine::Color::white());
    SetTorso(jumper.torso);
    SetFoot(jumper.foot);
    SetHelmet(jumper.head);
}

// Empties just the two plain ski slots; boots and the "ski" slot keep their drawings.
void SkeletonAttachmentController::DetachSkisAttachments() {
    engine::Skeleton* s = skeleton();
    if (!s) return;
    for (const SlotData& slot : skisSlots) s->SetAttachment(slot.SlotName(), "");
}

// The skis come back by setting the stored player's whole foot skin again, so without preferences
// they stay off.
void SkeletonAttachmentController::AttachSkisAttachments() {
    if (userPreferences) SetFoot(userPreferences->playerData.jumperData.foot);
}
