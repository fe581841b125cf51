/*
 * Chooses between two text ids by the saved gender: Awake finds the preferences, then Start reads
 * them and shows the text.
 */
#include "core/TranslatedTextByGender.h"

#include "core/Globals.h"
#include "core/UserPreferences.h"

void GetTranslatedTextGenderSpecific::Awake() { userPreferences = UserPreferences::FindHolder(); }

void GetTranslatedTextGenderSpecific::Start() {
    // Any value other than FEMALE counts as male.
    if (userPreferences)
        isMale = userPreferences->playerData.playerGender != static_cast<int>(Globals::GENDER::FEMALE);
    SetPanelText(sectionName);
}

void GetTranslatedTextGenderSpecific::SetPanelText(const std::string&) {
    GetTranslatedText::SetPanelText(isMale ? sectionName : sectionNameFemale);
}
