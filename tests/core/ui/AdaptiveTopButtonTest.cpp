/*
 * Checks how a top tab takes its width from its label, recognises itself as a first tab, and
 * changes scale and colours with selection. The fixture builds one canvas and one row for each
 * test, and Tab adds configured tabs to that row in call order. Each test lets frames pass before
 * it reads the settled widths and colours, since the button does this work after it wakes. The
 * tabs share the row's layout group, so a first tab's effect on the padding is read from the row
 * and not from the tab.
 */
#include "core/ui/AdaptiveTopButton.h"

#include "tests/core/UIToolkitFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

using engine::GameObject;

class AdaptiveTopButtonTest : public UIToolkitTest {
protected:
    AdaptiveTopButtonTest() {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        row = GameObject::CreateUI("Tabs", canvas->transform());
        row->rectTransform()->sizeDelta = {1200, 100};
        auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
        // The row places its tabs but leaves their widths alone, so a measured width comes from
        // the tab's own fitter or button.
        group->childControlWidth = group->childForceExpandWidth = false;
    }

    // A tab sized by its label, as the scenes set it up.
    AdaptiveTopButton* Tab(const char* name, const std::string& label) {
        GameObject* tab = GameObject::CreateUI(name, row->transform());
        // The tab stays inactive until its label, limits and colours are in place; otherwise the
        // button could wake before they are set.
        tab->SetActive(false);
        tab->AddComponent<engine::Image>();
        auto* group = tab->AddComponent<engine::HorizontalLayoutGroup>();
        group->padding = {10, 10, 0, 0};
        tab->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        GameObject* text = GameObject::CreateUI("Label", tab->transform());
        auto* t = text->AddComponent<engine::Text>();
        t->text = label;
        t->fontSize = 30;
        t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        text->AddComponent<TextColorChange>();
        auto* button = tab->AddComponent<AdaptiveTopButton>();
        button->MaxButtonWidth = 300;
        button->MinLeftButtonWidth = 180;
        button->EnabledButtonColor = {1, 0.5f, 0, 1};
        button->DisabledButtonColor = {0.5f, 0.5f, 0.5f, 1};
        tab->SetActive(true);
        return button;
    }
    // Reads the layout width, which leaves out localScale: an unselected tab is scaled to 17/22
    // and still reports its full 180.
    static float Width(AdaptiveTopButton* b) { return b->gameObject()->rectTransform()->rect().width; }

    GameObject* row = nullptr;
};

TEST_F(AdaptiveTopButtonTest, WidthsFollowTheLabelWithinTheLimits) {
    AdaptiveTopButton* first = Tab("Tab", "Map");
    AdaptiveTopButton* wide = Tab("Other", "A label far too long for any tab of the row");
    AdaptiveTopButton* twin = Tab("Tab", "Cups");  // named as the row's first child: a first tab too
    Frames(3);
    EXPECT_TRUE(first->LeftSideButton);
    EXPECT_TRUE(twin->LeftSideButton);
    EXPECT_FALSE(wide->LeftSideButton);
    // The short label needs less than MinLeftButtonWidth, so the tab is raised to 180, while the
    // long one is cut back to MaxButtonWidth and has to shrink and wrap its text.
    EXPECT_FLOAT_EQ(Width(first), 180);
    EXPECT_FLOAT_EQ(Width(wide), 300);
    auto* label = wide->GetComponentInChildren<engine::Text>();
    EXPECT_TRUE(label->resizeTextForBestFit);
    EXPECT_EQ(label->resizeTextMinSize, 10);
    EXPECT_EQ(label->resizeTextMaxSize, 46);
    EXPECT_EQ(label->horizontalOverflow, engine::HorizontalWrapMode::Wrap);
    EXPECT_FALSE(first->GetComponent<engine::ContentSizeFitter>()->enabled());
    // 1 - 17/22 is the share of its width a tab loses at the unselected scale. For a twin 180 wide
    // that is about 40.9, plus 17/22 * 25, about 19.3; the cast drops the fraction of -60.2 and
    // leaves -60.
    EXPECT_EQ(row->GetComponent<engine::HorizontalLayoutGroup>()->padding.left,
              static_cast<int>(-(Width(twin) * (1 - 17.0f / 22) + 17.0f / 22 * 25)));
}

TEST_F(AdaptiveTopButtonTest, AFirstTabWiderThanTheMinimumGrowsByAFifth) {
    AdaptiveTopButton* first = Tab("Tab", "Competitions");
    // Lays the row out before any frame has run, so the width read next is the fitter's own and
    // not yet the button's. A fitted width of 200 would then have to grow to 240.
    engine::Canvas::ForceUpdateCanvases();
    float fitted = Width(first);
    Frames(3);
    ASSERT_GT(fitted, 180);
    EXPECT_NEAR(Width(first), 1.2f * fitted, 0.5f);
}

TEST_F(AdaptiveTopButtonTest, SelectionChangesScaleAndColours) {
    AdaptiveTopButton* tab = Tab("Tab", "Map");
    Frames(3);
    EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 17.0f / 22);
    EXPECT_EQ(tab->GetComponent<engine::Image>()->color, tab->DisabledButtonColor);

    tab->SetActive(true, false);
    // Even a change that is not animated counts as running until the next frame applies it.
    EXPECT_TRUE(tab->IsAnimating());
    Frames();
    EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 1);
    EXPECT_EQ(tab->transform()->localScale().z, 0);
    EXPECT_EQ(tab->GetComponent<engine::Image>()->color, tab->EnabledButtonColor);
    EXPECT_FALSE(tab->IsAnimating());

    tab->SetActive(false, true);
    Seconds(0.1);
    // An animated change takes more than 0.1 and at most 0.3 seconds, so the scale here must lie
    // strictly between 17/22 and 1.
    float midway = tab->transform()->localScale().x;
    EXPECT_LT(midway, 1);
    EXPECT_GT(midway, 17.0f / 22);
    EXPECT_TRUE(tab->IsAnimating());
    Seconds(0.2);
    EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 17.0f / 22);
    EXPECT_EQ(tab->GetComponentInChildren<engine::Text>()->color, tab->DisabledTextColor);
    EXPECT_FALSE(tab->IsAnimating());
}
