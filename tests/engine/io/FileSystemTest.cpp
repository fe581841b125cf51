/*
 * Puts file saving, the save folder and resource lookup through interruptions, links, pipes, bad
 * permissions and real process kills. A write goes to a temporary file that is then renamed over
 * the target, and a hook just before the rename lets a test stop it or act in between. FileSystem
 * works on full paths and refuses what it cannot use; DataFolder works on names inside the save
 * folder, moves unusable files aside and can fall back to the previous generation. The hook, the
 * folder path, the settings and the resource root are shared by the whole process, so tests that
 * change them put them back.
 */
#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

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
    // Returning false makes the write give up at the point where the new bytes exist but the old
    // file still has its name.
    FileSystem::SetBeforeRenameHook([](const std::string&) { return false; });  // "crash" before the rename
    EXPECT_FALSE(DataFolder::WriteText("/save.dat", "new content that never lands"));
    // The hook is shared by the writes of the whole process. Left in place, it would make the next
    // save fail too.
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
    // Counts the writes that get as far as the rename. Returning true lets them go on, so a
    // skipped write shows as an unchanged count.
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
    // The same text as the last step, but the file is gone. The count rises to 6, so the decision
    // rests on the disk and not on a remembered text.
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
        // The flag is set before the inner write because that write runs the same hook; without it
        // the calls would nest without end.
        if (!nested) {
            nested = true;
            innerOk = DataFolder::WriteText("/save.dat", "second");
        }
        return true;
    });
    // The inner write finishes completely before this one is renamed, so the outer text lands last
    // and stays. With a shared temporary name the inner rename would have taken the outer write's
    // file away.
    bool outerOk = DataFolder::WriteText("/save.dat", "first, and longer");
    // The hook refers to local variables, so it has to go before this test returns.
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
        // Puts something at the given path that exists but cannot be read as a save.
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
        // The read reports none and also clears the name. The later steps show the point of that:
        // the odd entry survives under .bad, and a fresh save can be written at once.
        EXPECT_FALSE(DataFolder::ReadText("nots.dat")) << c.name;
        EXPECT_GT(log.ErrorCount(), 0) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir / "nots.dat")) << c.name;
        // Looks at the entry itself without following or opening it.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "nots.dat.bad"))) << c.name;
        EXPECT_TRUE(DataFolder::WriteText("nots.dat", "fresh")) << c.name;
    }
}

TEST(FileSystem, AFifoNamedLikeASaveFileIsRefusedWithoutWaiting) {
    testing_support::TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "events.log").c_str(), 0644), 0);
    engine::LogCapture log;
    // Opening a FIFO to write waits for a reader, and opening one to read waits for a writer. Both
    // calls must return, with one error each.
    EXPECT_FALSE(FileSystem::Append(dir / "events.log", "line\n"));  // would block for a reader today
    EXPECT_FALSE(FileSystem::Read(dir / "events.log"));
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST(FileSystem, WriteErrorsNameTheirReason) {
    testing_support::TempFolder dir;
    ASSERT_TRUE(DataFolder::WriteText("/plain", "a file"));
    // The folder is given content, so that it cannot be mistaken for an empty one that might be
    // replaced.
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
        // One failed write, one message: the capture is made anew for each case, so the count
        // belongs to this path alone.
        ASSERT_EQ(log.ErrorCount(), 1) << c.path;
        EXPECT_TRUE(log.Contains(c.reason)) << log.lines().front().text;
    }
}

TEST(FileSystem, OneHolderOfTheSaveFolderLockAtATime) {
    testing_support::TempFolder dir;
    // Keeps just the descriptor. The lock outlives the FolderLock it came in, as the second
    // attempt shows, so whoever holds the number has to close it.
    int first = FileSystem::LockFolder(dir.path()).fd;
    ASSERT_GE(first, 0);
    FileSystem::FolderLock second = FileSystem::LockFolder(dir.path());
    EXPECT_LT(second.fd, 0);
    // Tells a folder that another holder has locked from one that cannot be locked at all; both
    // give a negative fd. The second attempt comes from the same process and is still refused.
    EXPECT_TRUE(second.inUse);
    ::close(first);  // as when the first game ends
    int again = FileSystem::LockFolder(dir.path()).fd;
    EXPECT_GE(again, 0);
    ::close(again);
}

