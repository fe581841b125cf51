/*
 * Turns save file names into paths inside one folder and hands the file work to FileSystem. Path
 * looks up the override and the setting afresh on each call and PathOf builds on it, so a new
 * override takes effect at the next file operation. MoveLinkAside runs before ReadText reads and
 * before WriteText and AppendText write. ReadWithPrevious adds a fallback to the previous
 * generation, judged by a test that the caller passes in.
 */
#include "engine/io/DataFolder.h"

#include "engine/runtime/ApplicationIdentity.h"

#include <cstdlib>
#include <filesystem>

#include "engine/io/FileSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace engine {
namespace {
// A static inside a function is built on first use, so it is ready even if another file's start-up
// code asks for the folder.
std::string& Override() {
    static std::string folder;
    return folder;
}

const Setting<std::string>& SaveDirSetting() {
    static Setting<std::string> s("saveDir", "");
    return s;
}

std::string XdgFolder() {
    const std::string& name = ApplicationIdentity::Get().name;
    // A relative XDG_DATA_HOME is ignored, as the XDG rules require. With /data and the name game
    // the result is /data/game.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/" + name;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + name;
    // Without a usable home the folder is a hidden one in the working directory.
    return "." + name;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (SaveDirSetting(), true);
}  // namespace

std::string DataFolder::Path() {
    std::string folder = Override();
    if (folder.empty()) folder = SaveDirSetting().Get();
    if (folder.empty()) folder = XdgFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // A failure to create the folder is logged and the path is returned all the same, so callers
    // learn of it from their own file operation.
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) Debug::LogError("files: cannot create the data folder " + folder);
    }
    return folder;
}

void DataFolder::SetPath(std::string folder) { Override() = std::move(folder); }

std::string DataFolder::UserPath() {
    std::string folder = SaveDirSetting().Get();
    if (folder.empty()) folder = XdgFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Adds a slash just where the name lacks one: in /data/game both nots.dat and /nots.dat give
// /data/game/nots.dat. An empty name gives the folder itself. Calling this may create the folder,
// through Path.
std::string DataFolder::PathOf(std::string_view fileName) {
    std::string folder = Path();
    if (!fileName.empty() && fileName.front() != '/') folder += '/';
    return folder + std::string(fileName);
}

bool DataFolder::Exists(std::string_view fileName) { return FileSystem::Exists(PathOf(fileName)); }

namespace {
// Save files are the game's own: a link in their place is moved aside, never followed.
void MoveLinkAside(const std::string& path) {
    if (FileSystem::IsLink(path)) FileSystem::MoveAside(path, "a symbolic link where a save file belongs");
}
}  // namespace

std::optional<std::string> DataFolder::ReadText(std::string_view fileName) {
    std::string path = PathOf(fileName);
    MoveLinkAside(path);
    std::optional<std::string> text = FileSystem::Read(path, FileSystem::Links::Refuse);
    // Whatever of that name cannot be read is kept aside, so the next save does not replace it.
    if (!text && std::filesystem::exists(std::filesystem::symlink_status(path))) FileSystem::MoveAside(path, "cannot be read");
    return text;
}

std::optional<std::string> DataFolder::ReadWithPrevious(std::string_view fileName,
                                                        const std::function<bool(const std::string&)>& readable,
                                                        std::string_view reason) {
    std::string path = PathOf(fileName);
    // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
    // be handled by ReadText. A file that is truly absent ends here, without a look at the
    // previous generation.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path))) return std::nullopt;
    // ReadText moves aside what it cannot read, so below an empty text means that nothing is left
    // at path to keep.
    std::optional<std::string> text = ReadText(fileName);
    if (text && readable(*text)) return text;
    std::string previousPath = FileSystem::PreviousOf(path);
    std::optional<std::string> previous;
    if (std::filesystem::exists(std::filesystem::symlink_status(previousPath))) {
        MoveLinkAside(previousPath);
        previous = FileSystem::Read(previousPath, FileSystem::Links::Refuse);
    }
    // The test runs on the previous text last, so whatever a caller's readable stores, as
    // BinnaryFile::Load does with its data, belongs to the text returned.
    if (previous && readable(*previous)) {
        // The damaged file is kept aside under a second name first, so the save never goes missing.
        if (text && FileSystem::KeepAside(path, reason).empty()) FileSystem::MoveAside(path, reason);
        if (!FileSystem::WriteAtomic(path, *previous)) return std::nullopt;
        Debug::LogError("files: " + path + " restored from its previous generation");
        return previous;
    }
    if (text) FileSystem::MoveAside(path, reason);
    if (previous) FileSystem::MoveAside(previousPath, reason);
    return std::nullopt;
}

bool DataFolder::WriteText(std::string_view fileName, std::string_view text, Generations generations) {
    // A file that already holds the text is left alone: the flush to disk is the costly part of a save.
    std::string path = PathOf(fileName);
    // This also protects the previous generation: saving A, B and B again leaves A as the previous
    // one, where a second write would have put B there.
    if (FileSystem::Holds(path, text)) return true;
    MoveLinkAside(path);
    return FileSystem::WriteAtomic(path, text, generations == Generations::KeepPrevious);
}

bool DataFolder::AppendText(std::string_view fileName, std::string_view text) {
    std::string path = PathOf(fileName);
    MoveLinkAside(path);
    return FileSystem::Append(path, text);
}

bool DataFolder::Holds(std::string_view fileName, std::string_view text) { return FileSystem::Holds(PathOf(fileName), text); }

bool DataFolder::Delete(std::string_view fileName) { return FileSystem::Delete(PathOf(fileName)); }

std::string DataFolder::MoveAside(std::string_view fileName, std::string_view reason) {
    return FileSystem::MoveAside(PathOf(fileName), reason);
}

}  // namespace engine
