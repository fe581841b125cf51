/*
 * Forwards clicks and animation events; without a map or template name, nothing happens.
 */
#include "core/ui/SceneButtons.h"

void ShowOptionButton::ShowTopBar() {
    if (auto* map = engine::FindObjectOfType<ICareerMapTopBar>()) map->ShowTopBar();
}

void CreateInstanceFromTemplate::OnClick() {
    if (!templateToInstantiate.empty()) engine::Instantiate(templateToInstantiate);
}
