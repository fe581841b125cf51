/*
 * Looks up a text id and writes the result to the label on the same object; sectionName keeps its
 * old value when another id is passed.
 */
#include "core/texts/GetTranslatedText.h"

#include "core/texts/LanguageController.h"
#include "engine/ui/Text.h"

void GetTranslatedText::SetPanelText(const std::string& id) {
    LanguageController* texts = LanguageController::instance();
    auto* label = GetComponent<engine::Text>();
    if (!texts || !label) return;  // the label keeps its authored text
    label->text = LanguageController::WithSpaces(LanguageController::WithNewLines(texts->GetLocalizedString(id)));
}
