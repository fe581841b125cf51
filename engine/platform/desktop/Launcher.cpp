/*
 * Starts child programs with posix_spawn and remembers their pids in one list shared by both start
 * functions. Each start first collects children that have ended, so the list is cleared as a side
 * effect of later calls or by an explicit Reap. The list has no lock, so calls must not overlap
 * between threads.
 */
#include "engine/platform/desktop/Launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

namespace engine::Launcher {

namespace {
std::vector<pid_t>& children() {
    static std::vector<pid_t> c;
    return c;
}
// Collects the programs that have ended, so none lingers as a zombie.
void ReapEnded() {
    // With WNOHANG, waitpid gives 0 while the child runs, its pid once it has ended and -1 on
    // error. The last two both drop the entry, as there is nothing left to wait for.
    std::erase_if(children(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

bool Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    ReapEnded();
    std::vector<char*> args;
    // The pointers borrow the strings in argv, which outlive the spawn call; the list must end
    // with a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    children().push_back(pid);
    return true;
}

int StartDetached(const std::vector<std::string>& argv, const std::string& outputFile) {
    if (argv.empty()) return 0;
    ReapEnded();
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // File actions run in the order added: output is opened as 1 before 2 is made a copy of it, so
    // errors reach the same file.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawn_file_actions_addclosefrom_np(&files, 3);  // nothing of ours (windows, sockets) stays open in it
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    sigset_t none;
    sigemptyset(&none);
    // A child inherits the caller's blocked signals; the empty mask lets it receive them normally.
    posix_spawnattr_setsigmask(&attributes, &none);
    pid_t pid = 0;
    int failed = ::posix_spawn(&pid, args[0], &files, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (failed) return 0;
    children().push_back(pid);
    return static_cast<int>(pid);
}

void Reap() { ReapEnded(); }

bool IsOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream folders(path);
    std::string folder;
    // Empty PATH entries are skipped: "/usr/bin::/bin" tests two folders.
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace engine::Launcher
