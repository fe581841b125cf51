/*
 * Checks how records declared with the ENGINE_JSON macros are written to JSON and read back, and
 * how the loose tree helpers read values. Json::Read is forgiving: a field that is absent or of
 * the wrong kind keeps its default. FromTreeStrictly reports failure for a wrong kind but still
 * allows absent keys. Player puts an enum, numbers, nested records, lists, an optional and a base
 * record into one type, so most tests use it.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/runtime/Log.h"

namespace {
// Enums travel as their number, so FEMALE is written as 1.
enum class Gender { MALE = 0, FEMALE = 1 };
struct Avatar {
    int head = 1, torso = 1, foot = 1;
};
// The order of this list is the order in which the fields are written.
ENGINE_JSON_RECORD(Avatar, head, torso, foot)
struct Base {
    std::string user_id;
    bool ios = false;
};
ENGINE_JSON_RECORD(Base, user_id, ios)
struct Player : Base {
    // Defaults such as "NONE", 0.5 and INT_MAX differ from zero values, so a kept default can be
    // told from a field that was cleared.
    std::string name = "NONE";
    Gender gender = Gender::MALE;
    float score = 0.5f;
    int gain = INT_MAX;
    Avatar avatar;
    std::vector<int> hills;
    std::vector<Avatar> history;
    // Empty, it is written as null; an object in the text fills it.
    std::optional<Avatar> maybe;
};
// Naming the base brings its fields in, ahead of those listed here.
ENGINE_JSON_RECORD_DERIVED(Player, Base, name, gender, score, gain, avatar, hills, history, maybe)
}  // namespace

namespace Json = engine::Json;

TEST(Json, WritesBaseFieldsFirstInDeclarationOrder) {
    Player p;
    p.user_id = "42";
    p.gender = Gender::FEMALE;
    // As a double, 0.1f is about 0.100000001, yet the text must hold the short form 0.1.
    p.score = 0.1f;
    p.hills = {3, 1};
    p.history = {Avatar{2, 3, 4}};
    EXPECT_EQ(Json::Write(p),
              "{\"user_id\":\"42\",\"ios\":false,\"name\":\"NONE\",\"gender\":1,\"score\":0.1,\"gain\":2147483647,"
              "\"avatar\":{\"head\":1,\"torso\":1,\"foot\":1},\"hills\":[3,1],"
              "\"history\":[{\"head\":2,\"torso\":3,\"foot\":4}],\"maybe\":null}");
    // Player has no equality operator, so the round trip is judged by the written text.
    Player back = Json::Read<Player>(Json::Write(p));
    EXPECT_EQ(Json::Write(back), Json::Write(p));
}

TEST(Json, MissingAndMistypedFieldsKeepDefaultsUnknownKeysIgnored) {
    engine::LogCapture log;
    Player p = Json::Read<Player>(
        R"({"user_id":7,"ios":true,"name":"ANNA","gender":"x","score":"1.5","gain":1e40,
            "avatar":{"head":5,"torso":true},"hills":[1,"two",3],"unknown":{"deep":[1]},"maybe":{"head":9}})");
    EXPECT_EQ(p.user_id, "");  // a number where text belongs
    EXPECT_TRUE(p.ios);
    EXPECT_EQ(p.name, "ANNA");
    EXPECT_EQ(p.gender, Gender::MALE);
    // Text is not turned into a number for a record field, unlike AsInt on a tree, which reads
    // "12" as 12.
    EXPECT_FLOAT_EQ(p.score, 0.5f);
    EXPECT_EQ(p.gain, INT_MAX);  // out of range for an int
    EXPECT_EQ(p.avatar.head, 5);
    EXPECT_EQ(p.avatar.torso, 1);
    // A bad list element is dropped and not replaced by a default, so three elements become two.
    EXPECT_EQ(p.hills, (std::vector<int>{1, 3}));
    ASSERT_TRUE(p.maybe);
    EXPECT_EQ(p.maybe->head, 9);
    // The read goes on past the bad fields, but it must leave at least one error in the log.
    EXPECT_GT(log.ErrorCount(), 0);
}

TEST(Json, AStrictReadFailsOnAnyValueOfTheWrongKindButNotOnAbsentKeys) {
    engine::LogCapture log;
    struct Case {
        const char* text;
        bool whole;
    } cases[] = {
        {R"({"name":"ANNA","avatar":{"head":5},"hills":[1,2]})", true},  // absent keys keep their defaults
        {R"({})", true},
        {R"({"gain":"12"})", false},                // text where a number belongs
        {R"({"gain":2147483648})", false},          // beyond an int
        {R"({"gain":1.5})", false},                 // no whole number
        {R"({"avatar":{"torso":true}})", false},    // deep in a nested record
        {R"({"hills":[1,"two"]})", false},          // one list element
        {R"({"history":[{"foot":null}]})", false},  // a record inside a list
        {R"([1])", false},                          // no object at all
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so values read earlier can't carry over.
        Player p;
        auto tree = Json::Parse(c.text);
        // Each text is valid JSON, so a failure below comes from the strict read and not from the
        // parser.
        ASSERT_TRUE(tree) << c.text;
        EXPECT_EQ(Json::FromTreeStrictly(*tree, p), c.whole) << c.text;
    }
}

TEST(Json, UnreadableTextGivesARecordOfDefaults) {
    engine::LogCapture log;
    // Some of these don't parse, and others parse to something that is not an object; both must
    // end in the same defaults.
    for (const char* text : {"", "not json", "[1,2]", "42", "{\"name\":", "null"}) {
        Player p = Json::Read<Player>(text);
        EXPECT_EQ(p.name, "NONE") << text;
        EXPECT_EQ(p.gain, INT_MAX) << text;
    }
    // Brackets opened 100000 deep and left unclosed must also end in defaults, without exhausting
    // the stack.
    std::string deep(100000, '[');
    EXPECT_EQ(Json::Read<Player>(deep).name, "NONE");
}

TEST(Json, TreeReadsNumbersFromTextAndFallsBack) {
    auto tree = Json::Parse(R"({"android":"1.2.3","id":"12","n":7,"f":2.5,"whole":3.0,"list":[1,2]})");
    ASSERT_TRUE(tree);
    EXPECT_EQ(Json::AsString(Json::Member(*tree, "android")), "1.2.3");
    EXPECT_EQ(Json::AsInt(Json::Member(*tree, "id")), 12);
    EXPECT_EQ(Json::AsInt(Json::Member(*tree, "n")), 7);
    // 3.0 has no fraction and counts as an int, while 2.5 below gives the fallback instead of
    // being rounded.
    EXPECT_EQ(Json::AsInt(Json::Member(*tree, "whole")), 3);
    EXPECT_EQ(Json::AsInt(Json::Member(*tree, "f"), -1), -1);
    EXPECT_DOUBLE_EQ(Json::AsFloat(Json::Member(*tree, "f")), 2.5);
    // The result of Member goes straight into AsInt, so an absent key needs no check in between.
    EXPECT_EQ(Json::AsInt(Json::Member(*tree, "absent"), -5), -5);
    EXPECT_EQ(Json::Member(*tree, "list")->size(), 2u);
    // Asking a list for a key gives null.
    EXPECT_EQ(Json::Member((*tree)["list"], "x"), nullptr);
}
