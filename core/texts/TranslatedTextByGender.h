// A translated label with a second text id for a female player.
#pragma once
#include "core/texts/GetTranslatedText.h"
#include "engine/scene/Object.h"

class UserPreferences;

class GetTranslatedTextGenderSpecific : public GetTranslatedText {
public:
    std::string sectionNameFemale;
    bool isMale = true;
    engine::Ref<UserPreferences> userPreferences;

    explicit GetTranslatedTextGenderSpecific(std::string male = {}, std::string female = {})
        : GetTranslatedText(std::move(male)), sectionNameFemale(std::move(female)) {}
    void Awake() override;
    void Start() override;
    // Shows the id of the player's gender, whatever id is given.
    void SetPanelText(const std::string& id) override;
};
