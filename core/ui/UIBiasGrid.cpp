/*
 * UpdateLayout places the children row by row through an aligner built afresh from the current
 * fields, then sizes the panel. LateUpdate lays out again when the child count changes and slides
 * the panel sideways as it scrolls. Other changes, such as a new spacing, need a call to
 * UpdateLayout.
 */
#include "core/ui/UIBiasGrid.h"

#include "core/ui/UIItemTypeLabel.h"
#include "engine/scene/GameObject.h"

std::unique_ptr<IBiasAligner> UIBiasGrid::Aligner() const {
    BiasAligmentData data{horizontalCells, rowsOffsetX, topOffset, rightOffset, leftOffset, bottomOffset, {spacingX, spacingY}};
    return BiassAlignerFactory::CreateBiasAligner(aligment, itemSize, data);
}

void UIBiasGrid::LateUpdate() {
    if (!rectTransform) return;
    if (rectTransform->childCount() != childsTransformsCount) UpdateLayout();
    float h = rectTransform->sizeDelta.y;
    if (h == 0) return;
    engine::Vector2& p = rectTransform->anchoredPosition;
    // The bottom margin counts as a fraction of a row. With height 500, 5 rows, no bottom margin
    // and rowsOffsetX 20, scrolling by 100 gives -(100/500) * 20 * 5 = -20, one row's slant.
    p.x = -(p.y / h) * rowsOffsetX * (bottomOffset / (itemSize.y + spacingY) + rows);
}

void UIBiasGrid::SetPanelAligment() {
    if (auto aligner = Aligner()) aligner->SetPanelAligment(rectTransform);
}

void UIBiasGrid::UpdateLayout() {
    if (!rectTransform) rectTransform = gameObject()->rectTransform();
    auto aligner = Aligner();
    // Fewer than one cell would make the modulo below divide by zero.
    if (!aligner || !rectTransform || horizontalCells < 1) return;
    aligner->SetPanelAligment(rectTransform);
    childsTransformsCount = rectTransform->childCount();
    if (childsTransformsCount == 0) return;  // the last size stays
    // The first tile raises this to row 0; the increment after the loop turns the last index into
    // a count.
    rows = -1;
    int column = 0;
    for (engine::Transform* t : rectTransform->children()) {
        auto* child = dynamic_cast<engine::RectTransform*>(t);
        if (!child) continue;
        aligner->SetElementAligment(child);
        bool wide = child->sizeDelta.x > 2 * itemSize.x;
        // With 3 cells, columns 0 to 2 share a row and column 3 opens the next, which is why a
        // closed row sets column to horizontalCells.
        if (column % horizontalCells == 0 || wide) {
            ++rows;
            column = 0;
        }
        child->anchoredPosition = aligner->ElementAnchoredPosition(rows, column);
        // A wide tile takes a row of its own; a group label closes its row.
        column = wide || child->gameObject()->GetComponent<UIItemTypeLabel>() ? horizontalCells : column + 1;
    }
    ++rows;
    aligner->SetPanelSize(rectTransform, rows);
}
