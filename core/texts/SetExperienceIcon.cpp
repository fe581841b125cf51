/*
 * Finds both variants in Awake and switches off the one that does not fit the language. The other
 * is not switched on, so it must already be active to be seen.
 */
#include "core/texts/SetExperienceIcon.h"

#include "core/texts/GameLanguage.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/GameObject.h"

namespace {
// Gives the first match, or null; deeper descendants are not searched.
engine::GameObject* DirectChild(engine::Transform* parent, const std::string& name) {
    for (engine::Transform* child : parent->children())
        if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
}
}  // namespace

void SetExperienceIcon::Awake() {
    polishIcon = DirectChild(transform(), polishIconName);
    internationalIcon = DirectChild(transform(), internationalIconName);
    bool polish = GameLanguage::GetSystemLanguageForDevice() == static_cast<int>(engine::SystemLanguage::Polish);
    if (engine::GameObject* hidden = polish ? internationalIcon.get() : polishIcon.get()) hidden->SetActive(false);
}
