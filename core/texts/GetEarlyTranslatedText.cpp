/*
 * In Awake, looks for an existing text service and writes its text for sectionName, leaving '^' as
 * stored.
 */
#include "core/texts/GetEarlyTranslatedText.h"

#include "core/texts/LanguageController.h"
#include "engine/ui/Text.h"

void GetEarlyTranslatedText::Awake() {
    auto* texts = engine::FindObjectOfType<LanguageController>();
    auto* label = GetComponent<engine::Text>();
    if (texts && label) label->text = LanguageController::WithNewLines(texts->GetLocalizedString(sectionName));
}
