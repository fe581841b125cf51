// Command line of the skijump binary.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string saveDir;
    std::string settingsFile;
    std::optional<long long> frames;
    std::string scene;
    std::string hill;  // a catalogue hill id for a competition started from the command line
    std::string screenshot;  // PNG of the last frame
    std::string script;      // a play script run on the frame loop
    std::vector<std::pair<std::string, std::string>> settings;  // --set key=value
    bool help = false;
};

// Returns the options, or an error text for a bad command line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
