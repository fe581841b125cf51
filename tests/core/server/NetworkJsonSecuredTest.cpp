/*
 * Pins down the signed records sent to the server and the tolerant reading of its replies. A
 * signed record is filled first, then CreateSecureString computes a digest over chosen fields and
 * the constants from the settings, and only then is the record written as JSON. Fields changed
 * after signing would no longer match the signature. The expected digests hold only with the
 * constants and the clock set by the fixture, so changing either means computing them anew.
 */
#include "core/server/NetworkJsonSecured.h"

#include <gtest/gtest.h>

#include "core/server/DeviceClock.h"
#include "core/server/HashStringGenerator.h"
#include "core/server/HttpResponse.h"
#include "core/server/NetworkReplies.h"
#include "core/server/NetworkRequests.h"
#include "core/server/NetworkSaveHillRecord.h"
#include "core/server/NetworkSaveUserPreferences.h"
#include "core/server/NetworkSetNewMove.h"
#include "core/server/NetworkUserPreferences.h"
#include "engine/io/Des.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"

namespace {
// Constants of a test server; the default ones never appear in a test.
class NetworkJsonSecuredTest : public ::testing::Test {
protected:
    // The clock stands still at 7 milliseconds past a full second, and that 7 is what the records
    // carry as their date. Clock and constants are in place before any record exists, since the
    // date is already filled in when a record is created.
    NetworkJsonSecuredTest() {
        auto& settings = engine::Settings::Get();
        settings.ResetToDefaults();
        settings.Set("server.signaturePrefix", "abcdefghij");
        settings.Set("server.signatureSuffix", "klmnopqrstuv");
        settings.Set("server.signatureMove", "wxyz01234567");
        DeviceClock::Set([] { return *DeviceClock::Parse("2024-05-01 12:00:00") + std::chrono::milliseconds(7); });
    }
    // Clock and settings are global, so they are put back for the tests that follow.
    ~NetworkJsonSecuredTest() override {
        DeviceClock::Set(nullptr);
        engine::Settings::Get().ResetToDefaults();
    }
    engine::Engine engine;
};
}  // namespace

