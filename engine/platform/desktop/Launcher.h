// Starts a desktop program from an argument vector (never through a shell) without waiting for it.
#pragma once
#include <string>
#include <vector>

namespace engine::Launcher {

// argv[0] is looked up on PATH; false when it could not be started.
bool Start(const std::vector<std::string>& argv);
bool IsOnPath(const std::string& program);
// A program (a path, not looked up) in a session of its own, so it outlives this process and a
// terminal's Ctrl+C; no input, its output appended to `outputFile`. Its pid, or 0 when it could not
// be started. Ended ones are collected by later calls.
int StartDetached(const std::vector<std::string>& argv, const std::string& outputFile);
// Collects the started programs that have ended.
void Reap();

}  // namespace engine::Launcher
