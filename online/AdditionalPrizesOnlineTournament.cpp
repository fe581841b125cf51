/*
 * Reads numbered place sections into a list of prizes and finds the prize of a given place.
 */
#include "online/AdditionalPrizesOnlineTournament.h"

#include "core/progress/ExpTables.h"
#include "engine/io/IniFile.h"

void AdditionalPrizesOnlineTournament::LoadPrizesFromFile() { LoadPrizes(engine::IniFile::FromResource(kAsset)); }

void AdditionalPrizesOnlineTournament::LoadPrizes(const engine::IniFile& ini) {
    // Emptied first, so loading again replaces the prizes instead of listing each place twice.
    prizesList.clear();
    ExpTables::ForEachNumbered(ini, "place_", 1, [&](const std::string& section, int n) {
        prizesList.push_back({n, ExpTables::ReadInt(ini, section, "exp", 0), ExpTables::ReadInt(ini, section, "money", 0)});
    });
}

std::optional<AdditionalPrizeDTO> AdditionalPrizesOnlineTournament::GetPrize(int position) const {
    // Compares the stored place, not the index, so 0, negative and unlisted places give nullopt.
    for (const auto& prize : prizesList)
        if (prize.place == position) return prize;
    return std::nullopt;
}