TEST(HashStringGenerator, StandardDigestInLowerCaseHex) {
    EXPECT_EQ(HashStringGenerator::GenerateMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HashStringGenerator::GenerateMd5Hash("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(HashStringGenerator::GenerateMd5Hash("\xc5\x81\xc3\xb3\x64\xc5\xba").size(), 32u);  // UTF-8 bytes
}

// The distance is signed as a whole number rounded down: 145.9 gives 145, and -0.5 gives -1, where
// cutting toward zero would give 0. The sign matters, because both sides must form the same text
// to reach the same digest.
TEST_F(NetworkJsonSecuredTest, HillRecordSignsWholeMetresAndTheHill) {
    struct Case {
        float distance;
        const char* signature;  // over prefix, "42", "12", floor(distance), "7", suffix
    } cases[] = {
        {145.9f, "e6d8736b95c41633d4c74180c1ee32d0"},  // 145
        {-0.5f, "f9e81601e82280cc79ac5d4350d5b0df"},   // -1
    };
    for (const Case& c : cases) {
        NetworkSaveHillRecord record;
        EXPECT_EQ(record.date, "7");
        record.user_id = "42";
        record.hill_id = 12;
        record.distance = c.distance;
        record.version = "1.0.0";
        record.CreateSecureString();
        EXPECT_EQ(record.s, c.signature) << c.distance;
    }
    NetworkSaveHillRecord record;
    record.user_id = "42";
    record.hill_id = 12;
    record.distance = 145.9f;
    record.version = "1.0.0";
    record.CreateSecureString();
    // The JSON keeps the full 145.9 although the signature covers 145. The comparison is on the
    // text, so the order of the fields is fixed as well, with the shared ones first.
    EXPECT_EQ(engine::Json::Write(record),
              R"({"user_id":"42","ios":false,"s":"e6d8736b95c41633d4c74180c1ee32d0","date":"7","hill_id":12,)"
              R"("distance":145.9,"version":"1.0.0"})");
}

// The same field holds the plain text before signing and the encrypted text after it. The digest
// is taken from the plain text, so the signing step has to come before the replacement.
TEST_F(NetworkJsonSecuredTest, PreferencesSignThePlainTextAndSendItEncrypted) {
    NetworkSaveUserPreferences record;
    EXPECT_EQ(record.preferences, "");
    record.user_id = "42";
    record.preferences = R"({"a":1})";
    record.CreateSecureString();
    EXPECT_EQ(record.s, "c6425b054677583de6f2ff88c5df1735");  // suffix, text, "42", "7", suffix
    EXPECT_EQ(engine::Des::DecryptFromBase64(record.preferences, "qm51w4rz"), R"({"a":1})");
}

// Distance and points are both rounded down before signing: 131.5 and 97.5 become 131 and 97,
// while -131.5 and -97.5 become -132 and -98. The score field itself keeps its decimal as text.
TEST_F(NetworkJsonSecuredTest, MoveSignsUserWholeMetresAndWholePoints) {
    struct Case {
        float distance;
        float score;
        const char* text;
        const char* signature;
    } cases[] = {
        {131.5f, 97.5f, "97.5", "193b023d9412607eddd5b27285d7667a"},     // "42", "131", "97", move constant
        {-131.5f, -97.5f, "-97.5", "518315b84ed1d26f4d2c23dcb95f2300"},  // "42", "-132", "-98"
    };
    for (const Case& c : cases) {
        NetworkSetNewMove record;
        record.user_id = "42";
        record.move.distance = c.distance;
        record.move.SetScore(c.score);
        EXPECT_EQ(record.move.score, c.text);
        // The score is stored as text, so reading it back as a number checks the conversion in
        // both directions.
        EXPECT_FLOAT_EQ(record.move.Score(), c.score);
        record.CreateSecureString();
        EXPECT_EQ(record.s, c.signature) << c.text;
    }
}

TEST(NetworkRecords, CreationValuesAndFieldOrder) {
    EXPECT_EQ(engine::Json::Write(NetworkMove{}), R"({"roundId":-1,"hillId":-1,"distance":0.0,"score":"0.0"})");
    NetworkMove move;
    // 120.25 is exact in binary, so this is a true tie at one decimal. The expected 120.3 means
    // that ties go away from zero; rounding half to even would give 120.2.
    move.SetScore(120.25f);
    EXPECT_EQ(move.score, "120.3");
    EXPECT_EQ(move.ToString(), "[NetworkMove: roundId=-1, hillId=-1, distance=0, score=120.3]");
    NetworkRegister reg;
    reg.user_id = "7";
    reg.name = "ADAM";
    reg.gender = 1;
    EXPECT_EQ(engine::Json::Write(reg), R"({"user_id":"7","ios":false,"name":"ADAM","gender":1})");
    EXPECT_EQ(engine::Json::Write(NetworkLogin{}), R"({"user_id":"","ios":false})");
    EXPECT_EQ(NetworkAvatar(3, 4, 5).ToString(), "[NetworkAvatar: head=3, torso=4, foot=5]");
}

// Missing or unusable parts of a reply leave the creation values in place and raise no error, so
// callers must treat empty text and zeros as "not given".
TEST(NetworkRecords, RepliesReadTolerantly) {
    // Either flag is enough for a nickname error: here only is_taken is set.
    EXPECT_TRUE(engine::Json::Read<NetworkNicknameError>(R"({"is_bad":false,"is_taken":true})").IsNicknameError());
    HttpResponse accepted;
    accepted.result = HttpResponseResult::Ok;
    accepted.data = R"({"result":1})";
    // A plain acceptance has neither flag, and their absence reads as no error.
    EXPECT_FALSE(engine::Json::Read<NetworkNicknameError>(accepted.data).IsNicknameError());
    EXPECT_EQ(accepted.GetDataError().result, 1);
    auto records = engine::Json::Read<NetworkLocalRecords>(R"({"records":[{"hill_id":"12","distance":130.5},7]})");
    ASSERT_EQ(records.records.size(), 1u);  // the element that is no record is skipped
    EXPECT_EQ(records.records[0].hill_id, "12");
    auto world = engine::Json::Read<NetworkWordRecord>(
        R"({"hill_id":"3","distance":140,"name":"EVA","profile":{"head":2,"torso":3,"foot":4}})");
    EXPECT_EQ(world.profile, NetworkAvatar(2, 3, 4));
    // Text that is no JSON at all gives an untouched record, not an exception.
    EXPECT_EQ(engine::Json::Read<NetworkServerTime>("no json").server_time, "");
    auto login = engine::Json::Read<NetworkUserPreferences>(
        R"({"result":1,"preferences":"abc","new_season":true,"world_records":[{"hill_id":"5","distance":99.5}]})");
    EXPECT_EQ(login.preferences, "abc");
    // The reply has no such field, so it stays empty while its neighbours are filled.
    EXPECT_EQ(login.records, "");
    EXPECT_TRUE(login.new_season);
    ASSERT_EQ(login.world_records.size(), 1u);
    // The record came without a profile and gets the avatar with three zeros.
    EXPECT_EQ(login.world_records[0].profile, NetworkAvatar(0, 0, 0));
}
