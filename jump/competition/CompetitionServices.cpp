/*
 * Gives access to the shared services object and looks up hills and INI values. Install puts the
 * object into the engine's service registry, from which Current fetches it. INI lookups pass
 * through Asset, which keeps parsed files in a cache while an engine exists.
 */
#include "jump/competition/CompetitionServices.h"

#include "engine/scene/Engine.h"

#include <map>

#include "engine/runtime/Culture.h"
#include "jump/hill/HillsManager.h"
#include "engine/io/IniFile.h"
#include "engine/io/Resources.h"

CompetitionServices& CompetitionServices::Current() { return engine::Services::Get<CompetitionServices>(); }

void CompetitionServices::Install(std::shared_ptr<CompetitionServices> services) { engine::Services::Set(std::move(services)); }

std::optional<CompetitionHill> CompetitionServices::GetHill(const std::string& hillId) {
    // Text that is no number and an id the catalogue does not know both give no value.
    auto id = engine::Culture::ParseInt(hillId);
    if (!id) return std::nullopt;
    HillsManager catalogue;
    const Hill* hill = catalogue.GetHill(static_cast<int>(*id));
    if (!hill) return std::nullopt;
    return CompetitionHill{hill->prefab, hill->hillSize, hill->constructionPoint, hill->name, hill->lineScale};
}

namespace {
// Read once per run; a run without an engine (tools) reads every time.
struct IniCache {
    std::map<std::string, engine::IniFile> files;
};

const engine::IniFile& Asset(const std::string& path) {
    // Holds just the latest file, so a returned reference shows other content after the next
    // uncached call on this thread.
    thread_local engine::IniFile uncached;
    if (!engine::Engine::exists()) return uncached = engine::IniFile::FromResource(path);
    auto& cache = engine::Services::Get<IniCache>().files;
    // The root is part of the key, so switching the data folder does not return a file cached from
    // the previous one.
    std::string key = engine::Resources::Root() + "|" + path;
    auto it = cache.find(key);
    // Map elements stay in place on insertion, so references handed out earlier remain valid.
    if (it == cache.end()) it = cache.emplace(key, engine::IniFile::FromResource(path)).first;
    return it->second;
}
}  // namespace

bool CompetitionServices::HasIniSection(const std::string& asset, const std::string& section) {
    return Asset(asset).HasSection(section);
}

std::optional<std::string> CompetitionServices::FindIniValue(const std::string& asset, const std::string& section,
                                                             const std::string& key) {
    return Asset(asset).Find(section, key);
}
