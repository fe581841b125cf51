/*
 * Computes where the tiles of a grid with sideways-shifted rows go and how large its panel must
 * be. The factory picks the aligner for a side, and both sides share the corner anchoring, from
 * which the tile positions are measured.
 */
#include "core/ui/BiasAligners.h"

#include <cmath>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"

void CornerBiasAligner::SetPanelAligment(engine::RectTransform* t) const {
    // With both anchors on one point, sizeDelta is the plain size, which SetPanelSize relies on.
    if (t) t->anchorMin = t->anchorMax = t->pivot = corner_;
}

engine::Vector2 RightBiasAligner::ElementAnchoredPosition(int row, int coll) const {
    // Rows go down as y falls: with tiles 100 high, a spacing of 10 and no top offset, row 2 sits
    // at -220.
    return {data.rightOffset + row * data.rowsOffsetX + coll * (data.spacing.x - itemSize.x),
            data.topOffset - row * (itemSize.y + data.spacing.y)};
}

void RightBiasAligner::SetPanelSize(engine::RectTransform* transform, int rowsCount) const {
    // The row shift may be negative, but the width needs its magnitude: 3 rows at -20 add 60.
    transform->sizeDelta = {data.rightOffset + data.leftOffset + data.horizontalCells * (itemSize.x + data.spacing.x) +
                                rowsCount * std::fabs(data.rowsOffsetX),
                            data.bottomOffset + data.topOffset + rowsCount * (itemSize.y + data.spacing.y)};
    engine::Debug::Log("UIBiasGrid size: " + engine::Culture::FloatToString(transform->sizeDelta.x) + ", " +
                       engine::Culture::FloatToString(transform->sizeDelta.y));
}

engine::Vector2 LeftBiasAligner::ElementAnchoredPosition(int row, int coll) const {
    return {data.rightOffset + row * data.rowsOffsetX - coll * (data.spacing.x - itemSize.x),
            data.topOffset - row * (itemSize.y + data.spacing.y)};
}

void LeftBiasAligner::SetPanelSize(engine::RectTransform* transform, int rowsCount) const {
    // Here 3 rows at a shift of 20 add (3 + 1) * 20 = 80.
    transform->sizeDelta = {data.rightOffset + data.leftOffset + data.horizontalCells * (itemSize.x + data.spacing.x) +
                                (rowsCount + 1) * std::fabs(data.rowsOffsetX),
                            data.bottomOffset + data.topOffset + rowsCount * (itemSize.y + data.spacing.y)};
}

// The aligner keeps its own copy of the size and offsets, so later changes to the caller's data
// don't reach it.
std::unique_ptr<IBiasAligner> BiassAlignerFactory::CreateBiasAligner(Alignment alignment, engine::Vector2 elementSize,
                                                                     BiasAligmentData aligmentData) {
    switch (alignment) {
        case Alignment::Right: return std::make_unique<RightBiasAligner>(elementSize, aligmentData);
        case Alignment::Left: return std::make_unique<LeftBiasAligner>(elementSize, aligmentData);
    }
    return nullptr;
}
