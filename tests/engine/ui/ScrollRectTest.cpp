/*
 * Checks scrolling by code, by dragging and through a list that recycles its cells. All tests
 * share one setup, a masked 200 x 100 viewport that scrolls only vertically. The content hangs
 * from the viewport's top edge, so its anchoredPosition.y is the distance scrolled down and the
 * expected values can be read straight from it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {
struct ScrollSetup {
    ScrollRect* scroll;
    RectTransform* content;
};

ScrollSetup MakeScroll(UIFixture& f, float contentHeight) {
    auto* view = f.Widget("ViewPort", {320, 240}, {200, 100});
    view->AddComponent<Image>();
    view->AddComponent<Mask>();
    auto* content = GameObject::CreateUI("Content", view->transform())->rectTransform();
    // Anchored across the top edge with a top pivot, the content is as wide as the viewport and
    // its y is 0 at the top. The largest scroll is the content height less 100.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, contentHeight};
    auto* s = view->AddComponent<ScrollRect>();
    s->content = content;
    s->horizontal = false;
    return {s, content};
}
}  // namespace

using ScrollRectTest = UIFixture;

TEST_F(ScrollRectTest, NormalisedPositionMapsTopToOneAndBottomToZero) {
    auto [s, content] = MakeScroll(*this, 500);
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 1);
    s->setVerticalNormalizedPosition(0);
    // The range is 500 - 100 = 400, so position 0 means y 400 and 0.25 means 0.75 * 400 = 300.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
    s->setVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST_F(ScrollRectTest, DraggingScrollsAndElasticEdgesSpringBack) {
    auto [s, content] = MakeScroll(*this, 500);
    script.Press(0, {320, 240});
    Frame();
    // Each move gets its own frame, so the drag advances in steps of 10.
    for (int y = 250; y <= 300; y += 10) {
        script.Move(0, {320, float(y)});
        Frame();
    }
    // The drag counts from where it passed the threshold (10 px after the press).
    EXPECT_NEAR(content->anchoredPosition.y, 50, 0.01f);
    script.Release(0);
    Frame(120);
    EXPECT_GT(content->anchoredPosition.y, 50);  // inertia carried it on
    EXPECT_LE(content->anchoredPosition.y, 400);

    // Pulled past the top, the content comes back to the edge.
    s->StopMovement();
    content->anchoredPosition.y = -50;
    Frame(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.05f);
}

TEST_F(ScrollRectTest, RecyclingListMakesCellsOnlyForVisibleRows) {
    auto [s, content] = MakeScroll(*this, 0);
    auto* cellTemplate = GameObject::CreateUI("Cell");
    // The template's height is the row height the list works with.
    cellTemplate->rectTransform()->sizeDelta = {0, 20};
    cellTemplate->SetActive(false);
    auto* list = s->gameObject()->AddComponent<RecyclingListView>();
    list->cellTemplate = cellTemplate;
    list->totalCount = 1000;
    std::vector<int> filled;
    list->onFillCell = [&](GameObject*, int row) { filled.push_back(row); };
    list->RefillCells(0);
    EXPECT_EQ(list->shownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));  // 100 px of 20 px rows, one partly
    EXPECT_LE(list->cellCount(), 6);

    filled.clear();
    list->RefillCells(500);
    EXPECT_EQ(list->shownRows().front(), 500);
    // The jump to row 500 shows six other rows with the same number of cells.
    EXPECT_EQ(list->cellCount(), 6);  // reused, not made anew

    list->RefillCellsFromEnd();
    EXPECT_EQ(list->shownRows().back(), 999);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-4f);

    // Scrolling a row further refills only the row that came into view.
    list->RefillCells(10);
    filled.clear();
    // Moving the content by hand, without a refill call, shows that the list follows the scroll
    // position on the next frame. Rows 10 to 15 become 11 to 16, so only 16 is filled.
    content->anchoredPosition.y += 20;
    Frame();
    EXPECT_EQ(filled, (std::vector<int>{16}));
}