TEST(FileSystem, UnreadableFileIsMovedAsideNotReplaced) {
    testing_support::TempFolder dir;
    engine::LogCapture log;
    ASSERT_TRUE(DataFolder::WriteText("/prefs.dat", "garbage 1"));
    // The result is the new path, which ends in .bad, then .bad.2 when that name is taken. The
    // name given up is free for the next save.
    EXPECT_EQ(DataFolder::MoveAside("/prefs.dat", "does not decrypt"), dir / "prefs.dat.bad");
    EXPECT_FALSE(DataFolder::Exists("/prefs.dat"));
    ASSERT_TRUE(DataFolder::WriteText("/prefs.dat", "garbage 2"));
    // A second bad file does not overwrite the first one kept aside.
    EXPECT_EQ(DataFolder::MoveAside("/prefs.dat", "does not decrypt"), dir / "prefs.dat.bad.2");
    EXPECT_EQ(FileSystem::Read(dir / "prefs.dat.bad").value_or(""), "garbage 1");
    EXPECT_EQ(FileSystem::Read(dir / "prefs.dat.bad.2").value_or(""), "garbage 2");
    EXPECT_TRUE(log.Contains("does not decrypt"));
    // With no file to move there is no new path, and the result is empty.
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
    // A TempFolder has already set the path in code, which outranks the setting. Clearing it lets
    // saveDir decide.
    DataFolder::SetPath("");
    engine::Settings::Get().Set("saveDir", b.path());
    EXPECT_EQ(DataFolder::Path(), b.path());
    DataFolder::SetPath(a.path());
    EXPECT_EQ(DataFolder::Path(), a.path());
    // The settings object is shared, so the folder named here must not reach later tests.
    engine::Settings::Get().Set("saveDir", "");
}

TEST(Resources, LookupsStayInsideTheDataFolder) {
    testing_support::TempFolder root;
    std::filesystem::create_directories(root / "Hills");
    ASSERT_TRUE(FileSystem::WriteAtomic(root / "Hills/hills.ini", "[hill_1]\nk=90\n"));
    // A real, readable file just outside the root. The refusals below are therefore about where it
    // lies, not about a missing file.
    ASSERT_TRUE(FileSystem::WriteAtomic(root / "secret.txt", "outside"));
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_symlink(root / "secret.txt", root / "data/link.txt");
    Resources::SetRoot(root / "data");
    // Moved in after SetRoot and still found below, so lookups see the folder as it is when they
    // are made.
    std::filesystem::rename(root / "Hills", root / "data/Hills");

    engine::LogCapture log;
    // The name is given without its extension and finds hills.ini.
    EXPECT_EQ(Resources::LoadText("Hills/hills").value_or(""), "[hill_1]\nk=90\n");
    struct Case {
        const char* path;
    } refused[] = {{"../secret.txt"}, {"Hills/../../secret.txt"}, {"/etc/passwd"}, {"link.txt"}, {""}};
    // Covers a step upwards, one hidden behind a valid folder, an absolute path, a link that leads
    // out, and no name. The link has a harmless name, so looking at the text of the path alone
    // would let it through.
    for (auto c : refused) EXPECT_FALSE(Resources::LoadBytes(c.path).has_value()) << c.path;
    EXPECT_EQ(Resources::List("Hills"), std::vector<std::string>{"Hills/hills.ini"});
    EXPECT_TRUE(Resources::List("..").empty());
    // Gives later tests the real data folder back.
    Resources::SetRoot(SKIJUMP_DATA_DIR);
}

namespace {
// The marker keeps a file that gives no content apart from an empty one, so a table can compare
// both with one check.
std::string Contents(const std::string& path) { return FileSystem::Read(path).value_or("<none>"); }
// Asks about the entry itself, so a link counts as there even when its target does not.
bool IsThere(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }
}  // namespace

