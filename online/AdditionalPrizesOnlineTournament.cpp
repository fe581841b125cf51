#include "online/AdditionalPrizesOnlineTournament.h"

#include "core/progress/ExpTables.h"
#include "engine/io/IniFile.h"

AdditionalPrizesOnlineTournament::AdditionalPrizesOnlineTournament() {
    engine::IniFile ini = engine::IniFile::FromResource("AdditionalPrizesOnlineTournaments");
    ExpTables::ForEachNumbered(ini, "place_", 1, [&](const std::string& section, int n) {
        prizes.push_back({n, ExpTables::ReadInt(ini, section, "exp", 0), ExpTables::ReadInt(ini, section, "money", 0)});
    });
}
