/*
 * Checks how a jumper's skeleton is dressed and coloured: suit, skis and helmet by number,
 * eyebrows by gender, and eye colours from the item table. The fixture builds a skeleton with a
 * chosen set of drawings, and optionally an item table and a save record, because the controller
 * behaves differently without them. Each test calls the controller and then reads the drawing name
 * or colour of single slots. State carries over from call to call, so later checks in a test
 * depend on the earlier ones.
 */
#include "CharacterFixture.h"
#include "character/ItemsDataController.h"
#include "character/PlayerDevelopementSkeletonAttachmentController.h"
#include "character/SkeletonAttachmentController.h"
#include "core/save/UserPreferences.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using engine::Color;
const Color kRed{1, 0, 0, 1};

// The order matters: JumperSkeleton takes the eleven suit slots by index, from b_torso at 15 to
// b_r_lower_leg at 25. A slot inserted before them shifts that range.
const char* kSlots[] = {
    "a_head",        "a_neck",        "a_head_accesory", "r_eye_a",  "l_eye_a",       "r_eye_b",
    "l_eye_b",       "l_eyebrow",     "r_eyebrow",       "mouth",    "c_l_foot",      "c_r_foot",
    "ski",           "c_l_ski",       "c_r_ski",         "b_torso",  "b_l_upper_arm", "b_l_lower_arm",
    "b_l_hand",      "b_r_upper_arm", "b_r_lower_arm",   "b_r_hand", "b_l_upper_leg", "b_l_lower_leg",
    "b_r_upper_leg", "b_r_lower_leg"};

// A jumper skeleton with suits and skis 1, 5, 7 and 12, helmet 1 (all slots, both genders), helmet 3
// without accessory, helmet 5 with a head only, and both eyebrow sets; "r_eye_b" is left out.
std::shared_ptr<engine::SkeletonData> JumperSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddBone("root", "");
    // The slots are added without a setup drawing, so each one reads as empty until the controller
    // dresses it.
    for (const char* slot : kSlots)
        if (std::string(slot) != "r_eye_b") data->AddSlot(slot, "root");
    // Only the name is filled in, since the tests compare names and never draw.
    auto add = [&](const std::string& slot, const std::string& name) {
        engine::Attachment a;
        a.name = name;
        data->AddAttachment(slot, a);
    };
    for (const char* prefix : {"01/", "05/", "07/", "12/"}) {
        for (int i = 15; i < 26; ++i) add(kSlots[i], prefix + std::string(kSlots[i]));
        for (const char* part : {"c_l_foot", "c_r_foot", "c_l_ski", "c_r_ski"})
            add(part, prefix + std::string(part));
        // The ski slot gets a drawing named after c_l_ski, so both slots can show the same name.
        add("ski", prefix + std::string("c_l_ski"));
    }
    for (const char* gender : {"_male", "_female"}) {
        for (const char* part : {"a_head", "a_neck", "a_head_accesory"})
            add(part, "01/" + std::string(part) + gender);
        for (const char* part : {"a_head", "a_neck"}) add(part, "03/" + std::string(part) + gender);
        // Helmet 5 has neither neck nor accessory, which lets the tests compare how a missing
        // drawing is treated in each of the two slots.
        add("a_head", std::string("05/a_head") + gender);
    }
    for (const char* g : {"m_", "f_"})
        for (const char* side : {"l_eyebrow", "r_eyebrow"})
            add(side, "face_elements/" + std::string(g) + side);
    // Colours one eye slot and the mouth red from time 0. The eye tests whether a fixed colour
    // wins over the animation, and the mouth tests that the animation still runs.
    engine::Animation blink("blink", *data);
    blink.Colors("l_eye_a", {{0, kRed}});
    blink.Colors("mouth", {{0, kRed}});
    blink.setDuration(1);
    data->AddAnimation(std::move(blink));
    return data;
}

class SkeletonAttachmentControllerTest : public CharacterTest {
  protected:
    // The catalogue is written in the constructor, so it is in place before a test creates the
    // item table. Section numbers and ids differ: helmet_2 has id 3.
    SkeletonAttachmentControllerTest() {
        Write("Skins/Helmets",
              "[helmet_1]\nid=1\na_colour=#FF0000\nb_colour=#00FF00\n[helmet_2]\nid=3\na_colour=#0000FF\n"
              "[helmet_lord]\nid=5\na_colour=#808080\nb_colour=#101010\n");
    }

