#include "team/TeamExp.h"

#include "core/progress/ExpTables.h"
#include "engine/io/IniFile.h"

TeamExp::TeamExp() {
    engine::IniFile levels = engine::IniFile::FromResource("TeamPlayerExp");
    levelExp = ExpTables::ReadLevels(levels, 0);
    defaultLevelExp = ExpTables::ReadDefaultLevel(levels, 0);
    positionBonus = ExpTables::ReadPlaces(engine::IniFile::FromResource("TeamPositionBonus"));
}
