/*
 * Checks the labels that show money, points, the experience icon and the player's name. A label
 * reads the player record when it appears and again when MoneyAndPointsUpdater tells the listed
 * labels to refresh; changing the record alone leaves the screen as it was. The fixture creates
 * the record holder and the updater first, and the tests then add labels and run frames.
 */
#include <gtest/gtest.h>

#include "core/texts/GetMoney.h"
#include "core/texts/GetPoints.h"
#include "core/texts/MoneyAndPointsUpdater.h"
#include "core/ui/RefreshLayout.h"
#include "core/texts/SetExperienceIcon.h"
#include "core/texts/SetUserName.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreFixture.h"

namespace {

class MoneyDisplaysTest : public CoreTest {
protected:
    MoneyDisplaysTest() {
        // Set before the holder and the updater are made, so that resources loaded from here on
        // come from the packaged data.
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        holder = StartHolder();
        updater = engine::GameObject::Create("Updater")->AddComponent<MoneyAndPointsUpdater>();
    }
    // A label object with its text on a child, as the menus build them.
    template <class Label>
    Label* MakeLabel(const std::string& name, bool withText = true) {
        engine::GameObject* object = engine::GameObject::CreateUI(name);
        if (withText) engine::GameObject::CreateUI("Value", object->transform())->AddComponent<engine::Text>();
        return object->AddComponent<Label>();
    }
    std::string TextOf(engine::Component* label) {
        auto* text = label->gameObject()->GetComponentInChildren<engine::Text>();
        // The placeholder keeps a label without a text component apart from one whose text is
        // empty.
        return text ? text->text : "<none>";
    }

    UserPreferences* holder = nullptr;
    MoneyAndPointsUpdater* updater = nullptr;
};

}  // namespace

TEST(GetMoney, FormatsGroupsOfThreeFromTheRight) {
    struct Case {
        int value;
        const char* text;
    };
    // The sign takes a place in front of the groups: -100 splits into - and 100 and reads "- 100",
    // -1000 splits into -1 and 000, and -99 is too short to split. Both formatters share the
    // table, so they have to agree.
    const Case cases[] = {{0, "0"},           {999, "999"},     {1000, "1 000"}, {1234567, "1 234 567"},
                          {-100, "- 100"},    {-1000, "-1 000"}, {-99, "-99"},    {2147483647, "2 147 483 647"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetMoney::formatMoney(c.value), c.text) << c.value;
        EXPECT_EQ(GetPoints::formatPoints(c.value), c.text) << c.value;
    }
}

TEST_F(MoneyDisplaysTest, LabelsShowTheRecordAndRefreshAfterASpend) {
    holder->playerData.money = 1234567;
    holder->playerData.jumperData.unusedPoints = 12;
    GetMoney* coins = MakeLabel<GetMoney>("Coins");
    GetPoints* points = MakeLabel<GetPoints>("Points");
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(TextOf(coins), "1 234 567");
    EXPECT_EQ(TextOf(points), "12");

    holder->playerData.money -= 567;
    holder->playerData.jumperData.unusedPoints = 1500;
    updater->updateMoney();
    EXPECT_EQ(TextOf(coins), "1 234 000");
    // The points in the record are already 1500, but updateMoney refreshes the money labels only,
    // so this label keeps 12 until updatePoints runs.
    EXPECT_EQ(TextOf(points), "12");
    updater->updatePoints();
    EXPECT_EQ(TextOf(points), "1 500");
}

TEST_F(MoneyDisplaysTest, ReEnabledLabelIsListedOnceAndDestroyedLabelsAreSkipped) {
    GetMoney* coins = MakeLabel<GetMoney>("Coins");
    GetMoney* gone = MakeLabel<GetMoney>("Gone");
    engine.RunFrame(1.0 / 60);
    auto* layout = coins->gameObject()->AddComponent<RefreshLayout>();
    // The amount changes while the label is off. The text is checked right after it is switched
    // on, with no frame and no updateMoney between, so enabling alone must refresh it.
    coins->gameObject()->SetActive(false);
    holder->playerData.money = 5000;
    coins->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(coins), "5 000");  // shown again when enabled
    // The two entries are coins and gone; switching coins off and on did not add a third.
    EXPECT_EQ(updater->moneyToUpdate.size(), 2u);

    engine::Destroy(gone->gameObject());
    engine.RunFrame(1.0 / 60);
    // Taken after the frame, so that refreshes from enabling or starting are not counted and
    // updateMoney must add exactly one.
    int before = layout->refreshCount;
    holder->playerData.money = 7;
    updater->updateMoney();
    EXPECT_EQ(TextOf(coins), "7");
    EXPECT_EQ(layout->refreshCount, before + 1);
    // The entry of the destroyed label stays in the list, and updateMoney passes over it. The size
    // is therefore no count of living labels.
    EXPECT_EQ(updater->moneyToUpdate.size(), 2u);
}

// A missing text must not end the update early, because the layout refresh comes from the same
// call.
TEST_F(MoneyDisplaysTest, LabelWithoutTextStillRefreshesItsLayout) {
    GetMoney* coins = MakeLabel<GetMoney>("Coins", false);
    auto* layout = coins->gameObject()->AddComponent<RefreshLayout>();
    engine.RunFrame(1.0 / 60);
    int before = layout->refreshCount;
    updater->updateMoney();
    EXPECT_EQ(layout->refreshCount, before + 1);
    EXPECT_EQ(TextOf(coins), "<none>");
}

TEST_F(MoneyDisplaysTest, ExperienceIconFollowsTheDeviceLanguage) {
    for (auto language : {engine::SystemLanguage::Polish, engine::SystemLanguage::German}) {
        device.language = language;
        engine::GameObject* icon = engine::GameObject::CreateUI("ExpIcon");
        engine::GameObject* polish = engine::GameObject::CreateUI("PolishExperienceImage", icon->transform());
        engine::GameObject* international = engine::GameObject::CreateUI("InternationalExperienceImage", icon->transform());
        // Added after both images, because the choice is checked at once, with no frame in
        // between.
        icon->AddComponent<SetExperienceIcon>();
        bool isPolish = language == engine::SystemLanguage::Polish;
        EXPECT_EQ(polish->activeSelf(), isPolish);
        EXPECT_EQ(international->activeSelf(), !isPolish);
    }
}

TEST_F(MoneyDisplaysTest, NameLabelShowsThePlayersName) {
    holder->playerData.playerName = "Małysz";
    engine::GameObject* object = engine::GameObject::CreateUI("Name");
    // Here the text sits on the same object as the label component, not on a child as for the
    // money labels.
    auto* text = object->AddComponent<engine::Text>();
    object->AddComponent<SetUserName>();
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(text->text, "Małysz");
}