    // The skeleton is initialised before the controller is added, so the controller finds it
    // ready. The type parameter lets the same set-up serve the preview controller.
    template <class Controller = SkeletonAttachmentController>
    Controller* Jumper() {
        engine::GameObject* go = engine::GameObject::Create("Jumper");
        animation = go->AddComponent<engine::SkeletonAnimation>();
        animation->Initialize(JumperSkeleton());
        return go->AddComponent<Controller>();
    }
    // Left to each test, because a missing table is a case of its own.
    void WithItemTable() { engine::GameObject::Create("Items")->AddComponent<ItemsDataController>(); }
    // Puts the gender and the three skin numbers into a save record, from which
    // SetCurrentPlayerSkin dresses the jumper.
    UserPreferences* WithPlayer(Globals::GENDER gender, int head, int torso, int foot) {
        auto* holder = engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
        holder->playerData.playerGender = static_cast<int>(gender);
        holder->playerData.jumperData.head = head;
        holder->playerData.jumperData.torso = torso;
        holder->playerData.jumperData.foot = foot;
        return holder;
    }
    engine::Skeleton& skeleton() { return *animation->skeleton(); }
    // Gives an empty string for a slot without a drawing. The slot itself must exist, as the
    // result of FindSlot is used directly.
    std::string Shown(const char* slot) {
        const engine::Attachment* a = skeleton().FindSlot(slot)->attachment;
        return a ? a->name : "";
    }
    Color ColourOf(const char* slot) { return skeleton().FindSlot(slot)->color; }

    // Set by Jumper, which therefore has to run before a helper reads the skeleton; a further call
    // would point it to the newer jumper.
    engine::Ref<engine::SkeletonAnimation> animation;
};

TEST_F(SkeletonAttachmentControllerTest, SuitAndSkisNamesCarryTheLeadingZero) {
    SkeletonAttachmentController* jumper = Jumper();
    // The number 7 is padded to two digits, giving "07/b_torso".
    jumper->SetAttachment(7, SkinParts::TORSO);
    EXPECT_EQ(Shown("b_torso"), "07/b_torso");
    EXPECT_EQ(Shown("b_r_lower_leg"), "07/b_r_lower_leg");
    // SetTorso has the same effect as SetAttachment with TORSO; 12 needs no padding.
    jumper->SetTorso(12);
    EXPECT_EQ(Shown("b_l_upper_arm"), "12/b_l_upper_arm");
    jumper->SetAttachment(5, SkinParts::FOOT);
    for (const char* slot : {"c_l_foot", "c_r_foot", "ski", "c_l_ski"})
        EXPECT_EQ(Shown(slot).substr(0, 3), "05/") << slot;
    EXPECT_EQ(Shown("ski"), "05/c_l_ski");
    EXPECT_EQ(Shown("c_r_ski"), "05/c_r_ski");
    // A number without attachments leaves every slot as it was; a trail changes nothing.
    jumper->SetTorso(8);
    jumper->SetAttachment(1, SkinParts::TRAIL);
    EXPECT_EQ(Shown("b_torso"), "12/b_torso");
    // Three digits are kept whole: the padding sets a minimum width and does not cut.
    EXPECT_EQ(SkeletonAttachmentController::SkinPrefix(105), "105/");
}

TEST_F(SkeletonAttachmentControllerTest, DevelopmentPreviewDressesOnlyTheFirstSkiSlot) {
    auto* preview = Jumper<PlayerDevelopementSkeletonAttachmentController>();
    engine.RunFrame(1.0 / 60);
    // The same call on the base controller would also fill c_l_ski and c_r_ski; here both must
    // stay empty while the feet and the ski slot are dressed.
    preview->SetFoot(5);
    EXPECT_EQ(Shown("ski"), "05/c_l_ski");
    EXPECT_EQ(Shown("c_r_foot"), "05/c_r_foot");
    EXPECT_EQ(Shown("c_l_ski"), "");
    EXPECT_EQ(Shown("c_r_ski"), "");
}

