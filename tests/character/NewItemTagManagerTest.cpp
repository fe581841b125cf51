/*
 * Checks which item sets still carry a "new" tag, given the sets listed in an asset and the sets
 * already tried on, which are kept in a file. A test prepares the asset and sometimes the file,
 * creates the manager, and then compares its remaining list and the file's content. Making a
 * second manager stands for a later run of the game, since the file is what links the two.
 */
#include "character/NewItemTagManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CharacterFixture.h"
#include "engine/io/BinnaryFile.h"
#include "engine/io/DataFolder.h"

namespace {

class NewItemTagManagerTest : public CharacterTest {
public:
    void Asset(const std::string& text) { Write(NewItemTagManager::kAsset, text); }
    static void File(std::vector<int32_t> tried) { engine::BinnaryFile::Save("/newItemTag.dat", NewItemTagData{std::move(tried)}); }
    // Returns the single value -999 when the file cannot be loaded, so a missing file can be told
    // apart from a file that holds an empty list.
    static std::vector<int32_t> FileHolds() {
        auto data = engine::BinnaryFile::Load<NewItemTagData>("/newItemTag.dat");
        return data ? data->triedOnNewItems : std::vector<int32_t>{-999};
    }
    static NewItemTagManager* Make() { return engine::GameObject::Create("Globals")->AddComponent<NewItemTagManager>(); }
};

const char* kTwelveAndFifteen = "[newSet_1]\nid=12\n[newSet_2]\nid=15\n";

}  // namespace

TEST_F(NewItemTagManagerTest, TriedSetsLoseTheirTagAndATryOnIsWrittenAtOnce) {
    Asset(kTwelveAndFifteen);
    File({12});
    // Asset and file must both be in place before this call, because the list is expected to be
    // ready as soon as the manager exists.
    NewItemTagManager* tags = Make();
    EXPECT_FALSE(tags->IsNewTagNeeded(12));
    EXPECT_TRUE(tags->IsNewTagNeeded(15));
    tags->TriedOnSet(15);
    // The new id is appended to the one already stored: 12 from the file, then 15.
    EXPECT_EQ(FileHolds(), (std::vector<int32_t>{12, 15}));
    EXPECT_FALSE(tags->IsNewTagNeeded(15));
    EXPECT_TRUE(tags->setsNeedingNewItemTag.empty());
    // A later run reads the same.
    EXPECT_TRUE(Make()->setsNeedingNewItemTag.empty());
}

TEST_F(NewItemTagManagerTest, AFirstRunCreatesTheFileEmptyAndEveryListedSetIsNew) {
    Asset(kTwelveAndFifteen);
    NewItemTagManager* tags = Make();
    // An empty list here proves that the file exists, since a missing one would give -999.
    EXPECT_EQ(FileHolds(), std::vector<int32_t>{});
    EXPECT_EQ(tags->setsNeedingNewItemTag, (std::vector<int>{12, 15}));
}

TEST_F(NewItemTagManagerTest, TheAssetIsReadToTheFirstGapAndASetListedTwiceNeedsTwoTryOns) {
    struct Case {
        const char* asset;
        std::vector<int> listed;
    } cases[] = {
        {"[newSet_1]\nid=3\n[newSet_2]\nid=4\n[newSet_4]\nid=5\n", {3, 4}},
        {"[newSet_1]\nid=seven\n[newSet_2]\nid=8\n", {-1, 8}},  // no whole number: matches no set
        {"[newSet_1]\nid=9\n[newSet_2]\nid=9\n", {9, 9}},
    };
    for (const Case& c : cases) {
        Asset(c.asset);
        // Each case starts without a file, so try-ons from elsewhere cannot shorten the expected
        // list.
        engine::DataFolder::Delete("/newItemTag.dat");
        EXPECT_EQ(Make()->setsNeedingNewItemTag, c.listed) << c.asset;
    }
    // The asset is still that of the last case, with 9 listed twice. The first try-on removes one
    // of the two entries, so the tag stays; the second removes the other.
    NewItemTagManager* tags = Make();
    tags->TriedOnSet(9);
    EXPECT_TRUE(tags->IsNewTagNeeded(9));
    tags->TriedOnSet(9);
    EXPECT_FALSE(tags->IsNewTagNeeded(9));
}

TEST_F(NewItemTagManagerTest, WithoutTheAssetNoSetIsNew) {
    EXPECT_TRUE(Make()->setsNeedingNewItemTag.empty());
}

TEST_F(NewItemTagManagerTest, AnUnreadableFileIsMovedAsideEveryListedSetIsNewAndTheNextTryOnWritesAFreshOne) {
    Asset(kTwelveAndFifteen);
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the manager reads them.
    std::ofstream(folder / "newItemTag.dat", std::ios::binary) << "not an object file";
    NewItemTagManager* tags = Make();
    EXPECT_EQ(tags->setsNeedingNewItemTag, (std::vector<int>{12, 15}));
    EXPECT_TRUE(std::filesystem::exists(folder / "newItemTag.dat.bad"));
    EXPECT_TRUE(log.Contains("newItemTag.dat"));
    tags->TriedOnSet(12);
    // The fresh file holds only 12: nothing of the unreadable one is carried over.
    EXPECT_EQ(FileHolds(), std::vector<int32_t>{12});
}

TEST_F(NewItemTagManagerTest, TheFileIsABinaryObjectOfTheClassNewItemTagDataWithItsListOfTriedSets) {
    Asset(kTwelveAndFifteen);
    Make()->TriedOnSet(15);
    std::ifstream in(folder / "newItemTag.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Looks for the names in the raw bytes, because a load with the same class alone would not
    // show which names the format stores.
    for (const char* name : {"NewItemTagData", "triedOnNewItems", "System.Collections.Generic.List`1[[System.Int32"})
        EXPECT_NE(bytes.find(name), std::string::npos) << name;
    EXPECT_EQ(FileHolds(), std::vector<int32_t>{15}) << "read back by the strict reader";
    // No temporary file may remain once the save has returned.
    EXPECT_FALSE(std::filesystem::exists(folder / "newItemTag.dat.tmp"));
}
