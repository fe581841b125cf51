/*
 * Supplies the cipher keys as settings with built-in defaults. Changing a key makes data written
 * under the old one unreadable.
 */
#include "core/save/SaveKeys.h"

#include "engine/runtime/Settings.h"

namespace {
// DES takes a key of exactly eight bytes; this also limits them to printable ASCII.
bool EightAscii(const std::string& key) {
    if (key.size() != 8) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

struct Keys {
    engine::Setting<std::string> userPreferences{"keys.userPreferences", "tx9d26ek", EightAscii, true};
    engine::Setting<std::string> recordsManager{"keys.recordsManager", "wp7c61ua", EightAscii, true};
    engine::Setting<std::string> serverCopy{"keys.serverCopy", "qm51w4rz", EightAscii, true};
};

const Keys& keys() {
    // Built on first use, so other start-up code can ask for a key whatever the initialisation
    // order.
    static Keys k;
    return k;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (keys(), true);
}  // namespace

std::string SaveKeys::UserPreferences() { return keys().userPreferences.Get(); }
std::string SaveKeys::RecordsManager() { return keys().recordsManager.Get(); }
std::string SaveKeys::ServerCopy() { return keys().serverCopy.Get(); }
