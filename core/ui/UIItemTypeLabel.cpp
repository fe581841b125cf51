/*
 * Epic selects the epic sprite and text id, and any other value the normal sprite and common id; a
 * missing image or text component is skipped.
 */
#include "core/ui/UIItemTypeLabel.h"

#include "core/ui/UiWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIItemTypeLabel::SetItemType(ItemQuality quality) {
    bool epic = quality == ItemQuality::Epic;
    if (auto* image = GetComponentInChildren<engine::Image>()) image->sprite = epic ? epicItemSprite : normalItemSprite;
    if (auto* text = GetComponentInChildren<engine::Text>())
        text->text = UiWidgets::Text(epic ? "EquipmentQuality_Epic" : "EquipmentQuality_Common");
}
