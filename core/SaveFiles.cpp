// PROVISIONAL: in-memory until the engine's file layer is merged.
#include "core/SaveFiles.h"

#include <map>

#include "engine/scene/Engine.h"

namespace {
// The transparent comparator lets find and count take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& files() {
    static std::map<std::string, std::string, std::less<>> f;
    // The comma expression yields true after adding the hook, so the hook is added once, on the
    // first call, and an engine reset empties the files.
    static bool hooked = (engine::AddEngineResetHook([] { f.clear(); }), true);
    (void)hooked;
    return f;
}
}  // namespace

bool SaveFiles::Exists(std::string_view n) { return files().count(n) > 0; }
std::optional<std::string> SaveFiles::Read(std::string_view n) {
    auto it = files().find(n);
    if (it == files().end()) return std::nullopt;
    return it->second;
}
bool SaveFiles::Write(std::string_view n, std::string_view t) {
    files()[std::string(n)] = std::string(t);
    return true;
}
bool SaveFiles::Delete(std::string_view n) { return files().erase(std::string(n)) > 0; }
std::string SaveFiles::MoveAside(std::string_view n, std::string_view) {
    auto it = files().find(n);
    if (it == files().end()) return "";
    // For example "a.dat" becomes "a.dat.bad", replacing an earlier file of that name.
    std::string aside = std::string(n) + ".bad";
    files()[aside] = it->second;
    files().erase(std::string(n));
    return aside;
}
std::string SaveFiles::Encrypt(std::string_view t, std::string_view) { return "E" + std::string(t); }
// Text without the leading E counts as a failure: "Eabc" gives "abc", while "abc" gives an empty
// string, which JsonDecoder::Parse turns into none.
std::string SaveFiles::Decrypt(std::string_view t, std::string_view) {
    return t.starts_with("E") ? std::string(t.substr(1)) : "";
}
std::optional<Json> SaveFiles::LoadOldPlayerData(std::string_view) { return std::nullopt; }
