#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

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

TEST(DataFolder, AFileThatAlreadyHoldsTheTextIsNotWrittenAgain) {
    testing_support::TempFolder dir;
    int writes = 0;
    FileSystem::SetBeforeRenameHook([&](const std::string&) { return ++writes, true; });
    struct Step {
        const char* text;
        int writesAfter;
    } steps[] = {{"first", 1}, {"first", 1}, {"firsT", 2}, {"first!", 3}, {"", 4}, {"", 4}, {"first", 5}};
    for (const Step& step : steps) {
        EXPECT_TRUE(DataFolder::WriteText("/save.dat", step.text)) << step.text;
        EXPECT_EQ(writes, step.writesAfter) << "after \"" << step.text << "\"";
        EXPECT_EQ(DataFolder::ReadText("/save.dat").value_or("?"), step.text);
    }
    // Changed behind the game's back (or gone): written again.
    std::filesystem::remove(dir / "save.dat");
    EXPECT_TRUE(DataFolder::WriteText("/save.dat", "first"));
    EXPECT_EQ(writes, 6);
    FileSystem::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(DataFolder::ReadText("/save.dat").value_or(""), "first");
}

TEST(FileSystem, TwoWritersOfOneFileNeverShareATemporaryFile) {
    testing_support::TempFolder dir;
    // A second write lands while the first is between its temporary file and the rename.
    bool nested = false, innerOk = false;
    FileSystem::SetBeforeRenameHook([&](const std::string&) {
        if (!nested) {
            nested = true;
            innerOk = DataFolder::WriteText("/save.dat", "second");
        }
        return true;
    });
    bool outerOk = DataFolder::WriteText("/save.dat", "first, and longer");
    FileSystem::SetBeforeRenameHook(nullptr);
    EXPECT_TRUE(innerOk);
    EXPECT_TRUE(outerOk);
    EXPECT_EQ(DataFolder::ReadText("/save.dat").value_or(""), "first, and longer");
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"save.dat"}) << "no temporary file is left behind";
}

TEST(DataFolder, WhatIsNoReadableFileIsLoggedAndMovedAside) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"oversized", [](const std::string& p) {
             int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
             ASSERT_EQ(::ftruncate(fd, FileSystem::kMaxReadBytes + 1), 0);  // sparse: no disk used
             ::close(fd);
         }},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder dir;
        c.make(dir / "nots.dat");
        engine::LogCapture log;
        EXPECT_FALSE(DataFolder::ReadText("nots.dat")) << c.name;
        EXPECT_GT(log.ErrorCount(), 0) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir / "nots.dat")) << c.name;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "nots.dat.bad"))) << c.name;
        EXPECT_TRUE(DataFolder::WriteText("nots.dat", "fresh")) << c.name;
    }
}

TEST(FileSystem, AFifoNamedLikeASaveFileIsRefusedWithoutWaiting) {
    testing_support::TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "events.log").c_str(), 0644), 0);
    engine::LogCapture log;
    EXPECT_FALSE(FileSystem::Append(dir / "events.log", "line\n"));  // would block for a reader today
    EXPECT_FALSE(FileSystem::Read(dir / "events.log"));
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST(FileSystem, WriteErrorsNameTheirReason) {
    testing_support::TempFolder dir;
    ASSERT_TRUE(DataFolder::WriteText("/plain", "a file"));
    std::filesystem::create_directories(dir / "full/inside");
    struct Case {
        std::string path, reason;
    } cases[] = {
        {dir / "plain/save.dat", "Not a directory"},  // the temporary file cannot be made
        {dir / "full", "Is a directory"},              // the rename cannot replace it
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(FileSystem::WriteAtomic(c.path, "x")) << c.path;
        ASSERT_EQ(log.ErrorCount(), 1) << c.path;
        EXPECT_TRUE(log.Contains(c.reason)) << log.lines().front().text;
    }
}

TEST(FileSystem, OneHolderOfTheSaveFolderLockAtATime) {
    testing_support::TempFolder dir;
    int first = FileSystem::LockFolder(dir.path());
    ASSERT_GE(first, 0);
    EXPECT_LT(FileSystem::LockFolder(dir.path()), 0);
    ::close(first);  // as when the first game ends
    int again = FileSystem::LockFolder(dir.path());
    EXPECT_GE(again, 0);
    ::close(again);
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
