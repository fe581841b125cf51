// The game's private data folder, where every save file lives. A file name is appended to the
// folder's path as given ("/tdan.dat" and "nots.dat" both land inside it).
#pragma once
#include <functional>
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

    // Files whose loss costs the player progress keep their previous generation beside them
    // (name + ".prev"), written as part of each save at no extra write.
    enum class Generations { One, KeepPrevious };

    static bool Exists(std::string_view fileName);
    // None when missing; a file (or directory, FIFO, symbolic link...) that cannot be read is logged and
    // moved aside.
    static std::optional<std::string> ReadText(std::string_view fileName);
    // For files written with KeepPrevious: the current text when `readable` takes it. Otherwise the
    // damaged file is kept aside and the previous generation, when `readable` takes it, becomes the
    // current file again. None when the file is missing or neither generation reads (both then kept
    // aside, unless that fails: the file then still exists).
    static std::optional<std::string> ReadWithPrevious(std::string_view fileName,
                                                       const std::function<bool(const std::string&)>& readable,
                                                       std::string_view reason);
    // Atomic; a file that already holds the text is not written again. A symbolic link in its place is
    // moved aside first.
    static bool WriteText(std::string_view fileName, std::string_view text, Generations generations = Generations::One);
    // One write at the end of the file (line logs); a symbolic link in its place is moved aside first.
    static bool AppendText(std::string_view fileName, std::string_view text);
    static bool Holds(std::string_view fileName, std::string_view text);
    static bool Delete(std::string_view fileName);
    static std::string MoveAside(std::string_view fileName, std::string_view reason);
};

}  // namespace engine
