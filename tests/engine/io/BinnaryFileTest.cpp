/*
 * Writes typed records to disk as .NET-style binary object graphs and reads them back, then gives
 * the reader an old save built by hand and a range of damaged bytes. The record macros tie a
 * struct's listed fields to a stored class name; a hand-written ToBinary and FromBinary pair adds
 * the rows that are held by pointer. A TempFolder made at the start of a disk test is where names
 * such as "/tdan.dat" end up. A load gives a value or none. Content that cannot be read is also
 * moved to a .bad name, and with KeepPrevious the save before it takes its place.
 */
#include "engine/io/BinnaryFile.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/io/DataFolder.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Log.h"
#include "support/TempFolder.h"

using engine::BinnaryFile;
namespace nrbf = engine::nrbf;

// Record shapes of the game's binary files.
struct TournamentActiveNotification {
    nrbf::DateTime _start, _end;
    int32_t _tournamentId = 0, _series = 0;
};
ENGINE_BINARY_RECORD(TournamentActiveNotification, "TournamentActiveNotification", _start, _end, _tournamentId, _series)

struct LocalPushNotificationData {
    // Optional because null and "" are different values in the file: nullopt must come back as
    // nullopt and an empty text as an empty text.
    std::optional<std::string> notificationId, topic;
};
ENGINE_BINARY_RECORD(LocalPushNotificationData, "LocalPushNotificationData", notificationId, topic)
struct LocalPushNotificationDataList {
    std::vector<LocalPushNotificationData> notifications;
};
ENGINE_BINARY_RECORD(LocalPushNotificationDataList, "LocalPushNotificationDataList", notifications)

struct NewItemTagData {
    std::vector<int32_t> triedOnNewItems;
};
ENGINE_BINARY_RECORD(NewItemTagData, "NewItemTagData", triedOnNewItems)

enum class GENDER { MALE = 0, FEMALE = 1 };
// The text is the class name that the boxed value in the old save carries, so it has to match the
// one in OldSaveFixture letter for letter.
ENGINE_BINARY_ENUM(GENDER, "Globals+GENDER")
struct ZoneInfo {
    float start = 0, end = 0;
};
ENGINE_BINARY_RECORD(ZoneInfo, "ZoneInfo", start, end)
struct JudgesInfo {
    float min = 0, max = 0;
};
ENGINE_BINARY_RECORD(JudgesInfo, "JudgesInfo", min, max)
struct PlayerScore {
    // Makes the type polymorphic. Without a virtual member the dynamic_cast in ToBinary would not
    // compile, and a row could not be asked whether it is a bot.
    virtual ~PlayerScore() = default;
    int32_t unique_id = 0;
    std::optional<std::string> playerName;
    float score = 0;
    int32_t position = 0, generalScore = 0;
    float dist1 = 0, dist2 = 0;
    std::optional<std::string> avatar;
    int32_t skisID = 0, helmetID = 0, suitID = 0;
    GENDER gender = GENDER::MALE;
};
ENGINE_BINARY_RECORD(PlayerScore, "PlayerScore", unique_id, playerName, score, position, generalScore, dist1, dist2,
                     avatar, skisID, helmetID, suitID, gender)
