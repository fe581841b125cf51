/*
 * Checks the helpers that find, place, shorten, hide and scale interface elements. Most tests
 * build a few objects, call one helper directly and compare the result with a table of worked
 * cases. The record visibility, the canvas match and one of the grid tests instead let frames
 * pass, because those components do their work by themselves as the engine runs.
 */
#include "tests/core/UIToolkitFixture.h"
#include "core/ui/AddElipsis.h"
#include "core/ui/FontHelper.h"
#include "core/ui/LayoutHelpers.h"
#include "core/ui/SeriesRecordVisibility.h"
#include "core/ui/TransformDeepChildExtension.h"
#include "core/ui/UIBiasGrid.h"
#include "core/ui/UIItemTypeLabel.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

using engine::GameObject;

class LayoutHelpersTest : public UIToolkitTest {};

TEST_F(LayoutHelpersTest, FindDeepChildPrefersDirectChildrenThenEarlierSubtrees) {
    GameObject* root = GameObject::Create("A");
    GameObject* first = GameObject::Create("First", root->transform());
    GameObject* deepInFirst = GameObject::Create("A", GameObject::Create("Deeper", first->transform())->transform());
    GameObject* direct = GameObject::Create("A", root->transform());
    GameObject* second = GameObject::Create("Second", root->transform());
    GameObject::Create("B", GameObject::Create("X", first->transform())->transform());
    GameObject::Create("B", second->transform());

    // The direct child wins although the subtree of First, which also holds an "A", comes earlier
    // among the children.
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(root, "A"), direct);
    direct->setName("Other");
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(root, "A"), deepInFirst);
    // The "B" under X lies a level deeper than the one under Second and is still found first: a
    // subtree is searched to its end before the next one starts.
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(root, "B")->transform()->parent()->gameObject()->name(), "X");
    deepInFirst->setName("C");
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(root, "A"), nullptr);  // the root is never compared
    // The child is found but carries no Text, so the result is null.
    EXPECT_EQ(GetComponentFromChild::GetComponentFromNamedChild<engine::Text>(root, "B"), nullptr);
}

namespace {
// One layout to check: rows and columns hold the expected place of each tile by index.
struct GridCase {
    const char* name;
    int wideAt;  // index of a tile wider than two tiles, -1 for none
    std::vector<int> rows, columns;
    int rowCount;
};
}  // namespace

TEST_F(LayoutHelpersTest, BiasGridRowsAndPositions) {
    const GridCase cases[] = {
        {"seven equal tiles", -1, {0, 0, 0, 1, 1, 1, 2}, {0, 1, 2, 0, 1, 2, 0}, 3},
        {"a wide fourth tile", 3, {0, 0, 0, 1, 2, 2, 2}, {0, 1, 2, 0, 0, 1, 2}, 3},
    };
    for (const GridCase& c : cases) {
        GameObject* o = GameObject::CreateUI(c.name);
        auto* grid = o->AddComponent<UIBiasGrid>();
        grid->horizontalCells = 3;
        grid->itemSize = {100, 80};
        grid->rowsOffsetX = -20;
        grid->topOffset = -10;
        grid->rightOffset = -5;
        grid->leftOffset = 7;
        grid->bottomOffset = 12;
        grid->spacingX = 10;
        grid->spacingY = 6;
        for (int i = 0; i < 7; ++i)
            GameObject::CreateUI("Tile", o->transform())->rectTransform()->sizeDelta = {i == c.wideAt ? 250.0f : 100.0f, 80};
        grid->UpdateLayout();
        EXPECT_EQ(grid->rows, c.rowCount) << c.name;
        for (int i = 0; i < 7; ++i) {
            auto* tile = o->rectTransform()->GetChild(i)->gameObject()->rectTransform();
            // Tiles run leftwards and down from the top right corner, and each row is shifted by
            // rowsOffsetX. Tile 4 of the equal case, row 1 and column 1, lands at x = -5 - 20 - 90
            // = -115 and y = -10 - 86 = -96.
            engine::Vector2 expected{-5 + c.rows[i] * -20.0f + c.columns[i] * (10 - 100.0f), -10 - c.rows[i] * 86.0f};
            EXPECT_EQ(tile->anchoredPosition, expected) << c.name << " tile " << i;
            EXPECT_EQ(tile->pivot, (engine::Vector2{1, 1}));
        }
        // Both sizes come to 392 by 260: -5 + 7 + 330 + 60 across and 12 - 10 + 258 down, using
        // three cells and three rows.
        EXPECT_EQ(o->rectTransform()->sizeDelta, (engine::Vector2{-5 + 7 + 3 * 110 + 3 * 20.0f, 12 - 10 + 3 * 86.0f}));
    }
}

TEST_F(LayoutHelpersTest, BiasGridLabelsCloseTheirRowAndAnEmptyGridKeepsItsSize) {
    GameObject* o = GameObject::CreateUI("Grid");
    auto* grid = o->AddComponent<UIBiasGrid>();
    grid->aligment = UIBiasGrid::Alignment::Left;
    grid->horizontalCells = 3;
    grid->itemSize = {100, 80};
    GameObject::CreateUI("Label", o->transform())->AddComponent<UIItemTypeLabel>();
    GameObject::CreateUI("Tile", o->transform());
    Frames();  // the grid lays out by itself when its children change
    // The label and the tile would fit in one row of three, but a label ends its row, so the tile
    // moves to a second one.
    EXPECT_EQ(grid->rows, 2);
    EXPECT_EQ(o->rectTransform()->pivot, (engine::Vector2{0, 1}));
    engine::Vector2 size = o->rectTransform()->sizeDelta;
    for (engine::Transform* child : o->transform()->children()) engine::Destroy(child->gameObject());
    // Gives the destruction and the layout that follows it time to run before the child count is
    // read.
    Frames(2);
    EXPECT_EQ(grid->childsTransformsCount, 0);
    EXPECT_EQ(o->rectTransform()->sizeDelta, size);
}

