/*
 * Sizes the scroll content as if every row existed, but keeps cells only for the rows around the
 * view. Both refill methods size the content, stop the scrolling, set the content's offset and
 * force all cells to be filled again. LateUpdate then follows the scrolling and fills only rows
 * that came into view. A changed totalCount is therefore picked up by the next LateUpdate, but
 * changed data of a row already shown needs a refill.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ScrollRect* RecyclingListView::scroll() const { return GetComponent<ScrollRect>(); }

// An explicit height wins, then the template's height but at least 1, then 40 when there is no
// template rectangle.
float RecyclingListView::RowHeight() const {
    if (rowHeight > 0) return rowHeight;
    if (cellTemplate && cellTemplate->rectTransform()) return std::max(1.0f, cellTemplate->rectTransform()->sizeDelta.y);
    return 40;
}

void RecyclingListView::SizeContent() {
    ScrollRect* s = scroll();
    if (!s || !s->content) return;
    RectTransform* c = s->content;
    c->anchorMin = {0, 1};
    c->anchorMax = {1, 1};
    c->pivot = {0.5f, 1};
    c->sizeDelta.x = 0;
    // Ten rows of 40 with spacing 5 and no padding give 400 + 45 = 445. The max keeps an empty
    // list from subtracting a spacing.
    float h = paddingTop + paddingBottom + totalCount * RowHeight() + std::max(0, totalCount - 1) * spacing;
    c->sizeDelta.y = h;
}

void RecyclingListView::RefillCells(int start) {
    ScrollRect* s = scroll();
    if (!s || !s->content) return;
    SizeContent();
    s->StopMovement();
    start = std::clamp(start, 0, std::max(0, totalCount - 1));
    RectTransform* v = s->viewport ? s->viewport : gameObject()->rectTransform();
    float maxY = std::max(0.0f, s->content->sizeDelta.y - v->rect().height);
    // Rows near the end cannot reach the top: with content 445 high and a view of 200 the limit is
    // 245, so row 8 at 360 stops there.
    s->content->anchoredPosition.y = std::clamp(paddingTop + start * (RowHeight() + spacing), 0.0f, maxY);
    UpdateCells(true);
}

void RecyclingListView::RefillCellsFromEnd(int offset) {
    ScrollRect* s = scroll();
    if (!s || !s->content) return;
    SizeContent();
    s->StopMovement();
    RectTransform* v = s->viewport ? s->viewport : gameObject()->rectTransform();
    float maxY = std::max(0.0f, s->content->sizeDelta.y - v->rect().height);
    // With the same limit of 245 and a step of 45, an offset of 2 gives 155; a large offset stops
    // at the first row.
    s->content->anchoredPosition.y = std::max(0.0f, maxY - offset * (RowHeight() + spacing));
    UpdateCells(true);
}

void RecyclingListView::StopMovement() {
    if (ScrollRect* s = scroll()) s->StopMovement();
}

std::vector<int> RecyclingListView::shownRows() const {
    std::vector<int> rows;
    for (auto& c : cells_)
        if (c.object && c.row >= 0 && c.object->activeSelf()) rows.push_back(c.row);
    // Reuse leaves the cells in no particular row order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void RecyclingListView::LateUpdate() { UpdateCells(false); }

void RecyclingListView::UpdateCells(bool force) {
    ScrollRect* s = scroll();
    if (!s || !s->content || !cellTemplate) return;
    SizeContent();
    RectTransform* v = s->viewport ? s->viewport : gameObject()->rectTransform();
    float step = RowHeight() + spacing;
    float top = s->content->anchoredPosition.y - paddingTop, viewH = v->rect().height;
    int first = std::max(0, int(std::floor(top / step)));
    // Without padding, an offset of 100, a step of 45 and a view of 200 give rows 2 to 6. When
    // totalCount is 0, last is -1, so no row is wanted and every cell goes free.
    int last = std::min(totalCount - 1, int(std::floor((top + viewH) / step)));
    std::vector<int> wanted;
    for (int r = first; r <= last; ++r) wanted.push_back(r);
    // Cells that left the view are handed to rows that came in.
    std::vector<size_t> free;
    for (size_t i = 0; i < cells_.size(); ++i) {
        Cell& c = cells_[i];
        if (!c.object) continue;
        bool keep = !force && c.row >= first && c.row <= last;
        if (keep)
            std::erase(wanted, c.row);
        else
            free.push_back(i);
    }
    for (int row : wanted) {
        size_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            GameObject* o = Instantiate(cellTemplate, s->content);
            cells_.push_back({o, -1});
            index = cells_.size() - 1;
        }
        // Taken only after push_back, which may move the cells and would leave an earlier
        // reference dangling.
        Cell& cell = cells_[index];
        GameObject* o = cell.object.get();
        o->SetActive(true);
        cell.row = row;
        if (auto* rt = o->rectTransform()) {
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->pivot = {0.5f, 1};
            rt->sizeDelta = {0, RowHeight()};
            rt->anchoredPosition = {0, -(paddingTop + row * step)};
        }
        // Components are told first, so the callback has the last word on what the cell shows.
        for (auto& comp : o->components())
            if (auto* lc = dynamic_cast<IListCell*>(comp.get())) lc->ScrollCellIndex(row);
        if (onFillCell) onFillCell(o, row);
    }
    for (size_t i : free) {
        // Row -1 lies below any value of first, so a hidden cell is not kept for a row and stays
        // available for reuse.
        cells_[i].row = -1;
        cells_[i].object->SetActive(false);
    }
}

}  // namespace engine
