/*
 * Builds a scroll view on an existing object: a masked viewport stretched over it, a content
 * column whose height follows its rows, and a ScrollRect that joins the two, handing the caller
 * the column to fill.
 */
#include "modes/ScrollColumn.h"

#include "core/ui/UiWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

ScrollColumn BuildScrollColumn(engine::GameObject* scroll, const char* contentName, engine::Color viewportColour) {
    engine::GameObject* viewport = UiWidgets::Stretched("Viewport", scroll);
    viewport->AddComponent<engine::Image>()->color = viewportColour;
    viewport->AddComponent<engine::Mask>();
    engine::GameObject* content = engine::GameObject::CreateUI(contentName, viewport->transform());
    auto* rect = content->rectTransform();
    // Anchors the content across the viewport's top edge with its pivot there too, so it keeps the
    // viewport's width and grows downwards as rows are added.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 0};
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->content = rect;
    scrollRect->viewport = viewport->rectTransform();
    scrollRect->horizontal = false;
    scrollRect->movementType = engine::ScrollRect::MovementType::Clamped;
    scrollRect->scrollSensitivity = 60;
    return {.content = content, .column = column};
}