struct BotScore : PlayerScore {
    ZoneInfo zone;
    JudgesInfo judges;
};
// Lists just the two added fields. The twelve inherited ones travel through the named base, which
// is why a bot's playerName and gender survive the round trip below.
ENGINE_BINARY_RECORD_DERIVED(BotScore, PlayerScore, "BotScore", zone, judges)
// A row keeps its class: bots come back as bots.
inline nrbf::Value ToBinary(const std::shared_ptr<PlayerScore>& row) {
    // The bot test has to come first: a BotScore is also a PlayerScore, and written as one it
    // would lose zone and judges. A null row passes through here too, since dynamic_cast of a null
    // pointer gives null, and is then stored as Null by the next line.
    if (auto* bot = dynamic_cast<const BotScore*>(row.get())) return ToBinary(*bot);
    return row ? ToBinary(*row) : nrbf::Value::Null();
}
// Picks the class to build from the class name in the stored value, the reverse of ToBinary. A
// stored null is a successful read of an empty row, not a failure.
inline bool FromBinary(const nrbf::Value& v, std::shared_ptr<PlayerScore>& row) {
    if (v.isNull()) return row = nullptr, true;
    if (nrbf::detail::ClassMatches(v, "BotScore")) {
        auto bot = std::make_shared<BotScore>();
        // The row is assigned after the fields have been read, so a failed read returns false and
        // leaves the caller's pointer as it was. The comma expression turns the assignment into
        // true.
        return FromBinary(v, *bot) && (row = bot, true);
    }
    // Whatever is not named BotScore is tried as a plain PlayerScore, and that reader decides
    // whether the value fits.
    auto human = std::make_shared<PlayerScore>();
    return FromBinary(v, *human) && (row = human, true);
}
struct TourData {
    int32_t id = 0;
    std::optional<std::string> name;
    bool unlocked = false;
    int32_t currentHill = 0, timesWon = 0;
    std::vector<std::shared_ptr<PlayerScore>> classification;
};
ENGINE_BINARY_RECORD(TourData, "TourData", id, name, unlocked, currentHill, timesWon, classification)
struct TournamentsData {
    std::vector<TourData> tournaments;
};
ENGINE_BINARY_RECORD(TournamentsData, "TournamentsData", tournaments)

TEST(BinnaryFile, OnlineTournamentWindowsRoundTrip) {
    testing_support::TempFolder dir;
    EXPECT_FALSE(BinnaryFile::Exists("/tdan.dat"));
    EXPECT_FALSE(BinnaryFile::Load<std::vector<TournamentActiveNotification>>("/tdan.dat"));  // missing: none
    // Start and end lie 36000000000 apart in both windows, and both share tournament id 7, so
    // _series is what tells the entries apart when the second one is checked.
    std::vector<TournamentActiveNotification> windows = {
        {{638400000000000000LL, 2}, {638400036000000000LL, 2}, 7, 0},
        {{638400072000000000LL, 2}, {638400108000000000LL, 2}, 7, 1},
    };
    ASSERT_TRUE(BinnaryFile::Save("/tdan.dat", windows));
    auto back = BinnaryFile::Load<std::vector<TournamentActiveNotification>>("/tdan.dat");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1]._start, windows[1]._start);
    EXPECT_EQ((*back)[1]._series, 1);
    // Reads the same file as an untyped graph to check the stored name. A bare vector has no
    // record macro of its own; it is written as the platform's generic List with the element class
    // and its library inside the brackets.
    auto graph = BinnaryFile::LoadValue("/tdan.dat");
    EXPECT_EQ(graph->object->className,
              "System.Collections.Generic.List`1[[TournamentActiveNotification, " + nrbf::GameLibrary() + "]]");
}

TEST(BinnaryFile, NotificationsAndTriedSetsRoundTrip) {
    testing_support::TempFolder dir;
    // The second entry pairs an empty id with a null topic, so a reader that mixed the two up
    // would fail one of the checks below.
    LocalPushNotificationDataList list{{{"17", "chest_ready_to_open_slot_2"}, {"", std::nullopt}}};
    ASSERT_TRUE(BinnaryFile::Save("/localPushNotifications.dat", list));
    auto back = BinnaryFile::Load<LocalPushNotificationDataList>("/localPushNotifications.dat");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->notifications.size(), 2u);
    EXPECT_EQ(back->notifications[0].topic, "chest_ready_to_open_slot_2");
    EXPECT_EQ(back->notifications[1].notificationId, "");
    EXPECT_FALSE(back->notifications[1].topic);  // null stays null

    // The repeated 4 shows that the list is kept as a sequence: order and duplicates survive,
    // although the field holds what sounds like a set.
    ASSERT_TRUE(BinnaryFile::Save("/newItemTag.dat", NewItemTagData{{4, 9, 4}}));
    EXPECT_EQ(BinnaryFile::Load<NewItemTagData>("/newItemTag.dat")->triedOnNewItems, (std::vector<int32_t>{4, 9, 4}));
    // The file holds another class than asked for: none, and the file is kept aside.
    engine::LogCapture log;
    EXPECT_FALSE(BinnaryFile::Load<LocalPushNotificationDataList>("/newItemTag.dat"));
    EXPECT_TRUE(engine::DataFolder::Exists("/newItemTag.dat.bad"));
}

