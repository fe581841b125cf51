/*
 * Keeps a text label in step with one level field of the saved player's jumper. Start resolves the
 * field name once, and Refresh then polls through the kept pointer, so a changed level shows at
 * the next tick. Without a save holder or a known field, the label keeps its text.
 */
#include "character/room/GetJumperInfoField.h"

#include "character/room/InfoAboutBarData.h"
#include "core/save/UserPreferences.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void GetJumperInfoField::Start() {
    textComponent = GetComponent<engine::Text>();
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return;
    jumperData = &holder->playerData.jumperData;
    field = JumperLevelField(*jumperData, fieldName);
    if (!field) {
        engine::Debug::LogError("GetJumperInfoField: no level field \"" + fieldName + "\"");
        return;
    }
    StartCoroutine(Refresh());
}

engine::Routine GetJumperInfoField::Refresh() {
    while (true) {
        if (textComponent && field) textComponent->text = std::to_string(*field);
        // A zero interval would spin inside one frame.
        if (timeBetweenIntervalsInSeconds > 0)
            co_await engine::WaitForSeconds(timeBetweenIntervalsInSeconds);
        else
            co_await engine::NextFrame{};
    }
}
