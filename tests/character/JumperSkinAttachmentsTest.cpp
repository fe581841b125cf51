/*
 * Checks that skin drawings are generated from the colours in the item catalogues by copying a
 * skeleton's setup drawings. The first test builds a tiny skeleton and three small catalogues,
 * runs AddTo once and looks up attachments by slot and name. The second runs the same step on the
 * packaged skeleton and catalogues and looks only for missing drawings.
 */
#include "CharacterFixture.h"
#include "character/JumperSkinAttachments.h"
#include "character/SkeletonAttachmentController.h"
#include "engine/io/IniFile.h"
#include "engine/io/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

class JumperSkinAttachmentsTest : public CharacterTest {};

TEST_F(JumperSkinAttachmentsTest, EverySkinNumberCopiesTheSetupDrawingsInItsColours) {
    // Torso 7 names both colours, so its trunk must turn red and its lower arm blue. Torso 12
    // names none, and its copied arm must stay white.
    Write("Skins/Torsos", "[torso_1]\nid=7\ncolour_main=#ff0000\ncolour_trim=#0000ff\n[torso_2]\nid=12\n");
    Write("Skins/Helmets",
          "[helmet_1]\nid=3\ncolour_main=#00ff00\n[helmet_lord]\nid=30\ncolour_main=#000000\n");
    Write("Skins/Feet", "[foot_1]\nid=5\ncolour_main=#ffff00\n");
    engine::SkeletonData data;
    data.AddBone("root", "");
    // The a_neck slot is created here but left out of the loop that adds drawings, so it names a
    // setup drawing that does not exist.
    for (const char* slot : {"b_torso", "b_l_lower_arm", "b_l_hand", "a_head", "a_neck", "ski", "c_l_ski"})
        data.AddSlot(slot, "root", std::string("base_") + slot);
    for (const char* slot : {"b_torso", "b_l_lower_arm", "b_l_hand", "a_head", "ski", "c_l_ski"}) {
        engine::Attachment base;
        base.name = std::string("base_") + slot;
        base.width = 0.4f;
        data.AddAttachment(slot, base);
    }
    // This drawing already bears the name that AddTo would generate for torso 12. Its width of 2
    // differs from the 0.4 of the setup drawing, so the width tells later whether it was
    // overwritten.
    engine::Attachment drawn;
    drawn.name = "12/b_torso";
    drawn.width = 2;
    data.AddAttachment("b_torso", drawn);

    JumperSkinAttachments::AddTo(data);

    const engine::Attachment* torso = data.FindAttachment("b_torso", "07/b_torso");
    // Stops the test here if the drawing is missing, because the next lines dereference the
    // pointer.
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(torso->width, 0.4f);
    EXPECT_EQ(data.FindAttachment("b_l_lower_arm", "07/b_l_lower_arm")->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(data.FindAttachment("b_l_hand", "07/b_l_hand")->color.r, 0.17f);  // leather gloves
    EXPECT_FLOAT_EQ(data.FindAttachment("b_torso", "12/b_torso")->width, 2);    // an existing drawing stays
    EXPECT_EQ(data.FindAttachment("b_l_lower_arm", "12/b_l_lower_arm")->color, engine::Color::white());

    // A head gets one drawing for each gender, both from the same setup drawing and in the same
    // main colour.
    EXPECT_NE(data.FindAttachment("a_head", "03/a_head_male"), nullptr);
    EXPECT_EQ(data.FindAttachment("a_head", "03/a_head_female")->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(data.FindAttachment("a_head", "30/a_head_female")->color, engine::Color::black());
    EXPECT_EQ(data.FindAttachment("a_neck", "03/a_neck_male"), nullptr);  // no setup drawing to copy
    // The drawing in the ski slot is named after c_l_ski, not after its own slot, so a lookup for
    // 05/ski would be the wrong one.
    EXPECT_NE(data.FindAttachment("ski", "05/c_l_ski"), nullptr);
    EXPECT_NE(data.FindAttachment("c_l_ski", "05/c_l_ski"), nullptr);
}

}  // namespace

namespace {

// Every skin number of the shipped catalogues is drawn in each dressed slot of the shipped skeleton.
TEST(JumperSkinAttachmentsShipped, EverySkinOfTheCataloguesHasItsDrawingInEachDressedSlotOfThePackagedSkeleton) {
    engine::Engine engine;
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    std::optional<std::string> text = engine::Resources::LoadBytes("Jumper/jumper.json");
    ASSERT_TRUE(text);
    std::shared_ptr<engine::SkeletonData> data = engine::SkeletonJson::Parse(*text, "jumper");
    ASSERT_TRUE(data);
    JumperSkinAttachments::AddTo(*data);
    struct Part {
        const char* asset;
        const char* section;
        std::vector<std::string> slots;
        std::vector<std::string> endings;
    } parts[] = {
        {"Skins/Feet", "foot_", {"c_l_foot", "c_r_foot", "c_l_ski", "c_r_ski"}, {""}},
        {"Skins/Torsos", "torso_", {"b_torso", "b_l_upper_arm", "b_r_lower_leg"}, {""}},
        {"Skins/Helmets", "helmet_", {"a_head", "a_neck"}, {"_male", "_female"}},
    };
    for (const Part& part : parts) {
        engine::IniFile ini = engine::IniFile::FromResource(part.asset);
        int checked = 0;
        // Walks the numbered sections up to the first missing number, so helmet_lord is not
        // covered by this loop.
        for (int n = 1; ini.HasSection(part.section + std::to_string(n)); ++n, ++checked) {
            // The prefix comes from the id inside the section, not from the section number; id 7
            // gives "07/", and the full name is then "07/b_torso".
            std::string prefix = SkeletonAttachmentController::SkinPrefix(ini.GetInt(part.section + std::to_string(n), "id", 0));
            for (const std::string& slot : part.slots)
                for (const std::string& ending : part.endings)
                    EXPECT_NE(data->FindAttachment(slot, prefix + slot + ending), nullptr) << prefix << slot << ending;
        }
        // Without this check, a catalogue that failed to load would leave the loop at once and the
        // test would pass with nothing compared.
        EXPECT_GT(checked, 10) << part.asset;
    }
}

}  // namespace
