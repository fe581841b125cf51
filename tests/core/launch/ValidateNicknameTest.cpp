/*
 * Checks name validation, where an empty string means accepted and other text is the reason for
 * refusal. Each test puts one validator component into a fresh scene. The first reads its expected
 * messages from the language table, so it depends on the ids and not on the wording; the second
 * takes messages out of that table and expects the refusals to remain.
 */
#include "core/launch/ValidateNickname.h"

#include "tests/core/CoreScene.h"
#include "core/texts/LanguageController.h"
#include "engine/scene/GameObject.h"

// Order shows where a name breaks two rules: "  ABCD" also holds a double space, but the leading
// space is reported. Spaces do not count towards the minimum of four, so "ABC D" passes and "AB C"
// fails. The emoji is listed as two replacement characters because it takes two UTF-16 units.
TEST(ValidateNickname, ChecksInOrderWithTheMessagesOfTheLanguageTable) {
    CoreScene scene;
    auto* v = engine::GameObject::Create("Validator")->AddComponent<ValidateNickname>();
    LanguageController* l = LanguageController::instance();
    auto text = [&](const char* id) { return l->GetLocalizedString(id); };
    struct Case {
        const char* name;
        std::string message;
    } cases[] = {
        {"", text("NicknameValidation_Empty")},
        {"ABC D", ""},
        {"AB C", text("NicknameValidation_MinLength")},
        {"  ABCD", text("NicknameValidation_SpaceOnBeginning")},
        {"AB  CD", text("NicknameValidation_DoubleSpace")},
        {"ABCD ", ""},
        {"ŻÓŁW", ""},
        {"ИГОРЬ", ""},
        {"ジャンプ", ""},
        {"AB€CD", text("NicknameValidation_InvalidCharactersListing") + " €"},
        {"A#B$CD", text("NicknameValidation_InvalidCharactersListing") + " #, $"},
        {"A#B#C#D#", text("NicknameValidation_InvalidCharacters")},
        {"AB😀C", text("NicknameValidation_InvalidCharactersListing") + " \xEF\xBF\xBD, \xEF\xBF\xBD"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         text("NicknameValidation_MaxLength_Part_1") + " 25 " + text("NicknameValidation_MaxLength_Part_2")},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", ""},
        {"A_B-C!D.E", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(v->Validate(c.name), c.message) << c.name;
    // Team names only get the character and space checks.
    EXPECT_EQ(v->ValidateTeamName("AB"), "");
    EXPECT_EQ(v->ValidateMemberNickname(" AB"), text("NicknameValidation_SpaceOnBeginning"));
    EXPECT_EQ(v->ValidateTeamName("ABCDEFGHIJKLMNOPQRSTUVWXYZ1"), "");
    EXPECT_EQ(v->ValidateMinimalLength("A B C"), text("NicknameValidation_MinLength"));
}

// An empty text for a missing key would read as "accepted", so the id has to stand in for it.
TEST(ValidateNickname, AMessageMissingFromTheTableStillRefusesWithItsId) {
    CoreScene scene;
    auto* v = engine::GameObject::Create("Validator")->AddComponent<ValidateNickname>();
    LanguageController* l = LanguageController::instance();
    ASSERT_TRUE(l->languageFile);
    for (const char* id : {"NicknameValidation_DoubleSpace", "NicknameValidation_MinLength", "NicknameValidation_SpaceOnBeginning"})
        l->languageFile->RemoveKey(id, "text");
    EXPECT_EQ(v->ValidateTeamName("AB  CD"), "NicknameValidation_DoubleSpace");
    EXPECT_EQ(v->ValidateMemberNickname(" ABCD"), "NicknameValidation_SpaceOnBeginning");
    EXPECT_EQ(v->ValidateMinimalLength("ABC"), "NicknameValidation_MinLength");
    l->Initialize();
}