TEST(BinnaryFile, TournamentRowsKeepTheirClass) {
    testing_support::TempFolder dir;
    auto bot = std::make_shared<BotScore>();
    bot->unique_id = 12;
    bot->playerName = "KOWALSKI";
    bot->score = 251.5f;
    bot->gender = GENDER::FEMALE;
    bot->zone = {0.2f, 0.8f};
    bot->judges = {17.5f, 19};
    auto human = std::make_shared<PlayerScore>();
    human->unique_id = -1;  // the player: no name text stored
    // One row of each kind: a plain player, a bot and an empty place. The indexes matter below,
    // because rows[0] must not have become a bot and rows[2] must still be null rather than
    // dropped.
    TournamentsData data{{TourData{3, "Four Hills", true, 2, 1, {human, bot, nullptr}}}};
    ASSERT_TRUE(BinnaryFile::Save("/tournaments.dat", data));
    auto back = BinnaryFile::Load<TournamentsData>("/tournaments.dat");
    ASSERT_TRUE(back);
    auto& rows = back->tournaments.at(0).classification;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(dynamic_cast<BotScore*>(rows[0].get()), nullptr);
    EXPECT_FALSE(rows[0]->playerName);
    auto* b = dynamic_cast<BotScore*>(rows[1].get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->playerName, "KOWALSKI");
    EXPECT_EQ(b->gender, GENDER::FEMALE);
    EXPECT_FLOAT_EQ(b->zone.end, 0.8f);
    EXPECT_FLOAT_EQ(b->judges.min, 17.5f);
    EXPECT_EQ(rows[2], nullptr);
    EXPECT_EQ(back->tournaments[0].name, "Four Hills");
}

// --- The old save record, as the platform's serialiser laid it out (built byte by byte here).
struct SkinPurchaseData {
    int32_t skinId = 0;
    bool torso = false, helmet = false, foot = false;
};
ENGINE_BINARY_RECORD(SkinPurchaseData, "SkinPurchaseData", skinId, torso, helmet, foot)
struct UserItems {
    std::vector<SkinPurchaseData> purchaseSkinsData;
};
ENGINE_BINARY_RECORD(UserItems, "UserItems", purchaseSkinsData)
struct Record {
    std::string hillId;
    float localRecord = 0;
    int32_t bestRankingPosition = INT_MAX;
};
ENGINE_BINARY_RECORD(Record, "Record", hillId, localRecord, bestRankingPosition)
struct RecordsManager {
    std::vector<Record> records;
};
ENGINE_BINARY_RECORD(RecordsManager, "RecordsManager", records)
struct PlayerData {
    bool sound = false, music = false;
    std::vector<std::string> gamesAdsVisited;
    int32_t money = 0;
    std::string playerName;
    GENDER playerGender = GENDER::MALE;
    // A default that the old save does not contain. The stored null has to overwrite it with "",
    // so a reader that skipped nulls would leave "unset" and be noticed.
    std::string facebookId = "unset";
    UserItems purchaseItemsData;
    RecordsManager recordsManager;
    bool RODOAccepted = false;
};
// The fixture also stores a saveDate, which is not listed here. Loading it shows that a stored
// member without a matching field is passed over.
ENGINE_BINARY_RECORD(PlayerData, "PlayerData", sound, music, gamesAdsVisited, money, playerName, playerGender,
                     facebookId, purchaseItemsData, recordsManager, RODOAccepted)