TEST(DataFolder, ALinkInASaveFilesPlaceIsMovedAsideNeverFollowed) {
    struct Case {
        const char* what;
        std::function<void()> use;
    } cases[] = {
        {"read", [] { EXPECT_FALSE(DataFolder::ReadText("analytics.jsonl")); }},
        {"write", [] { EXPECT_TRUE(DataFolder::WriteText("analytics.jsonl", "ours")); }},
        {"append", [] { EXPECT_TRUE(DataFolder::AppendText("analytics.jsonl", "ours\n")); }},
        {"keep the previous",
         [] { EXPECT_TRUE(DataFolder::WriteText("analytics.jsonl", "ours", DataFolder::Generations::KeepPrevious)); }},
    };
    for (const Case& c : cases) {
        // dir comes last because the names used by the cases resolve in the most recently made
        // TempFolder. In the other order they would land next to the outside file.
        testing_support::TempFolder outside, dir;
        ASSERT_TRUE(FileSystem::WriteAtomic(outside / "system.conf", "theirs\n"));
        std::filesystem::create_symlink(outside / "system.conf", dir / "analytics.jsonl");
        engine::LogCapture log;
        c.use();
        EXPECT_EQ(Contents(outside / "system.conf"), "theirs\n") << c.what;
        // The link itself was renamed; it is not a copy of what it pointed to. For the three
        // writing cases an ordinary file now has the old name.
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "analytics.jsonl.bad")) << c.what;
        EXPECT_FALSE(std::filesystem::is_symlink(dir / "analytics.jsonl")) << c.what;
        EXPECT_FALSE(IsThere(dir / "analytics.jsonl.prev")) << c.what << ": a link is no generation";
        EXPECT_TRUE(log.Contains("symbolic link")) << c.what;
    }
    // Below the folder, too: an append never goes through a link that appears after the check.
    testing_support::TempFolder outside, dir;
    ASSERT_TRUE(FileSystem::WriteAtomic(outside / "system.conf", "theirs\n"));
    std::filesystem::create_symlink(outside / "system.conf", dir / "log");
    engine::LogCapture log;
    // FileSystem refuses the link and leaves it where it is. Moving it aside is DataFolder's part.
    EXPECT_FALSE(FileSystem::Append(dir / "log", "ours\n"));
    // A hard link is a second name for the same file and has no link type of its own, so a check
    // for symbolic links would accept it. The append has to be refused for another reason.
    ASSERT_EQ(::link((outside / "system.conf").c_str(), (dir / "hard").c_str()), 0);
    EXPECT_FALSE(FileSystem::Append(dir / "hard", "ours\n"));
    EXPECT_EQ(Contents(outside / "system.conf"), "theirs\n");
}

TEST(DataFolder, ADamagedFileGivesWayToThePreviousGeneration) {
    // rfind with position 0 can match at the start only, which makes this a test for the prefix
    // "good ".
    auto readable = [](const std::string& text) { return text.rfind("good ", 0) == 0; };
    struct Case {
        const char* what;
        const char *current, *previous;  // nullptr: no such file
        const char* read;                // nullptr: none
        const char* currentAfter;
        // Whether the current file must turn up under .bad, and the previous one under .prev.bad.
        bool damagedKept, previousKept;
    } cases[] = {
        {"current reads", "good 2", "good 1", "good 2", "good 2", false, false},
        {"one byte changed", "gooD 2", "good 1", "good 1", "good 1", true, false},
        {"an empty file", "", "good 1", "good 1", "good 1", true, false},
        {"no previous yet", "gooD 2", nullptr, nullptr, nullptr, true, false},
        {"both damaged", "gooD 2", "gooD 1", nullptr, nullptr, true, true},
        {"no file", nullptr, "good 1", nullptr, nullptr, false, false},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder dir;
        // Written as "no text or a successful write", so that a nullptr makes no file and is not
        // passed on as text.
        ASSERT_TRUE(!c.current || FileSystem::WriteAtomic(dir / "save.dat", c.current));
        ASSERT_TRUE(!c.previous || FileSystem::WriteAtomic(dir / "save.dat.prev", c.previous));
        engine::LogCapture log;
        // Tries the current file with the check, then the previous one. With "gooD 2" and "good
        // 1", the first goes to .bad and the second takes over the name save.dat, so the next
        // plain read finds it.
        auto text = DataFolder::ReadWithPrevious("save.dat", readable, "does not read");
        EXPECT_EQ(text.value_or("<none>"), c.read ? c.read : "<none>") << c.what;
        EXPECT_EQ(Contents(dir / "save.dat"), c.currentAfter ? c.currentAfter : "<none>") << c.what;
        EXPECT_EQ(Contents(dir / "save.dat.bad"), c.damagedKept ? c.current : "<none>") << c.what;
        EXPECT_EQ(Contents(dir / "save.dat.prev.bad"), c.previousKept ? c.previous : "<none>") << c.what;
        EXPECT_TRUE(!c.damagedKept || log.Contains("does not read")) << c.what;
    }
}

