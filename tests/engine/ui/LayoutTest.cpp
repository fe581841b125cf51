/*
 * Checks where rectangles end up in canvas pixels, with y pointing up. The first test sets
 * anchors, pivot and size by hand; the others let layout groups and size fitters place things,
 * then force a rebuild at once and do not wait for a frame. Results are read back through world
 * corners, so they cover the whole chain from settings to final position. The fixture's widgets
 * are centred on the point they are given.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {
// Corner 0 is the bottom left and corner 2 the top right, which is enough for a rectangle that is
// not rotated.
Rect CanvasRect(GameObject* o) {
    Vector3 c[4];
    o->rectTransform()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
}  // namespace

using RectTransformLayout = UIFixture;

// The parent covers x 120 to 520 and y 140 to 340. A child's size is the span between its anchors
// plus sizeDelta, and its pivot sits at the anchor point plus anchoredPosition. In the third case
// the pivot is at (520 - 10, 340 - 10) = (510, 330), and taking off 100 x 50 gives the corner
// (410, 280). In the fifth, 400 - 20 = 380 wide and 200 - 40 = 160 high.
TEST_F(RectTransformLayout, AnchorsPivotsAndSizeDeltaPlaceFixedAndStretchedRects) {
    auto* parent = Widget("Parent", {320, 240}, {400, 200});
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;  // canvas pixels
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {270, 215, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {130, 160, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {410, 280, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {120, 140, 400, 200}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {130, 160, 380, 160}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {120, 310, 400, 30}},
    };
    for (auto& c : cases) {
        auto* o = GameObject::CreateUI("Child", parent->transform());
        auto* rt = o->rectTransform();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->anchoredPosition = c.anchoredPosition;
        EXPECT_EQ(CanvasRect(o), c.expected) << c.anchorMin.x << "," << c.anchorMax.x << " pivot " << c.pivot.x;
    }
}

using LayoutGroups = UIFixture;

TEST_F(LayoutGroups, VerticalGroupWithFitterStacksChildrenAndSizesItself) {
    auto* list = Widget("List", {320, 240}, {200, 10});
    auto* rt = list->rectTransform();
    // With the pivot on the top edge, that edge stays at y 240 while the fitter changes the
    // height, so the list grows downwards.
    rt->pivot = {0.5f, 1};
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the rows are 200 - 10 - 10 = 180 wide, and the height
    // sum below starts with 5 and ends with 15.
    group->padding = {10, 10, 5, 15};
    group->spacing = 4;
    group->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    float heights[] = {30, 50, 20};
    std::vector<GameObject*> rows;
    for (float h : heights) {
        auto* row = GameObject::CreateUI("Row", list->transform());
        row->AddComponent<LayoutElement>()->preferredHeight = h;
        rows.push_back(row);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, 5 + 30 + 4 + 50 + 4 + 20 + 15);
    float top = 240;  // pivot at the top
    EXPECT_EQ(CanvasRect(rows[0]), (Rect{230, top - 5 - 30, 180, 30}));
    // The second row starts 5 + 30 + 4 = 39 below the top and the third 39 + 50 + 4 = 93.
    EXPECT_EQ(CanvasRect(rows[1]), (Rect{230, top - 39 - 50, 180, 50}));
    EXPECT_EQ(CanvasRect(rows[2]), (Rect{230, top - 93 - 20, 180, 20}));
}

TEST_F(LayoutGroups, HorizontalGroupSharesSpareWidthByFlexibleSizeAndAligns) {
    auto* bar = Widget("Bar", {320, 240}, {300, 40});
    auto* group = bar->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->spacing = 10;
    auto* a = GameObject::CreateUI("A", bar->transform());
    a->AddComponent<LayoutElement>()->preferredWidth = 50;
    auto* b = GameObject::CreateUI("B", bar->transform());
    auto* be = b->AddComponent<LayoutElement>();
    be->preferredWidth = 50;
    be->flexibleWidth = 1;
    // An inactive child must take neither width nor spacing. If it counted, a second gap of 10
    // would leave B only 230.
    auto* hidden = GameObject::CreateUI("Hidden", bar->transform());
    hidden->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar->rectTransform());
    EXPECT_FLOAT_EQ(CanvasRect(a).width, 50);
    // The bar is 300 wide, so B gets 300 - 50 - 10 = 240: its preferred 50 plus the spare 190.
    EXPECT_FLOAT_EQ(CanvasRect(b).width, 240);  // all the spare width
    EXPECT_FLOAT_EQ(CanvasRect(b).x, 170 + 60);

    // A negative value means no flexible width, so nobody takes the spare space and the alignment
    // decides where it goes.
    be->flexibleWidth = -1;
    group->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar->rectTransform());
    // The content is 50 + 10 + 50 = 110 wide, which leaves 95 on either side.
    EXPECT_FLOAT_EQ(CanvasRect(a).x, 170 + (300 - 110) / 2.0f);
}

TEST_F(LayoutGroups, GridFillsRowsWithFixedColumns) {
    auto* grid = Widget("Grid", {320, 240}, {400, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(GameObject::CreateUI("Cell", grid->transform()));
    grid->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
    // The fitter narrows the grid from 400 to its three columns and two gaps, 170.
    EXPECT_FLOAT_EQ(grid->rectTransform()->sizeDelta.x, 3 * 50 + 2 * 10);
    Rect first = CanvasRect(cells[0]);
    // Cells are compared with the first one, so the check does not depend on where the grid
    // starts. The third is two steps of 50 + 10 to the right; the fourth opens a new row, 40 + 5
    // lower.
    EXPECT_EQ(CanvasRect(cells[2]), (Rect{first.x + 120, first.y, 50, 40}));
    EXPECT_EQ(CanvasRect(cells[3]), (Rect{first.x, first.y - 45, 50, 40}));
}

TEST_F(LayoutGroups, TextFitterTakesThePreferredTextSize) {
    auto* label = Widget("Label", {320, 240}, {10, 10});
    auto* t = label->AddComponent<Text>();
    t->text = "Hello";
    t->fontSize = 20;
    auto* fit = label->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(label->rectTransform());
    EXPECT_NEAR(label->rectTransform()->sizeDelta.x, t->MeasureWidth("Hello"), 0.01f);
    // The label starts at 10 x 10, so these bounds show that both axes really grew, even if the
    // measured width were wrong.
    EXPECT_GT(label->rectTransform()->sizeDelta.x, 40);
    EXPECT_GT(label->rectTransform()->sizeDelta.y, 20);
}