TEST_F(SkeletonAttachmentControllerTest, HelmetByGenderEmptiesOnlyTheOptionalSlot) {
    WithItemTable();
    SkeletonAttachmentController* jumper = Jumper();
    // Helmet 1 has an accessory, so the slot is filled before helmet 3, which has none, is put on.
    jumper->SetHelmet(1, Globals::GENDER::MALE);
    EXPECT_EQ(Shown("a_head_accesory"), "01/a_head_accesory_male");
    EXPECT_EQ(Shown("l_eyebrow"), "face_elements/m_l_eyebrow");

    jumper->SetHelmet(3, Globals::GENDER::FEMALE);
    EXPECT_EQ(Shown("a_head"), "03/a_head_female");
    EXPECT_EQ(Shown("a_neck"), "03/a_neck_female");
    EXPECT_EQ(Shown("a_head_accesory"), "");  // no accessory of the earlier helmet remains
    EXPECT_EQ(Shown("l_eyebrow"), "face_elements/f_l_eyebrow");
    EXPECT_EQ(Shown("r_eyebrow"), "face_elements/f_r_eyebrow");
    EXPECT_EQ(jumper->genderToSet, Globals::GENDER::FEMALE);

    // Helmet 5 (the VIP one of the table) has no neck drawing: the neck keeps helmet 3's.
    jumper->SetHelmet(5, Globals::GENDER::FEMALE);
    EXPECT_EQ(Shown("a_head"), "05/a_head_female");
    EXPECT_EQ(Shown("a_neck"), "03/a_neck_female");
}