TEST(FileSystem, EachSaveKeepsTheGenerationBeforeIt) {
    testing_support::TempFolder dir;
    const auto keep = DataFolder::Generations::KeepPrevious;
    ASSERT_TRUE(DataFolder::WriteText("save.dat", "one", keep));
    EXPECT_FALSE(IsThere(dir / "save.dat.prev"));
    ASSERT_TRUE(DataFolder::WriteText("save.dat", "two", keep));
    ASSERT_TRUE(DataFolder::WriteText("save.dat", "two", keep));  // unchanged: nothing written, nothing shifts
    // Still "one". Had the repeated save shifted the generations, both files would now say "two"
    // and the older state would be lost.
    EXPECT_EQ(Contents(dir / "save.dat.prev"), "one");
    ASSERT_TRUE(DataFolder::WriteText("save.dat", "three", keep));
    EXPECT_EQ(Contents(dir / "save.dat"), "three");
    EXPECT_EQ(Contents(dir / "save.dat.prev"), "two");
    // Interrupted before the rename: both generations stay as they were.
    FileSystem::SetBeforeRenameHook([](const std::string&) { return false; });
    EXPECT_FALSE(DataFolder::WriteText("save.dat", "four", keep));
    FileSystem::SetBeforeRenameHook(nullptr);
    // The generations must not shift before the hook has agreed, or a stopped save would have
    // replaced "two" as the previous one.
    EXPECT_EQ(Contents(dir / "save.dat"), "three");
    EXPECT_EQ(Contents(dir / "save.dat.prev"), "two");
    DataFolder::Delete("save.dat");
    EXPECT_FALSE(IsThere(dir / "save.dat.prev")) << "a deleted file has no generation to come back from";
}

TEST(FileSystem, AKillAtAnyMomentOfASaveLeavesAReadableGeneration) {
    // Each child saves numbered generations as fast as it can and is killed at a random moment; the
    // file (or, failing it, its previous generation) must then hold one whole generation.
    const char* env = std::getenv("SKIJUMP_KILLS");
    // The environment variable allows longer runs; 20 kills otherwise.
    int kills = env ? std::atoi(env) : 20;
    testing_support::TempFolder dir;
    std::string path = dir / "save.dat";
    // The length depends on n as well as the number, so a mix of two generations does not pass for
    // either. Number 1000 gets 4000 + 23 letters.
    auto generation = [](int n) { return "generation " + std::to_string(n) + " " + std::string(4000 + n % 977, 'x') + "\n"; };
    auto whole = [&](const std::string& text) {
        // The number begins after the 11 characters of "generation ". The min keeps the pointer
        // inside a shorter text. The whole text is then built again from the number and compared,
        // which catches a cut tail too.
        int n = std::atoi(text.c_str() + std::min<size_t>(text.size(), 11));
        return text.rfind("generation ", 0) == 0 && text == generation(n);
    };
    // A fixed seed repeats the delays from run to run. Where in a save the kill lands still
    // depends on the machine.
    std::mt19937 random(12345);
    int saves = 0, fellBack = 0;
    for (int k = 0; k < kills; ++k) {
        // The child reports through this pipe that its first save is done. Without the wait, the
        // first kill could come before there is a file to check.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            for (int n = 1;; ++n) {
                // Children leave by _exit, so that they do not run the test program's own
                // shutdown. The codes 3 and 4 tell a failed save from a failed report.
                if (!FileSystem::WriteAtomic(path, generation(n), true)) ::_exit(3);
                if (n == 1 && ::write(ready[1], "1", 1) != 1) ::_exit(4);  // the first save is whole
            }
        }
        ::close(ready[1]);
        char byte;
        // The parent has closed its copy of the writing end, so a child that dies early makes this
        // return 0 instead of waiting forever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // Up to 10 milliseconds after the first save, while the child keeps on saving.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 10000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child's loop has no normal end. Anything but death by signal means that a save or
        // the report failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed with status " << WEXITSTATUS(status);
        auto current = FileSystem::Read(path);
        ASSERT_TRUE(current) << "kill " << k << ": the file is missing";
        if (!whole(*current)) ++fellBack;
        // There may be no previous generation yet, for instance when the first child is killed
        // after one save. Then the current file has to be whole by itself.
        if (auto previous = FileSystem::Read(FileSystem::PreviousOf(path)))
            EXPECT_TRUE(whole(*previous)) << "kill " << k << ": the previous generation is whole too";
        else
            EXPECT_TRUE(whole(*current)) << "kill " << k;
        // Children count from 1, so the number in the file is how many saves this child finished.
        saves += std::atoi(current->c_str() + 11);
    }
    EXPECT_EQ(fellBack, 0) << "the current file is always whole";
    // A kill between creating a temporary file and renaming it leaves that file behind. They are
    // counted and cleared here, after the last child has ended.
    int left = FileSystem::RemoveTemporaries(dir.path());
    std::printf("%d kills during %d saves: every current file whole, %d temporaries left and removed\n", kills, saves,
                left);
}

