/*
 * Fills a bar with one miniature per hill and scrolls it to the current one. Init compares each
 * index with the current hill's and passes the new instance to one of three initialisers, each of
 * which switches on its own look through Variant and adds its own details. The bar's height and
 * scroll offset depend on the sizes of the laid-out children, so two coroutines set them later.
 * Their ids are kept so that a new Init can stop those still waiting.
 */
#include "modes/SummaryScreenGeneralClassificationBar.h"

#include <algorithm>

#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/ui/UiWidgets.h"
#include "jump/hill/HillsManager.h"

void SummaryScreenGeneralClassificationBar::Awake() {
    if (auto* c = engine::FindDeepChildObject(gameObject(), "Content")) content = c->rectTransform();
}

void SummaryScreenGeneralClassificationBar::ClearContent() {
    if (!content) return;
    for (auto* child : content->children()) engine::Destroy(child->gameObject());
}

void SummaryScreenGeneralClassificationBar::Init(const std::vector<GeneralClassificationMiniature>& miniatures,
                                                 std::shared_ptr<engine::Sprite> head, int currentHillInList) {
    // An empty list returns before clearing, so miniatures from an earlier call stay on show.
    if (miniatures.empty() || !content) return;
    ClearContent();
    // Routines still waiting from an earlier Init hold that call's index and count and would apply
    // them to the new miniatures. A finished routine has set its id back to 0 and is skipped.
    if (delayedSetScrollPositionCoroutine) StopCoroutine(delayedSetScrollPositionCoroutine);
    if (setBackgroundSizeCoroutine) StopCoroutine(setBackgroundSizeCoroutine);
    for (int i = 0; i < static_cast<int>(miniatures.size()); ++i) {
        engine::GameObject* instance = engine::Engine::HasTemplate(kMiniatureTemplate)
                                           ? engine::Instantiate(kMiniatureTemplate, content)
                                           : nullptr;
        if (!instance) continue;
        // With current index 2 of five hills, 0 and 1 are completed, 2 is current, 3 and 4 are
        // still to come. An index of -1 makes every hill one to come.
        if (i == currentHillInList)
            InitCurrentHill(instance, miniatures[i], head);
        else if (i < currentHillInList)
            InitCompletedHill(instance, miniatures[i]);
        else
            InitNextHill(instance, miniatures[i]);
    }
    int count = static_cast<int>(miniatures.size());
    // Both routines get the number of hills, not of created children, so SetScrollPosition checks
    // its index against the children again.
    delayedSetScrollPositionCoroutine = StartCoroutine(DelayedSetScrollPosition(currentHillInList, count));
    setBackgroundSizeCoroutine = StartCoroutine(SetBackgroundSize(count));
}

// Switches on one named look inside the instance and fills what all three looks share: pictures,
// hill name and K point. Returns null when the template has no such child, and the callers then
// stop. An unknown hill id still returns the look, with the template's own pictures and text.
engine::GameObject* SummaryScreenGeneralClassificationBar::Variant(engine::GameObject* instance, const char* name,
                                                                   const GeneralClassificationMiniature& info) {
    engine::GameObject* variant = engine::FindDeepChildObject(instance, name);
    if (!variant) return nullptr;
    variant->SetActive(true);
    HillsManager hills;
    if (const Hill* hill = hills.GetHill(info.hillId)) {
        // A picture that loads is shown in its own colours; otherwise the template's look stays.
        auto show = [variant](const std::string& path, const char* child) {
            if (auto sprite = engine::SpriteLibrary::TryLoad(path))
                if (auto* image = engine::GetComponentFromNamedChild<engine::Image>(variant, child)) {
                    image->sprite = sprite;
                    image->color = engine::Color::white();
                }
        };
        show(hill->hillPreviewBackground, "BG_Image");
        show(hill->hillPreviewStyle, "Hill_Image");
        if (auto* text = engine::GetComponentFromNamedChild<engine::Text>(variant, "Hill_Text"))
            text->text = UiWidgets::BreakAtLastComma(hill->name + " K " + std::to_string(hill->constructionPoint));
    }
    return variant;
}

