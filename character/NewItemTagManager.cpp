#include "character/NewItemTagManager.h"

#include <algorithm>

#include "engine/io/BinnaryFile.h"
#include "engine/io/IniFile.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"

void NewItemTagManager::Awake() {
    newItemTagData = {};
    setsNeedingNewItemTag.clear();
    if (engine::Resources::Exists(std::string(kAsset) + ".ini")) {
        engine::IniFile asset = engine::IniFile::FromResource(kAsset);
        for (int n = 1; asset.HasSection(kSectionPrefix + std::to_string(n)); ++n)
            setsNeedingNewItemTag.push_back(asset.GetInt(kSectionPrefix + std::to_string(n), "id", -1));
    }
    if (!engine::BinnaryFile::Exists(fileName)) {
        engine::BinnaryFile::Save(fileName, newItemTagData);
    } else if (auto data = engine::BinnaryFile::Load<NewItemTagData>(fileName)) {
        newItemTagData = *data;
    } else {
        // Moved aside by the reader: every listed set counts as new again, and the next try-on
        // writes a fresh file.
        engine::Debug::LogError(fileName + " could not be read; the new-set tags start afresh");
    }
    RemoveTried();
}

bool NewItemTagManager::IsNewTagNeeded(int setId) const {
    return std::find(setsNeedingNewItemTag.begin(), setsNeedingNewItemTag.end(), setId) != setsNeedingNewItemTag.end();
}

void NewItemTagManager::TriedOnSet(int setId) {
    newItemTagData.triedOnNewItems.push_back(setId);
    // Written atomically (temporary file, then rename), so a crash never loses the list.
    engine::BinnaryFile::Save(fileName, newItemTagData);
    RemoveTried();
}

void NewItemTagManager::RemoveTried() {
    for (int id : newItemTagData.triedOnNewItems) {
        auto it = std::find(setsNeedingNewItemTag.begin(), setsNeedingNewItemTag.end(), id);
        if (it != setsNeedingNewItemTag.end()) setsNeedingNewItemTag.erase(it);
    }
}
