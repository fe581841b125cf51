#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "support/TempFolder.h"

using engine::DataFolder;
using engine::FileSystem;
using engine::Resources;

TEST(FileSystem, InterruptedWriteLeavesTheOldFileWhole) {
    testing_support::TempFolder dir;
    ASSERT_TRUE(DataFolder::WriteText("/save.dat", "old content"));
    FileSystem::SetBeforeRenameHook([](const std::string&) { return false; });  // "crash" before the rename
    EXPECT_FALSE(DataFolder::WriteText("/save.dat", "new content that never lands"));
    FileSystem::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(DataFolder::ReadText("/save.dat").value_or(""), "old content");
    // The next save goes through despite the stale temporary file.
    ASSERT_TRUE(DataFolder::WriteText("/save.dat", "newer"));
    EXPECT_EQ(DataFolder::ReadText("/save.dat").value_or(""), "newer");
    EXPECT_FALSE(std::filesystem::exists(dir / "save.dat.tmp"));
}

TEST(FileSystem, UnreadableFileIsMovedAsideNotReplaced) {
    testing_support::TempFolder dir;
    engine::LogCapture log;
    ASSERT_TRUE(DataFolder::WriteText("/prefs.dat", "garbage 1"));
    EXPECT_EQ(DataFolder::MoveAside("/prefs.dat", "does not decrypt"), dir / "prefs.dat.bad");
    EXPECT_FALSE(DataFolder::Exists("/prefs.dat"));
    ASSERT_TRUE(DataFolder::WriteText("/prefs.dat", "garbage 2"));
    // A second bad file does not overwrite the first one kept aside.
    EXPECT_EQ(DataFolder::MoveAside("/prefs.dat", "does not decrypt"), dir / "prefs.dat.bad.2");
    EXPECT_EQ(FileSystem::Read(dir / "prefs.dat.bad").value_or(""), "garbage 1");
    EXPECT_EQ(FileSystem::Read(dir / "prefs.dat.bad.2").value_or(""), "garbage 2");
    EXPECT_TRUE(log.Contains("does not decrypt"));
    EXPECT_EQ(DataFolder::MoveAside("/missing.dat", "x"), "");
}

TEST(DataFolder, NamesAreAppendedWithOrWithoutLeadingSlash) {
    testing_support::TempFolder dir;
    EXPECT_EQ(DataFolder::PathOf("/tdan.dat"), dir / "tdan.dat");
    EXPECT_EQ(DataFolder::PathOf("nots.dat"), dir / "nots.dat");
    EXPECT_FALSE(DataFolder::ReadText("/absent.dat").has_value());
}

TEST(DataFolder, SettingChoosesTheFolderUnlessSetInCode) {
    testing_support::TempFolder a, b;
    DataFolder::SetPath("");
    engine::Settings::Get().Set("saveDir", b.path());
    EXPECT_EQ(DataFolder::Path(), b.path());
    DataFolder::SetPath(a.path());
    EXPECT_EQ(DataFolder::Path(), a.path());
    engine::Settings::Get().Set("saveDir", "");
}

TEST(Resources, LookupsStayInsideTheDataFolder) {
    testing_support::TempFolder root;
    std::filesystem::create_directories(root / "Hills");
    ASSERT_TRUE(FileSystem::WriteAtomic(root / "Hills/hills.ini", "[hill_1]\nk=90\n"));
    ASSERT_TRUE(FileSystem::WriteAtomic(root / "secret.txt", "outside"));
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_symlink(root / "secret.txt", root / "data/link.txt");
    Resources::SetRoot(root / "data");
    std::filesystem::rename(root / "Hills", root / "data/Hills");

    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadText("Hills/hills").value_or(""), "[hill_1]\nk=90\n");
    struct Case {
        const char* path;
    } refused[] = {{"../secret.txt"}, {"Hills/../../secret.txt"}, {"/etc/passwd"}, {"link.txt"}, {""}};
    for (auto c : refused) EXPECT_FALSE(Resources::LoadBytes(c.path).has_value()) << c.path;
    EXPECT_EQ(Resources::List("Hills"), std::vector<std::string>{"Hills/hills.ini"});
    EXPECT_TRUE(Resources::List("..").empty());
    Resources::SetRoot(SKIJUMP_DATA_DIR);
}
