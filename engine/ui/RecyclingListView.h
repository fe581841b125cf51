// A long vertical list that makes cells only for the rows in view and reuses them while scrolling:
// a row count, a fill callback per shown row, refill from a row or from the end.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class ScrollRect;
class GameObject;

// A cell told which row it shows (by the list, through the component on the cell).
class IListCell {
public:
    virtual ~IListCell() = default;
    virtual void ScrollCellIndex(int index) = 0;
};

class RecyclingListView : public Component {
public:
    int totalCount = 0;
    GameObject* cellTemplate = nullptr;  // copied for each cell; kept inactive
    float rowHeight = 0;                 // the template's height when 0
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0;
    std::function<void(GameObject* cell, int row)> onFillCell;

    // The scroll view on the same object; its content holds the cells.
    ScrollRect* scroll() const;
    // Starts the list with row `start` at the top.
    void RefillCells(int start = 0);
    // Starts the list at its end, `offset` rows before the last screenful.
    void RefillCellsFromEnd(int offset = 0);
    void StopMovement();
    // Rows whose cells exist now, in order.
    std::vector<int> shownRows() const;
    int cellCount() const { return static_cast<int>(cells_.size()); }

    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override { return nullptr; }

private:
    float RowHeight() const;
    void SizeContent();
    void UpdateCells(bool force);
    struct Cell {
        Ref<GameObject> object;
        int row = -1;
    };
    std::vector<Cell> cells_;
};

}  // namespace engine
