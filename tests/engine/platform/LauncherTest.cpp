/*
 * Starts shell commands that run on after StartDetached has returned, so the test polls the file
 * their output goes to and compares it with the returned process ids.
 */
#include "engine/platform/desktop/Launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/io/FileSystem.h"
#include "support/TempFolder.h"

namespace {

// Compares the whole text, so output written halfway is not accepted. After ten seconds it returns
// what it last read, which lets the failed check show it; a file not there yet reads as empty.
std::string WaitForText(const std::string& path, const std::string& text) {
    std::string read;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10); std::chrono::steady_clock::now() < until;) {
        read = engine::FileSystem::Read(path).value_or("");
        if (read == text) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return read;
}

TEST(LauncherTest, ADetachedProgramRunsInASessionOfItsOwnAndAppendsItsOutput) {
    testing_support::TempFolder folder;
    std::string out = folder / "out.txt";
    // Its own session: the session id (the sixth field of its stat) is its own pid.
    int first = engine::Launcher::StartDetached({"/bin/sh", "-c", "echo \"$$ $(cut -d' ' -f6 /proc/$$/stat)\""}, out);
    ASSERT_GT(first, 0);
    EXPECT_EQ(WaitForText(out, std::to_string(first) + " " + std::to_string(first) + "\n"),
              std::to_string(first) + " " + std::to_string(first) + "\n");
    // Writes to the error stream, so both streams have to reach the file, and the first line must
    // survive the second start.
    int second = engine::Launcher::StartDetached({"/bin/sh", "-c", "echo again >&2"}, out);
    ASSERT_GT(second, 0);
    std::string both = std::to_string(first) + " " + std::to_string(first) + "\nagain\n";
    EXPECT_EQ(WaitForText(out, both), both);
    EXPECT_NE(getsid(0), first);
    EXPECT_EQ(engine::Launcher::StartDetached({folder / "no-such-program"}, out), 0);
    engine::Launcher::Reap();
}

}  // namespace
