/*
 * Compares JsonScan with nlohmann::json, which serves as the reference for what is valid and what
 * each value means. AsNlohmann rebuilds a scanned tree as an nlohmann value, and ExpectSame then
 * walks both trees together. Texts that must be refused are given to both parsers as well. The
 * same comparison runs over the packaged .json files under Sprites, and the last test covers
 * lookup by key and index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/io/JsonScan.h"

using engine::JsonScan;

namespace {
// The tree as nlohmann's: a later key of the same name takes the place of an earlier one.
nlohmann::json AsNlohmann(const JsonScan& scan, const JsonScan::Node& n) {
    switch (n.kind) {
        case JsonScan::Kind::Null:
            return nullptr;
        case JsonScan::Kind::Bool:
            return n.flag;
        case JsonScan::Kind::Number:
            return n.number;
        case JsonScan::Kind::String:
            // Makes a string of its own, so the rebuilt tree does not lean on the scan's text.
            return std::string(n.text);
        case JsonScan::Kind::Array: {
            nlohmann::json out = nlohmann::json::array();
            for (const JsonScan::Node* c : scan.Children(n)) out.push_back(AsNlohmann(scan, *c));
            return out;
        }
        case JsonScan::Kind::Object: {
            nlohmann::json out = nlohmann::json::object();
            // Assigning through [] overwrites, so {"a":1,"a":[2]} ends with a as [2].
            for (const JsonScan::Node* c : scan.Children(n)) out[std::string(c->key)] = AsNlohmann(scan, *c);
            return out;
        }
    }
    return nullptr;
}

// Equal, and every number the same double (nlohmann keeps whole numbers as integers).
void ExpectSame(const nlohmann::json& mine, const nlohmann::json& theirs, const std::string& text) {
    // A failed ASSERT leaves just this call, before at() below could throw on a key or place that
    // is missing.
    ASSERT_EQ(mine, theirs) << text;
    if (theirs.is_number()) {
        // 0.0 and -0.0 compare equal, so the sign is checked apart. The input -1e-400, which
        // rounds to a negative zero, needs this.
        double a = mine.get<double>(), b = theirs.get<double>();
        EXPECT_EQ(std::signbit(a), std::signbit(b)) << text;
    }
    // The values inside were already compared above; the walk is there to bring each nested number
    // to the sign check. For arrays, the distance from the start serves as the index.
    if (theirs.is_structured())
        for (auto it = theirs.begin(); it != theirs.end(); ++it)
            ExpectSame(
                theirs.is_object() ? mine.at(it.key()) : mine.at(size_t(std::distance(theirs.begin(), it))),
                *it, text);
}

void ExpectReadAsNlohmannReads(const std::string& text) {
    JsonScan scan(text);
    ExpectSame(AsNlohmann(scan, scan.root()), nlohmann::json::parse(text), text);
}
}  // namespace

TEST(JsonScan, ReadsWhatNlohmannReadsAndRefusesWhatItRefuses) {
    // The numbers sit at the edges of a double: the largest finite one, the smallest above zero,
    // and some that underflow to zero. 12345678901234567890 is too big for a signed 64-bit integer
    // but fits an unsigned one.
    const char* read[] = {
        R"({"size":[150,100],"shapes":[{"polygon":[[6.0,10.54518567923211],[9.15,-0.5]],"color":"#ffe2b855"}]})",
        R"([0, -0, 1e3, -1.5E-3, 12345678901234567890, 1.7976931348623157e308, 4.9e-324, 2.5e-320, 1e-400, -1e-400])",
        R"({"a":1,"a":[2],"b":{"a":{}},"c":[],"d":{}})",
        R"(["\u00e9\n\t\"\\\/", "\ud83d\ude00", "żółć", "", "#5a6a8c"])",
        "\xEF\xBB\xBF {\"t\" : true , \"f\":false,\"n\" :null }\r\n",
        R"({"r\u0065ct":[1,2,3,4]})",
        "7",
    };
    for (const char* text : read) ExpectReadAsNlohmannReads(text);

    // Overflow is refused while underflow is not: 1e400 stands here and 1e-400 among the texts
    // that read. A lone surrogate escape and a byte that is not UTF-8 are refused too.
    const char* refused[] = {"",         " ",     "{",          "[1,]",      R"({"a":1,})", "01",
                             ".5",       "1.",    "-",          "+1",        "1e",          "1 2",
                             "{}x",      "[tru]", "nul",        "\"a\x01\"", R"("\x")",     R"("\ud800")",
                             "\"\xff\"", "{1:2}", R"({"a" 1})", "[1 2]",     "1e400",       "[-1e400]"};
    for (const char* text : refused) {
        EXPECT_ANY_THROW(JsonScan{text}) << text;
        // Running the reference as well proves that each text really is one nlohmann refuses.
        EXPECT_ANY_THROW({ [[maybe_unused]] auto j = nlohmann::json::parse(text); }) << text;
    }
    // Deeper than any data file nests: refused rather than read down the stack.
    EXPECT_ANY_THROW(JsonScan(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(JsonScan, EveryPackagedShapeDescriptionReadsAsNlohmannReadsIt) {
    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(SKIJUMP_DATA_DIR "/Sprites"))
        if (e.path().extension() == ".json") {
            ExpectReadAsNlohmannReads(*engine::FileSystem::Read(e.path().string()));
            ++files;
        }
    // Guards against a wrong or empty folder, where the loop would compare nothing and still pass.
    EXPECT_GT(files, 800);
}

TEST(JsonScan, MembersAndElementsAreFoundByKeyAndPlace) {
    // The key size stands twice with different values, so the lookups below show which one
    // answers.
    JsonScan scan(R"({"size":[8,4],"size":[16,9],"shapes":[{"rect":[0,0,2,2]},{"circle":[1,1]}]})");
    const JsonScan::Node& root = scan.root();
    const JsonScan::Node* size = scan.Member(root, "size");
    ASSERT_TRUE(size);
    EXPECT_EQ(scan.Size(*size), 2u);
    EXPECT_EQ(scan.At(*size, 1)->number, 9);  // the last of a key
    // Two elements allow indexes 0 and 1; one past the end gives null rather than an error.
    EXPECT_EQ(scan.At(*size, 2), nullptr);
    EXPECT_EQ(scan.Member(root, "pivot"), nullptr);
    // A lookup on the wrong kind of node answers null, just as an absent key does.
    EXPECT_EQ(scan.Member(*size, "size"), nullptr);  // not an object
    EXPECT_EQ(scan.At(root, 0), nullptr);            // not an array
    const JsonScan::Node* shapes = scan.Member(root, "shapes");
    ASSERT_EQ(scan.Children(*shapes).size(), 2u);
    EXPECT_TRUE(scan.Member(*scan.Children(*shapes)[1], "circle"));
}
