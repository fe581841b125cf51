/*
 * Copies the saved name to the label once, in Start; later changes of the name are not followed.
 */
#include "core/texts/SetUserName.h"

#include "core/save/UserPreferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void SetUserName::Start() {
    UserPreferences* holder = UserPreferences::FindHolder();
    auto* label = GetComponent<engine::Text>();
    if (holder && label) label->text = holder->playerData.playerName;
}
