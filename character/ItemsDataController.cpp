/*
 * Reads the three skin assets into plain lists and finds helmets by id. The getters all go through
 * EnsureLoaded, so whichever is called first fills all three lists and later calls reuse them.
 */
#include "character/ItemsDataController.h"

#include <string>

#include "engine/io/IniFile.h"
#include "engine/runtime/ColorUtility.h"
#include "engine/runtime/Log.h"

namespace {
void ReadItem(const engine::IniFile& ini, const std::string& section, ItemData& item) {
    item.id = ini.GetInt(section, "id", -1);
    item.image = ini.GetString(section, "image");
    item.price = ini.GetInt(section, "price", -1);
}

std::vector<ItemData> ReadItems(const char* file, const std::string& prefix) {
    engine::IniFile ini = engine::IniFile::FromResource(file);
    std::vector<ItemData> items;
    // Counting stops at the first gap: with torso_1, torso_2 and torso_4, the last is not read.
    for (int n = 1; ini.HasSection(prefix + std::to_string(n)); ++n)
        ReadItem(ini, prefix + std::to_string(n), items.emplace_back());
    return items;
}

// Text that is no HTML colour keeps white, as a missing key does.
engine::Color ReadColour(const engine::IniFile& ini, const std::string& section, const char* key) {
    std::string text = ini.GetString(section, key, "#FFFFFF");
    if (std::optional<engine::Color32> c = engine::ColorUtility::TryParseHtmlString(text))
        return c->ToColor();
    engine::Debug::LogError("Skins/Helmets " + section + ": " + key + " is no colour: " + text);
    return engine::Color::white();
}

HelmetData ReadHelmet(const engine::IniFile& ini, const std::string& section) {
    HelmetData helmet;
    ReadItem(ini, section, helmet);
    helmet.gender = ini.GetString(section, "gender", "m");
    helmet.a_colour = ReadColour(ini, section, "a_colour");
    helmet.b_colour = ReadColour(ini, section, "b_colour");
    return helmet;
}
}  // namespace

void ItemsDataController::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so the assets are read once even when a list comes out empty.
    loaded_ = true;
    torsoItems = ReadItems(torsoFile, "torso_");
    footsItems = ReadItems(footsFile, "foot_");
    helmetsItems.clear();
    engine::IniFile ini = engine::IniFile::FromResource(helmetsFile);
    for (int n = 1; ini.HasSection("helmet_" + std::to_string(n)); ++n)
        helmetsItems.push_back(ReadHelmet(ini, "helmet_" + std::to_string(n)));
    // This section has no number, so the loop cannot reach it. Being last, it loses to a numbered
    // helmet with the same id.
    if (ini.HasSection(helmetLordSection)) helmetsItems.push_back(ReadHelmet(ini, helmetLordSection));
}

// The pointer leads into helmetsItems and holds only while that list is unchanged; an unknown id
// gives null.
const HelmetData* ItemsDataController::GetHelmetData(int skinId) {
    EnsureLoaded();
    for (const HelmetData& helmet : helmetsItems)
        if (helmet.id == skinId) return &helmet;
    return nullptr;
}