TEST(FileSystem, LeftoverTemporariesOfInterruptedSavesAreRemovedAndNothingElse) {
    testing_support::TempFolder dir;
    const char* ours[] = {"userPreferencesNew.dat.tmp.a1B2c3", "tdan.dat.tmp.XXXXXX", "nots.dat.tmp.000000"};
    // Near misses of the pattern, which wants a name, then ".tmp." and exactly six letters or
    // digits: no ending, five characters, seven, a dash among them, and no name in front.
    const char* theirs[] = {"save.dat", "save.dat.prev", "save.dat.bad", "notes.tmp", "a.tmp.12345", "a.tmp.1234567",
                            "a.tmp.12-456", ".tmp.abcdef"};
    for (const char* name : ours) ASSERT_TRUE(FileSystem::WriteAtomic(dir / name, "partial"));
    for (const char* name : theirs) ASSERT_TRUE(FileSystem::WriteAtomic(dir / name, "kept"));
    // A folder with a fitting name. It must stay, so the name is not the sole test.
    std::filesystem::create_directory(dir / "folder.tmp.abcdef");
    engine::LogCapture log;
    EXPECT_EQ(FileSystem::RemoveTemporaries(dir.path()), 3);
    EXPECT_TRUE(log.Contains("removed 3 temporary files"));
    for (const char* name : ours) EXPECT_FALSE(IsThere(dir / name)) << name;
    for (const char* name : theirs) EXPECT_TRUE(IsThere(dir / name)) << name;
    EXPECT_TRUE(IsThere(dir / "folder.tmp.abcdef"));
}

TEST(FileSystem, ASaveFolderTheGameCannotUseSaysWhy) {
    struct Case {
        const char* what;
        // The comma in the lambdas does the preparation first and then returns the folder's path.
        std::function<std::string(const testing_support::TempFolder&)> make;  // the folder to lock
        const char* reason;
    } cases[] = {
        {"a file", [](auto& d) { return FileSystem::WriteAtomic(d / "file", "x"), d / "file"; }, "is not a folder"},
        {"below a file", [](auto& d) { return FileSystem::WriteAtomic(d / "file", "x"), d / "file/saves"; }, "cannot be made"},
        {"a folder as its lock", [](auto& d) { return std::filesystem::create_directory(d / ".lock"), d.path(); },
         "is not a regular file"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder dir;
        std::string folder = c.make(dir);
        FileSystem::FolderLock lock = FileSystem::LockFolder(folder);
        EXPECT_LT(lock.fd, 0) << c.what;
        // Not in use, just unusable: problem has to name both the folder and the cause, since fd
        // is negative either way.
        EXPECT_FALSE(lock.inUse) << c.what;
        EXPECT_NE(lock.problem.find(folder), std::string::npos) << c.what << ": " << lock.problem;
        EXPECT_NE(lock.problem.find(c.reason), std::string::npos) << c.what << ": " << lock.problem;
    }
    // One the player may not write in: checked in a child that is not the superuser.
    testing_support::TempFolder dir;
    ::chmod(dir.path().c_str(), 0555);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Permissions do not hold the superuser back, so the child gives up that role first. The
        // group goes before the user, because afterwards there would be no right left to change
        // it. Exit code 2 means that this failed, 1 that the lock gave the wrong answer.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        FileSystem::FolderLock lock = FileSystem::LockFolder(dir.path());
        ::_exit(lock.fd < 0 && !lock.inUse && lock.problem.find("is not writable") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(dir.path().c_str(), 0755);
    // Nothing in the child reports to the test framework, so its exit code carries the result.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(FileSystem, WritesRefuseDevicesAndFifosWithoutWaiting) {
    testing_support::TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "shot.png").c_str(), 0644), 0);
    engine::LogCapture log;
    EXPECT_FALSE(FileSystem::WriteAtomic(dir / "shot.png", "picture"));
    // A device is refused as the target, as the FIFO is, with one error each.
    EXPECT_FALSE(FileSystem::WriteAtomic("/dev/full", "picture"));
    EXPECT_EQ(log.ErrorCount(), 2);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    // The device node is still there. A rename that went through would have put an ordinary file
    // in its place.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // A refused write at this level does not move anything aside.
    EXPECT_FALSE(IsThere(dir / "shot.png.bad"));
}