namespace {
// Builds the byte stream by appending. The methods return *this, so one chain can follow the
// layout of a record from left to right.
struct Bytes {
    std::string b;
    Bytes& u8(int v) { return b += static_cast<char>(v), *this; }
    // Appends the four bytes as they lie in memory. That gives the little-endian order of the
    // format when the test runs on a little-endian machine; f32 works the same way.
    Bytes& i32(int32_t v) { return b.append(reinterpret_cast<const char*>(&v), 4), *this; }
    Bytes& f32(float v) { return b.append(reinterpret_cast<const char*>(&v), 4), *this; }
    Bytes& str(const std::string& s) {
        // Writes the length as a base-128 number, low seven bits first, with the top bit set while
        // more bytes follow. A length of 200 becomes 0xC8 0x01; anything below 128 is a single
        // byte. The length counts bytes, not letters: "ŁUCZNIK" has seven letters and a prefix of
        // 8, because Ł takes two bytes in UTF-8.
        for (size_t n = s.size(); ; n >>= 7) {
            if (n < 0x80) {
                u8(static_cast<int>(n));
                break;
            }
            u8(static_cast<int>((n & 0x7F) | 0x80));
        }
        b += s;
        return *this;
    }
    // The count comes from the list itself, so it cannot disagree with the names. The type codes
    // and values that follow in a class record must still be given in the same number and order by
    // hand.
    Bytes& names(std::initializer_list<const char*> n) {
        i32(static_cast<int32_t>(n.size()));
        for (auto* s : n) str(s);
        return *this;
    }
};
const char* kOldLib = "OldGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const char* kListOfString =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// Lays out PlayerData first and the objects it points to afterwards. A 9 followed by an id is a
// reference, and most of those ids are defined further down, so the reader has to fill them in
// once the later records are known. The ids must stay unique and in step with the references.
std::string OldSaveFixture() {
    Bytes x;
    // The first 1 names the root object and has to equal the id given to PlayerData below.
    x.u8(0).i32(1).i32(-1).i32(1).i32(0);  // header, root 1
    x.u8(12).i32(2).str(kOldLib);          // library 2
    // PlayerData (id 1)
    x.u8(5).i32(1).str("PlayerData");
    x.names({"sound", "music", "gamesAdsVisited", "money", "playerName", "playerGender", "facebookId",
             "purchaseItemsData", "recordsManager", "saveDate", "RODOAccepted"});
    // One type code for each of the eleven names above: 0 is a primitive, 1 a string, 3 a platform
    // class, 4 a class from a library.
    x.u8(0).u8(0).u8(3).u8(0).u8(1).u8(4).u8(1).u8(4).u8(4).u8(1).u8(0);
    // Extra type details in member order, with nothing for the strings. So 1, 1 are the two
    // booleans, then come the list's name, 8 for the integer money, three class names each with
    // library 2, and the last 1 for RODOAccepted.
    x.u8(1).u8(1).str(kListOfString).u8(8).str("Globals+GENDER").i32(2).str("UserItems").i32(2);
    x.str("RecordsManager").i32(2).u8(1);
    x.i32(2);  // library of the class
    x.u8(1).u8(0);                                       // sound, music
    x.u8(9).i32(3);                                      // gamesAdsVisited -> 3
    x.i32(4200);                                         // money
    x.u8(6).i32(4).str("ŁUCZNIK");                       // playerName
    x.u8(9).i32(5);                                      // playerGender -> 5
    x.u8(10);                                            // facebookId: null
    x.u8(9).i32(6).u8(9).i32(7);                         // purchaseItemsData, recordsManager
    x.u8(6).i32(8).str("01.02.2020 10:00:00").u8(1);     // saveDate, RODOAccepted
    // 3: List<string> with capacity 4 and two entries
    x.u8(4).i32(3).str(kListOfString).names({"_items", "_size", "_version"}).u8(6).u8(0).u8(0).u8(8).u8(8);
    // The list's own fields: items in array 9, size 2, version 2. The array has four slots, filled
    // by "ad_one", a reference to string 4 and a run of two nulls. The size is what keeps the two
    // nulls out of the loaded vector.
    x.u8(9).i32(9).i32(2).i32(2);
    // 5: the boxed gender
    x.u8(5).i32(5).str("Globals+GENDER").names({"value__"}).u8(0).u8(8).i32(2).i32(1);
    // 6: UserItems -> list 10
    x.u8(5).i32(6).str("UserItems").names({"purchaseSkinsData"}).u8(3);
    x.str("System.Collections.Generic.List`1[[SkinPurchaseData, OldGame]]").i32(2).u8(9).i32(10);
    // 7: RecordsManager -> list 11
    x.u8(5).i32(7).str("RecordsManager").names({"records"}).u8(3);
    x.str("System.Collections.Generic.List`1[[Record, OldGame]]").i32(2).u8(9).i32(11);
    // 9: the strings, two and a run of two nulls
    x.u8(17).i32(9).i32(4).u8(6).i32(12).str("ad_one").u8(9).i32(4).u8(13).u8(2);
    // 10: List<SkinPurchaseData> -> array 13
    x.u8(4).i32(10).str("System.Collections.Generic.List`1[[SkinPurchaseData, OldGame]]");
    x.names({"_items", "_size", "_version"}).u8(4).u8(0).u8(0).str("SkinPurchaseData[]").i32(2).u8(8).u8(8);
    // Array 13, size 2, version 5. Here the array is exactly as long as the size, unlike the
    // string list.
    x.u8(9).i32(13).i32(2).i32(5);
    // 11: List<Record> -> array 14
    x.u8(4).i32(11).str("System.Collections.Generic.List`1[[Record, OldGame]]");
    x.names({"_items", "_size", "_version"}).u8(4).u8(0).u8(0).str("Record[]").i32(2).u8(8).u8(8);
    x.u8(9).i32(14).i32(1).i32(1);
    // 13: two skins, the second reusing the first one's class description
    x.u8(7).i32(13).u8(0).i32(1).i32(2).u8(4).str("SkinPurchaseData").i32(2);
    x.u8(5).i32(15).str("SkinPurchaseData").names({"skinId", "torso", "helmet", "foot"});
    // Four primitive codes, then their kinds (an integer and three booleans), library 2 and the
    // values: skin 1 with torso and helmet set and foot clear.
    x.u8(0).u8(0).u8(0).u8(0).u8(8).u8(1).u8(1).u8(1).i32(2).i32(1).u8(1).u8(1).u8(0);
    // Record kind 1 gives a new id, 16, and borrows names and types from object 15, so only the
    // values follow: skin 4 with foot set. A reader that forgot the description of 15 could not
    // tell how many bytes to take here.
    x.u8(1).i32(16).i32(15).i32(4).u8(0).u8(0).u8(1);
    // 14: one hill record, in its own record after the array
    x.u8(7).i32(14).u8(0).i32(1).i32(1).u8(4).str("Record").i32(2).u8(9).i32(17);
    x.u8(5).i32(17).str("Record").names({"hillId", "localRecord", "bestRankingPosition"});
    x.u8(1).u8(0).u8(0).u8(11).u8(8).i32(2).u8(6).i32(18).str("12").f32(131.5f).i32(INT_MAX);
    // Marks the end of the stream. Without it the data counts as cut short, even though the
    // objects before it are complete.
    x.u8(11);
    return x.b;
}
}  // namespace