void SummaryScreenGeneralClassificationBar::InitCurrentHill(engine::GameObject* instance,
                                                            const GeneralClassificationMiniature& info,
                                                            std::shared_ptr<engine::Sprite> head) {
    engine::GameObject* variant = Variant(instance, "Hill_Current", info);
    if (!variant) return;
    // Without a head picture the child is hidden, so the template's placeholder is not taken for
    // the player.
    if (auto* image = engine::GetComponentFromNamedChild<engine::Image>(variant, "Head")) {
        if (head)
            image->sprite = std::move(head);
        else
            image->gameObject()->SetActive(false);
    }
}

void SummaryScreenGeneralClassificationBar::InitCompletedHill(engine::GameObject* instance,
                                                              const GeneralClassificationMiniature& info) {
    engine::GameObject* variant = Variant(instance, "Hill_Completed", info);
    if (!variant) return;
    if (auto* text = engine::GetComponentFromNamedChild<engine::Text>(variant, "Place_Text")) text->text = info.ribbonText;
    static const char* kRibbons[] = {"1st_place", "2nd_place", "3rd_place", "other_place"};
    int ribbon = static_cast<int>(info.ribbonType);
    // Types 1 to 4 map to table entries 0 to 3, so 1 shows "1st_place" and 4 "other_place". Any
    // other value shows no ribbon and must not reach the table.
    if (ribbon >= 1 && ribbon <= 4)
        if (auto* ribbons = engine::FindDeepChildObject(variant, "Ribbons"))
            if (auto* shown = engine::FindDeepChildObject(ribbons, kRibbons[ribbon - 1])) shown->SetActive(true);
}

void SummaryScreenGeneralClassificationBar::InitNextHill(engine::GameObject* instance,
                                                         const GeneralClassificationMiniature& info) {
    engine::GameObject* variant = Variant(instance, "Hill_Next", info);
    if (!variant) return;
    engine::GameObject* dateImage = engine::FindDeepChildObject(variant, "Date_Image");
    if (!dateImage) return;
    // With no date the whole date image goes, not just its text.
    if (info.date.empty())
        dateImage->SetActive(false);
    else if (auto* text = engine::GetComponentFromNamedChild<engine::Text>(dateImage, "Date_Text"))
        text->text = info.date;
}

// Waits for the end of the frame so that the new children have been laid out, then makes the bar
// as high as its miniatures, up to four. The first child's height stands for all: 120 with six
// hills gives 480. With no children the height becomes 0.
engine::Routine SummaryScreenGeneralClassificationBar::SetBackgroundSize(int count) {
    co_await engine::WaitForEndOfFrame{};
    float height = 0;
    if (content && !content->children().empty())
        if (auto* first = content->children().front()->gameObject()->rectTransform()) height = first->rect().height;
    if (auto* own = gameObject()->rectTransform()) own->sizeDelta.y = height * std::min(count, 4);
    setBackgroundSizeCoroutine = 0;
}

// Waits one frame end more than SetBackgroundSize, because SetScrollPosition reads the bar's own
// height, which that routine changes.
engine::Routine SummaryScreenGeneralClassificationBar::DelayedSetScrollPosition(int current, int allCount) {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    SetScrollPosition(current, allCount);
    delayedSetScrollPositionCoroutine = 0;
}

void SummaryScreenGeneralClassificationBar::SetScrollPosition(int current, int allCount) {
    if (!content) return;
    // The offset is reset first, so each early return below leaves the list at its top.
    content->anchoredPosition.y = 0;
    engine::Debug::Log("SetScrollPosition " + std::to_string(current) + " " + std::to_string(allCount));
    // The first three hills need no scrolling, as the bar has room for up to four; an index
    // outside the list also stays at the top.
    if (current < 3 || current >= allCount || current < 0) return;
    if (current >= static_cast<int>(content->children().size())) return;
    auto* miniature = content->children()[current]->gameObject()->rectTransform();
    auto* own = gameObject()->rectTransform();
    if (!miniature || !own) return;
    float y = miniature->anchoredPosition.y;
    float h = miniature->rect().height;
    float view = own->rect().height;
    // Positions go negative downwards, hence the minus sign. With a height of 100 and a view of
    // 400, y -350 gives an offset of 250, while y -450 gives 350, which is cut to 300.
    content->anchoredPosition.y = std::min(view - h, std::max(0.0f, -y - h));
    engine::Debug::Log("SCROLL");
}
