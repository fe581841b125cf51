/*
 * Reads the gender from the save record in Start, before the first text is set, because
 * SetPanelText chooses the id by it. Without a save record isMale keeps its value.
 */
#include "core/texts/TranslatedTextByGender.h"

#include "core/state/Globals.h"
#include "core/save/UserPreferences.h"

void GetTranslatedTextGenderSpecific::Awake() { userPreferences = UserPreferences::FindHolder(); }

void GetTranslatedTextGenderSpecific::Start() {
    if (userPreferences)
        isMale = userPreferences->playerData.playerGender != static_cast<int>(Globals::GENDER::FEMALE);
    SetPanelText(sectionName);
}

void GetTranslatedTextGenderSpecific::SetPanelText(const std::string&) {
    GetTranslatedText::SetPanelText(isMale ? sectionName : sectionNameFemale);
}