TEST_F(LayoutHelpersTest, SplitStringInNPieces) {
    // The pieces joined together give the text back, and there are n of them. What does not divide
    // evenly goes to a late piece, so ten letters in four end with "ghij", and five in three leave
    // the last piece empty. Letters are counted, not bytes: "żółwie" is nine bytes in UTF-8 but
    // splits three and three.
    struct Case {
        const char* text;
        int n;
        std::vector<std::string> pieces;
    } cases[] = {{"abcdefghij", 4, {"ab", "cd", "ef", "ghij"}},
                 {"abcdefghij", 3, {"abc", "def", "ghij"}},
                 {"abcde", 3, {"ab", "cde", ""}},
                 {"abcde", 1, {"abcde"}},
                 {"abc", 0, {}},
                 {"żółwie", 2, {"żół", "wie"}}};
    for (const Case& c : cases) EXPECT_EQ(FontHelper::SplitStringInNPieces(c.text, c.n), c.pieces) << c.text << " / " << c.n;
}

TEST_F(LayoutHelpersTest, AddThreeDots) {
    auto* label = GameObject::CreateUI("Name")->AddComponent<engine::Text>();
    auto* cut = label->gameObject()->AddComponent<AddElipsis>();
    // Seven letters stay as they are, and eight or more are cut to five plus the dots. "Łukaszów"
    // has eight letters, and the cut must not fall inside a letter of two bytes.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {{"Kowalczyk!", "Kowal..."}, {"Nowak12", "Nowak12"}, {"Ann", "Ann"}, {"Łukaszów", "Łukas..."}};
    for (const Case& c : cases) {
        EXPECT_EQ(cut->AddThreeDots(c.text), c.shown);
        EXPECT_EQ(label->text, c.shown);
    }
}

TEST_F(LayoutHelpersTest, ParseStringStopsAtTheSuffixWhenNothingFits) {
    auto* label = GameObject::CreateUI("Tiny")->AddComponent<engine::Text>();
    label->fontSize = 30;
    label->rectTransform()->sizeDelta = {8, 8};
    bool removed = false;
    // The box is far smaller than one letter at size 30, so shortening has to stop at the bare
    // suffix and not go on looking for a text that fits.
    EXPECT_EQ(FontHelper::ParseString(label, "Long name", 2, "...", removed), "...");
    EXPECT_TRUE(removed);

    label->rectTransform()->sizeDelta = {2000, 200};
    EXPECT_EQ(FontHelper::FormatString(label, "Short", 1, "..."), "Short");
    label->rectTransform()->sizeDelta = {60, 200};
    std::string cutText = FontHelper::FormatString(label, "A rather long player name", 1, "...");
    EXPECT_TRUE(cutText.ends_with("...")) << cutText;
    EXPECT_LT(cutText.size(), 12u);
}

TEST_F(LayoutHelpersTest, ARecordOutOfViewHidesWhatIsBelowItAndShowsItAgain) {
    GameObject* camera = Camera();
    camera->GetComponent<engine::Camera>()->orthographic = true;
    GameObject* record = GameObject::Create("Record");
    auto* sprite = record->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::SpriteLibrary::Load("UI/circle");
    GameObject* label = GameObject::Create("Label", record->transform());
    record->AddComponent<SeriesRecordVisibility>();
    Frames(2);
    EXPECT_TRUE(label->activeSelf());
    record->transform()->setPosition({1000, 0, 0});
    Frames(3);
    // Only the children are switched off. The record has to stay active, since its own component
    // must notice when it comes back into view.
    EXPECT_TRUE(record->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    record->transform()->setPosition({0, 0, 0});
    Frames(3);
    EXPECT_TRUE(label->activeSelf());
}

TEST_F(LayoutHelpersTest, ScreenShapeScalesAndCanvasMatch) {
    AspectRatioScaler scaler;
    scaler.scaleAtDefaultScreenRatio = 1;
    scaler.scaleAtThinScreenRatio = 0.8f;
    scaler.scaleAtThickScreenRatio = 1.3f;
    // Wide screens take the thin scale and squarer ones the thick: 2.0 gives 0.8, 4/3 gives 1.3,
    // and 16/9 keeps the default.
    EXPECT_FLOAT_EQ(scaler.ScaleFor(2.0f), 0.8f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor(4.0f / 3), 1.3f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor(16.0f / 9), 1);

    struct Case {
        int w, h;
        float match;
    } cases[] = {{1920, 1080, 0}, {1921, 1080, 1}, {1280, 960, 0}, {2400, 1080, 1}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        GameObject* o = GameObject::CreateUI("Canvas");
        // Starts at 0.5, a value no case expects, so a component that did nothing would fail each
        // case.
        o->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
        o->AddComponent<CanvasScalerMatchToAspectRation>();
        Frames();
        EXPECT_EQ(o->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
}