TEST(BinnaryFile, ReadsTheOldSaveRecord) {
    testing_support::TempFolder dir;
    // The fixture is full of zero bytes. It goes through as a std::string with its length, not as
    // a C string, which would end at the first byte.
    ASSERT_TRUE(engine::DataFolder::WriteText("/userPreferences.dat", OldSaveFixture()));
    auto old = BinnaryFile::Load<PlayerData>("/userPreferences.dat");
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->sound);
    EXPECT_FALSE(old->music);
    EXPECT_EQ(old->gamesAdsVisited, (std::vector<std::string>{"ad_one", "ŁUCZNIK"}));  // a shared string
    EXPECT_EQ(old->money, 4200);
    EXPECT_EQ(old->playerName, "ŁUCZNIK");
    EXPECT_EQ(old->playerGender, GENDER::FEMALE);
    EXPECT_EQ(old->facebookId, "");
    ASSERT_EQ(old->purchaseItemsData.purchaseSkinsData.size(), 2u);
    EXPECT_EQ(old->purchaseItemsData.purchaseSkinsData[1].skinId, 4);
    EXPECT_TRUE(old->purchaseItemsData.purchaseSkinsData[1].foot);
    EXPECT_FALSE(old->purchaseItemsData.purchaseSkinsData[1].torso);
    ASSERT_EQ(old->recordsManager.records.size(), 1u);
    EXPECT_EQ(old->recordsManager.records[0].hillId, "12");
    EXPECT_FLOAT_EQ(old->recordsManager.records[0].localRecord, 131.5f);
    EXPECT_TRUE(old->RODOAccepted);
}