TEST_F(SkeletonAttachmentControllerTest, EyeColoursComeFromTheHelmetsItemData) {
    WithItemTable();
    SkeletonAttachmentController* jumper = Jumper();
    jumper->SetHelmet(1, Globals::GENDER::MALE);
    // Both "_a" eye slots take the record's a_colour and the "_b" slot its b_colour, so helmet 1
    // gives red and green.
    EXPECT_EQ(ColourOf("r_eye_a"), kRed);
    EXPECT_EQ(ColourOf("l_eye_a"), kRed);
    EXPECT_EQ(ColourOf("l_eye_b"), (Color{0, 1, 0, 1}));
    // Helmet 3 gives no pupil colour: white, the key's default. The missing "r_eye_b" slot is passed over.
    jumper->SetHelmet(3, Globals::GENDER::MALE);
    EXPECT_EQ(ColourOf("l_eye_a"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(ColourOf("l_eye_b"), Color::white());
    // A helmet the table does not know changes the drawing but not the face.
    jumper->SetHelmet(5, Globals::GENDER::FEMALE);
    // Id 7 has no helmet record, so the eyebrows stay female although the call passes MALE. The
    // "_b" slot keeps the 0x10 channels of helmet 5, which are 16 / 255.
    jumper->SetHelmet(7, Globals::GENDER::MALE);
    EXPECT_EQ(Shown("l_eyebrow"), "face_elements/f_l_eyebrow");
    EXPECT_EQ(ColourOf("l_eye_b"), (Color{16 / 255.0f, 16 / 255.0f, 16 / 255.0f, 1}));
}

TEST_F(SkeletonAttachmentControllerTest, WithoutItemTableHelmetsChangeButNotTheFace) {
    SkeletonAttachmentController* jumper = Jumper();
    jumper->SetHelmet(1, Globals::GENDER::FEMALE);
    EXPECT_EQ(Shown("a_head"), "01/a_head_female");
    // Eyebrows are part of the face step, which needs the helmet's record, so they stay empty
    // although the skeleton has drawings for them.
    EXPECT_EQ(Shown("l_eyebrow"), "");
    EXPECT_EQ(ColourOf("l_eye_a"), Color::white());
}

TEST_F(SkeletonAttachmentControllerTest, BlackFaceHoldsOverTheAnimationUntilAnotherColour) {
    WithItemTable();
    SkeletonAttachmentController* jumper = Jumper();
    // From here on the animation writes red to l_eye_a in each frame, so black can only last if it
    // is applied again after the animation.
    animation->state()->SetAnimation(0, "blink", true);
    jumper->SetSlotColour(SkinParts::HELMET, Color::black());
    EXPECT_TRUE(jumper->overrideColours);
    // Several frames are checked, because a colour written once would be gone after the first.
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame(1.0 / 60);
        EXPECT_EQ(ColourOf("l_eye_a"), Color::black());
        EXPECT_EQ(ColourOf("l_eyebrow"), Color::black());
        EXPECT_EQ(ColourOf("mouth"), kRed);  // the mouth follows the animation
    }
    // The helmet part covers the head drawing as well as the face.
    EXPECT_EQ(ColourOf("a_head"), Color::black());
    // White ends the override instead of becoming a fixed colour. After the next frame the eye is
    // therefore red from the animation, not white.
    jumper->SetSlotColour(SkinParts::HELMET, Color::white());
    EXPECT_FALSE(jumper->overrideColours);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(ColourOf("l_eye_a"), kRed);

    jumper->SetSlotColour(SkinParts::TORSO, kRed);
    EXPECT_EQ(ColourOf("b_r_hand"), kRed);
    // Colouring the suit must leave the skis alone, and the slot is still white from the start.
    EXPECT_EQ(ColourOf("ski"), Color::white());
    jumper->SetSlotColour(SkinParts::FOOT, kRed);
    EXPECT_EQ(ColourOf("c_r_ski"), kRed);
}

TEST_F(SkeletonAttachmentControllerTest, PlayerSkinsComeFromTheSaveRecord) {
    WithItemTable();
    // The three numbers differ, so a mix-up of head, torso and foot would show in the drawing
    // names.
    WithPlayer(Globals::GENDER::FEMALE, 3, 7, 12);
    SkeletonAttachmentController* jumper = Jumper();
    // Black is put on first to show that dressing from the save record also sets the colour back
    // to white.
    jumper->SetSlotColour(SkinParts::TORSO, Color::black());
    jumper->SetCurrentPlayerSkin();
    EXPECT_EQ(Shown("a_head"), "03/a_head_female");
    EXPECT_EQ(Shown("b_torso"), "07/b_torso");
    EXPECT_EQ(Shown("c_l_ski"), "12/c_l_ski");
    EXPECT_EQ(ColourOf("b_torso"), Color::white());

    // A team member's record: its skins, the player's gender.
    JumperData member;
    member.head = 1;
    member.torso = 5;
    member.foot = 1;
    jumper->SetJumperSkin(member);
    // The member's record gives head 1, but the female drawing is chosen because the gender comes
    // from the player's record.
    EXPECT_EQ(Shown("a_head"), "01/a_head_female");
    EXPECT_EQ(Shown("b_torso"), "05/b_torso");

    // Empties the c_l_ski and c_r_ski slots only; the ski slot keeps the member's drawing.
    jumper->DetachSkisAttachments();
    EXPECT_EQ(Shown("c_l_ski"), "");
    EXPECT_EQ(Shown("c_r_ski"), "");
    EXPECT_EQ(Shown("ski"), "01/c_l_ski");
    jumper->AttachSkisAttachments();
    // The skis come back as number 12 from the player's save record, not as the member's 1 that
    // was shown before they were detached.
    EXPECT_EQ(Shown("c_r_ski"), "12/c_r_ski");

    // One number is used for all three parts. For the helmet that means the player's gender again,
    // hence the female head.
    jumper->SetSkinSet(5);
    EXPECT_TRUE(log.Contains("IN SetSkinSet(5)"));
    EXPECT_EQ(Shown("a_head"), "05/a_head_female");
    EXPECT_EQ(Shown("b_torso"), "05/b_torso");
    EXPECT_EQ(Shown("c_r_foot"), "05/c_r_foot");
}

TEST_F(SkeletonAttachmentControllerTest, WithoutSaveRecordOnlyTheMaleHelmet) {
    SkeletonAttachmentController* jumper = Jumper();
    // Without a save record there is nothing to dress from, and the call must simply return.
    jumper->SetCurrentPlayerSkin();
    JumperData member;
    member.torso = 7;
    jumper->SetJumperSkin(member);
    // The member's record names torso 7, which the skeleton has, and still nothing is dressed,
    // because the player's record is absent.
    EXPECT_EQ(Shown("b_torso"), "");
    // Called without a gender, SetHelmet uses the male drawing here.
    jumper->SetHelmet(3);
    EXPECT_EQ(Shown("a_head"), "03/a_head_male");
}

}  // namespace
