/*
 * Turns the argument list into an Options value in one pass from left to right, stopping at the
 * first mistake with a message in error. Whether files, scenes or hills exist is not checked here.
 */
#include "app/Options.h"

#include "engine/runtime/Culture.h"

namespace app {

const char* Usage() {
    return "usage: skijump [options]\n"
           "  --headless          no window and no audio device\n"
           "  --data-dir DIR      packaged data folder (default: data/ beside the binary's source)\n"
           "  --save-dir DIR      where saves live (default: $XDG_DATA_HOME/skijump)\n"
           "  --settings FILE     user settings file (key = value lines)\n"
           "  --set KEY=VALUE     override one setting\n"
           "  --frames N          run N frames, then quit\n"
           "  --scene NAME        start in a named scene (development)\n"
           "  --hill ID           with --scene GameRoom: a single-player competition on catalogue hill ID\n"
           "  --screenshot FILE   write the last frame as a PNG (with --frames; works headless)\n"
           "  --script FILE       play the commands of FILE, then quit (status 3 when one fails)\n";
}

// The list must not hold the program's name, which would be refused as an unknown option. A
// repeated option keeps its last value, while repeated --set pairs are all kept in order.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's index past the value it takes, so the value is not read as an option
        // next. Whatever follows is taken as it stands, even if it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--save-dir") {
            if (!value(o.saveDir)) return std::nullopt;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--hill") {
            if (!value(o.hill)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            auto n = engine::Culture::ParseInt(v);
            // Zero is accepted and differs from leaving the option out, which keeps frames empty.
            if (!n || *n < 0) {
                error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
            o.frames = *n;
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            auto eq = v.find('=');
            // The first equals sign splits the pair: "a=b=c" gives key "a" and value "b=c". "a="
            // gives an empty value, and "=c" is refused for its empty key.
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs KEY=VALUE";
                return std::nullopt;
            }
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
