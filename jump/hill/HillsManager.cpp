/*
 * Loads the hills from the asset files into one static list and answers lookups on it. The first
 * manager built fills the list and then unlocks hills by region; later managers find the flag set
 * and share the same data, locks included. An engine reset empties the list, so the next manager
 * starts afresh.
 */
#include "jump/hill/HillsManager.h"

#include <algorithm>

#include "engine/runtime/Culture.h"
#include "engine/io/IniFile.h"
#include "engine/io/Resources.h"
#include "core/texts/LanguageController.h"
#include "engine/scene/Engine.h"
#include "jump/hill/RegionsManager.h"

bool HillsManager::initialized = false;
std::vector<Hill> HillsManager::hills;
namespace {
// Names follow the player's language; without the language service (tools) the English table serves.
std::string Translate(const std::string& id) {
    // An engine without a language controller also falls through to the table.
    if (engine::Engine::exists())
        if (auto* language = LanguageController::instance()) return language->GetLocalizedString(id);
    static std::string root;
    static engine::IniFile table;
    // The parsed table is kept between calls and read again only when the resource root changes.
    if (root != engine::Resources::Root()) {
        root = engine::Resources::Root();
        table = engine::IniFile::FromResource("Languages/Strings_English");
    }
    return table.GetString(id, "text", "");
}
}  // namespace

namespace {
// The constant exists for its initializer, which registers the reset hook during static
// initialization.
const bool resetHook = [] {
    engine::AddEngineResetHook([] { HillsManager::Reset(); });
    return true;
}();
}  // namespace

HillsManager::HillsManager() : hillsSources{"Hills/hills", "Hills/team_mode_hills"} {
    if (initialized) return;
    // Loading must come first, because unlocking walks the loaded hills.
    InitializeHills();
    CheckUnlockedLevels(GameMode::Story);
    CheckUnlockedLevels(GameMode::Team);
}

void HillsManager::InitializeHills() {
    // Files append in source order, so GetHill prefers the first file when an id appears in both.
    for (const std::string& source : hillsSources) LoadHillsFromFile(source);
    initialized = true;
}

void HillsManager::LoadHillsFromFile(const std::string& path) {
    engine::IniFile asset = engine::IniFile::FromResource(path);
    int first = asset.GetInt("initial_hill", "value", 0);
    // Numbering starts at the file's own first id and ends at the first gap: with 5 as the start,
    // sections 5 and 6 load, and a missing 7 hides an 8.
    for (int n = first;; ++n) {
        std::string section = "skocznia_" + std::to_string(n);
        if (!asset.HasSection(section)) break;
        Hill hill;
        hill.id = n;
        // Translated once at load, so a language change shows only after a reset and reload.
        hill.name = Translate(asset.GetString(section, "name", ""));
        hill.prefab = asset.GetString(section, "prefab", "");
        hill.constructionPoint = asset.GetInt(section, "constructionPoint", 0);
        hill.sprite = asset.GetString(section, "sprite", "");
        hill.hillSize = asset.GetInt(section, "hillSize", 0);
        hill.worldName = asset.GetString(section, "worldName", "");
        hill.lineScale = asset.GetFloat(section, "lineScale", 1.0f);
        hill.hillPositionInWorld = asset.GetInt(section, "hillPositionInWorld", 0);
        hill.hillPreviewBackground = "HillPreviews/" + asset.GetString(section, "hill_preview_background", "hill_prev_green");
        hill.hillPreviewStyle = "HillPreviews/" + asset.GetString(section, "hill_preview_style", "hill_prev_style_special");
        // Two lookups: the hill's key names another section, and that section holds the sprite.
        hill.backgroundSprite = asset.GetString(asset.GetString(section, "background_sprite", ""), "sprite", "");
        hills.push_back(std::move(hill));
    }
}

const Hill* HillsManager::GetHill(int id) const {
    for (const Hill& hill : hills)
        if (hill.id == id) return &hill;
    return nullptr;
}

std::string HillsManager::BackgroundSprite(const std::string& hillId) const {
    auto id = engine::Culture::ParseInt(hillId);
    // Text that does not parse is treated like an unknown id.
    const Hill* hill = id ? GetHill(static_cast<int>(*id)) : nullptr;
    return hill ? hill->backgroundSprite : std::string();
}

// Returns copies, so changing a result leaves the catalogue as it was.
std::vector<Hill> HillsManager::GetHills(const std::string& worldName) const {
    std::vector<Hill> out;
    for (const Hill& hill : hills)
        if (hill.worldName == worldName) out.push_back(hill);
    return out;
}

std::vector<int> HillsManager::GetHillsIds(const std::string& worldName) const {
    std::vector<int> ids;
    for (const Hill& hill : GetHills(worldName)) ids.push_back(hill.id);
    return ids;
}

std::vector<Hill> HillsManager::GetHillsSortedByHillPositionInWorld(const std::string& worldName) const {
    std::vector<Hill> out = GetHills(worldName);
    // Hills with equal positions keep their load order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Hill& a, const Hill& b) { return a.hillPositionInWorld < b.hillPositionInWorld; });
    return out;
}

std::vector<Hill> HillsManager::GetUnlockedAllHills() const {
    std::vector<Hill> out;
    for (const Hill& hill : hills)
        if (!hill.isLocked) out.push_back(hill);
    return out;
}

// Only ever clears locks; a hill whose world matches no region of the mode keeps its state.
void HillsManager::CheckUnlockedLevels(GameMode mode) {
    RegionsManager regionsManager(mode);
    for (const Region& region : regionsManager.GetSortedRegionsById())
        for (Hill& hill : hills)
            if (hill.worldName == region.worldName) hill.isLocked = false;
}

void HillsManager::Reset() {
    // Pointers handed out by GetHill dangle after this.
    hills.clear();
    initialized = false;
}
