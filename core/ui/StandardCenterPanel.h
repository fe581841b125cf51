// What the two connection pop-ups share: translated title and button, a picture, no close button,
// and only one pop-up of a kind on screen (a later one removes itself).
#pragma once
#include <string>

#include "core/texts/LanguageController.h"
#include "core/ui/CenterPanelManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

template <class Kind>
class StandardCenterPanel : public CenterPanelManager {
public:
    void Awake() override {
        CenterPanelManager::Awake();
        if (titleText) SetPanelTitle(Localized(titleTextSectionName, titleText->text));
        if (acceptButtonText) SetAcceptButtonText(Localized(acceptButtonTextSectionName, acceptButtonText->text));
        SetPanelImage(engine::SpriteLibrary::Load(imageResourcePath));
        DeactivateCloseButton();
        if (engine::FindObjectsOfType<Kind>(true).size() > 1) engine::Destroy(gameObject());
    }

    // OK closes the pop-up as the close button would.
    void OnAcceptButtonPressed() override { OnCloseButtonPressed(); }

    void CreatePanelDependecies() override {
        CenterPanelManager::CreatePanelDependecies();
        languageController = engine::FindObjectOfType<LanguageController>(true);
    }

protected:
    StandardCenterPanel(std::string title, std::string button, std::string image)
        : titleTextSectionName(std::move(title)),
          acceptButtonTextSectionName(std::move(button)),
          imageResourcePath(std::move(image)) {}

    std::string titleTextSectionName;
    std::string acceptButtonTextSectionName;
    std::string imageResourcePath;
    LanguageController* languageController = nullptr;

private:
    // Without the text service the template's own (English) texts stay.
    std::string Localized(const std::string& id, const std::string& fallback) const {
        std::string text = languageController ? languageController->GetLocalizedStringWithNewLineCharacters(id) : "";
        return text.empty() ? fallback : text;
    }
};
