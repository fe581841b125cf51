#include "engine/platform/desktop/Launcher.h"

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
    std::erase_if(children(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

bool Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    ReapEnded();
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    children().push_back(pid);
    return true;
}

bool IsOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace engine::Launcher
