/*
 * Reports the size a uniform grid needs and places children in its cells. CalculateLayoutInput
 * stores minimum and preferred totals per axis, while SetLayout works out the cell counts again
 * from the actual rectangle. Each SetLayout call computes both coordinates of a cell but writes
 * just the one for its axis.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

namespace engine {

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int n = static_cast<int>(rectChildren().size());
    float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    float cell = axis == 0 ? cellSize.x : cellSize.y, sp = axis == 0 ? spacing.x : spacing.y;
    int minCount = 1, prefCount = 1;
    if (axis == 0) {
        // A fixed row count rounds the columns up: 7 children in 2 rows need 4. A flexible grid
        // accepts one column but prefers a near square, so 7 children prefer 3.
        if (constraint == Constraint::FixedColumnCount) minCount = prefCount = constraintCount;
        else if (constraint == Constraint::FixedRowCount) minCount = prefCount = (n + constraintCount - 1) / std::max(1, constraintCount);
        else prefCount = std::max(1, int(std::ceil(std::sqrt(float(n)))));
    } else {
        // The row count depends on the current width, so the horizontal layout has to be applied
        // before the vertical input is calculated.
        float width = rect() ? rect()->rect().width : 0;
        // One spacing is added because n cells have n - 1 gaps: without padding, width 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The small constant keeps an exact fit
        // from rounding down to 2.
        int cols = std::max(1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        if (constraint == Constraint::FixedColumnCount) cols = std::max(1, constraintCount);
        minCount = prefCount = constraint == Constraint::FixedRowCount ? constraintCount : (n + cols - 1) / cols;
    }
    // Takes off the gap counted after the last cell: 3 * 110 - 10 = 320, plus padding.
    total_[axis][0] = pad + minCount * (cell + sp) - (minCount > 0 ? sp : 0);
    total_[axis][1] = pad + prefCount * (cell + sp) - (prefCount > 0 ? sp : 0);
    total_[axis][2] = -1;
}

void GridLayoutGroup::SetLayout(int axis) {
    RectTransform* self = rect();
    if (!self) return;
    auto children = rectChildren();
    int n = static_cast<int>(children.size());
    Vector2 size = self->rect().size();
    int cellsX, cellsY;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = (n + cellsX - 1) / cellsX;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = (n + cellsY - 1) / cellsY;
    } else {
        cellsX = std::max(1, int(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cellsY = std::max(1, int(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    int corner = static_cast<int>(startCorner);
    // Relies on the order of the Corner values: odd ones are on the right, 2 and 3 at the bottom.
    bool fromRight = corner % 2 == 1, fromBottom = corner / 2 == 1;
    int perLine = startAxis == Axis::Horizontal ? cellsX : cellsY;
    // Counts the cells really filled, so alignment moves the visible block: 2 children in a row
    // with room for 5 give 2. A fixed constraint uses the whole grid instead.
    int actualX = startAxis == Axis::Horizontal ? std::clamp(n, 1, cellsX) : std::clamp((n + cellsY - 1) / std::max(1, cellsY), 1, cellsX);
    int actualY = startAxis == Axis::Horizontal ? std::clamp((n + cellsX - 1) / std::max(1, cellsX), 1, cellsY) : std::clamp(n, 1, cellsY);
    if (constraint != Constraint::Flexible) {
        actualX = cellsX;
        actualY = cellsY;
    }
    Vector2 used{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{padding.left + (size.x - padding.horizontal() - used.x) * HorizontalFraction(childAlignment),
                  padding.top + (size.y - padding.vertical() - used.y) * VerticalFraction(childAlignment)};
    for (int i = 0; i < n; ++i) {
        int px = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int py = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors the index within the used block: of 3 columns, 0 becomes 2.
        if (fromRight) px = actualX - 1 - px;
        if (fromBottom) py = actualY - 1 - py;
        if (axis == 0)
            SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        else
            SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace engine