TEST(BinaryFormat, BrokenBytesGiveNone) {
    engine::LogCapture log;
    // The untouched bytes must read first; otherwise the refusals below would prove nothing about
    // the damage.
    std::string good = OldSaveFixture();
    ASSERT_TRUE(nrbf::BinaryFormat::Read(good));
    // Tries each proper prefix, from no bytes up to all but the last one.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(nrbf::BinaryFormat::Read(good.substr(0, n))) << n;
    // Every single-byte change either reads or is refused; none may crash or hang.
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bent = good;
        // XOR with a nonzero value changes the byte whatever it was, so no round repeats the good
        // input; 0x01, for example, becomes 0xA4.
        bent[i] = static_cast<char>(bent[i] ^ 0xA5);
        (void)nrbf::BinaryFormat::Read(bent);
    }
    Bytes huge;  // a billion-element array announced in a few bytes
    // 1 << 30 announces 1073741824 four-byte integers, yet a single byte follows the announcement.
    huge.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(15).i32(1).i32(1 << 30).u8(8).u8(11);
    EXPECT_FALSE(nrbf::BinaryFormat::Read(huge.b));
    Bytes cycle;  // an object array that holds itself
    // Array 1 has one slot, and that slot refers to id 1. Building its value by following
    // references would not end.
    cycle.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(16).i32(1).i32(1).u8(9).i32(1).u8(11);
    EXPECT_FALSE(nrbf::BinaryFormat::Read(cycle.b));
}

TEST(BinnaryFile, UnreadableFileIsNoneAndKeptAside) {
    testing_support::TempFolder dir;
    engine::LogCapture log;
    ASSERT_TRUE(engine::DataFolder::WriteText("/tdan.dat", "this is not a binary object file"));
    EXPECT_FALSE(BinnaryFile::Load<std::vector<TournamentActiveNotification>>("/tdan.dat"));
    EXPECT_FALSE(BinnaryFile::Exists("/tdan.dat"));
    EXPECT_TRUE(BinnaryFile::Exists("/tdan.dat.bad"));
}

TEST(BinnaryFile, ADamagedProgressFileFallsBackToThePreviousSave) {
    testing_support::TempFolder dir;
    const auto keep = BinnaryFile::Generations::KeepPrevious;
    TournamentsData data{{TourData{3, "Four Hills", true, 1, 0, {}}}};
    ASSERT_TRUE(BinnaryFile::Save("/tournaments.dat", data, keep));
    // The first save, with hill 1, becomes the previous generation when the second is written. The
    // two differ in this number, so it shows which one was loaded.
    data.tournaments[0].currentHill = 2;
    ASSERT_TRUE(BinnaryFile::Save("/tournaments.dat", data, keep));
    std::string damaged = engine::FileSystem::Read(dir / "tournaments.dat").value();
    damaged[damaged.size() / 2] ^= 0x5a;  // inside the tournament's name: another kind of text
    damaged.resize(damaged.size() - 3);   // and cut short
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(dir / "tournaments.dat", damaged));
    engine::LogCapture log;
    // The damaged current file is moved aside with its bytes intact and the previous one takes its
    // name. That is why the last load works without KeepPrevious.
    auto back = BinnaryFile::Load<TournamentsData>("/tournaments.dat", keep);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tournaments.at(0).currentHill, 1);
    EXPECT_EQ(engine::FileSystem::Read(dir / "tournaments.dat.bad").value_or(""), damaged);
    EXPECT_TRUE(BinnaryFile::Load<TournamentsData>("/tournaments.dat"));  // whole again on disk
}
