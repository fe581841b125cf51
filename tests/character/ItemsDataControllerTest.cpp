/*
 * Checks how the item table and the ski sprite list answer lookups by id. Each table test writes
 * ini text as an asset, creates the component and compares its getters with that text, covering
 * defaults, gaps in the numbering, repeated ids and a lookup made before a frame has run.
 */
#include "CharacterFixture.h"
#include "character/ItemsDataController.h"
#include "character/SkisContainer.h"
#include "engine/scene/GameObject.h"

namespace {

class ItemsDataControllerTest : public CharacterTest {};

TEST_F(ItemsDataControllerTest, ReadsEverySectionWithDefaultsAndFindsTheFirstHelmet) {
    // Ids 4 and 6 each occur twice, so the lookups below show that the earlier record wins. The
    // missing helmet_4 ends the numbered run and helmet_5 is not read, while helmet_lord is still
    // appended.
    Write("Skins/Helmets",
          "[helmet_1]\nid=4\nimage=a\nprice=10\ngender=f\na_colour=#00000080\n"
          "[helmet_2]\nid=4\nimage=b\n"
          "[helmet_3]\nid=6\nb_colour=blue\n"
          "[helmet_5]\nid=8\n"
          "[helmet_lord]\nid=6\nimage=lord\n");
    Write("Skins/Torsos", "[torso_1]\nid=2\nimage=t\nprice=300\n[torso_2]\n");
    auto* table = engine::GameObject::Create("Items")->AddComponent<ItemsDataController>();
    engine.RunFrame(1.0 / 60);

    ASSERT_EQ(table->GetHelmetsItems().size(), 4u);  // three numbered, then the VIP helmet
    const HelmetData* first = table->GetHelmetData(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->image, "a");
    EXPECT_EQ(first->gender, "f");
    EXPECT_EQ(first->a_colour, (engine::Color{0, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(first->b_colour, engine::Color::white());  // the key's default, not the record's black
    EXPECT_EQ(table->GetHelmetData(6)->price, -1);       // the normal helmet before the VIP one
    EXPECT_EQ(table->GetHelmetData(6)->b_colour, engine::Color::white());
    EXPECT_EQ(table->GetHelmetData(6)->gender, "m");
    EXPECT_EQ(table->GetHelmetData(8), nullptr);  // after the gap
    EXPECT_TRUE(log.Contains("b_colour is no colour: blue"));

    // torso_2 has no keys but still counts as a record, with -1 as its id.
    ASSERT_EQ(table->GetTorsoItems().size(), 2u);
    EXPECT_EQ(table->GetTorsoItems()[1].id, -1);
    EXPECT_TRUE(table->GetFootsItems().empty());
}

TEST_F(ItemsDataControllerTest, LookupBeforeTheFirstFrameLoadsTheTable) {
    Write("Skins/Helmets", "[helmet_1]\nid=3\n");
    auto* table = engine::GameObject::Create("Items")->AddComponent<ItemsDataController>();
    ASSERT_NE(table->GetHelmetData(3), nullptr);
    // The early lookup has already filled the table; a count still at 1 after this frame shows
    // that the record is not added a second time.
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(table->GetHelmetsItems().size(), 1u);
}

TEST(SkisContainer, FirstEntryOfAnIdAnswers) {
    SkisContainer container;
    auto a = std::make_shared<engine::Sprite>(), b = std::make_shared<engine::Sprite>();
    container.skisData = {{3, a}, {3, b}};
    EXPECT_EQ(container.GetSkis(3), a);
    EXPECT_EQ(container.GetSkis(4), nullptr);
    // Counts entries, not distinct ids.
    EXPECT_EQ(container.Count(), 2);
}

}  // namespace
