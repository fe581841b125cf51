// Starts a desktop program from an argument vector (never through a shell) without waiting for it.
#pragma once
#include <string>
#include <vector>

namespace engine::Launcher {

// argv[0] is looked up on PATH; false when it could not be started.
bool Start(const std::vector<std::string>& argv);
bool IsOnPath(const std::string& program);

}  // namespace engine::Launcher
