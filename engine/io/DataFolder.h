// The game's private data folder, where every save file lives. A file name is appended to the
// folder's path as given ("/tdan.dat" and "nots.dat" both land inside it).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // The folder: the one set here (tests, the --save-dir option), else the "saveDir" setting,
    // else $XDG_DATA_HOME/<name>, else ~/.local/share/<name> (the application's name). Created on first use.
    static std::string Path();
    static void SetPath(std::string folder);  // "" returns to the setting and the XDG default
    // The user's folder whatever SetPath says: the "saveDir" setting, else the XDG default. Not created.
    static std::string UserPath();
    static std::string PathOf(std::string_view fileName);

    static bool Exists(std::string_view fileName);
    // None when missing; a file (or directory, FIFO...) that cannot be read is logged and moved aside.
    static std::optional<std::string> ReadText(std::string_view fileName);
    // Atomic; a file that already holds the text is not written again.
    static bool WriteText(std::string_view fileName, std::string_view text);
    static bool Holds(std::string_view fileName, std::string_view text);
    static bool Delete(std::string_view fileName);
    static std::string MoveAside(std::string_view fileName, std::string_view reason);
};

}  // namespace engine
