/*
 * Moves a strip of pictures upward frame by frame and makes it look endless by recycling: when the
 * lower edge comes too high, a random picture is added at the bottom, the top one is dropped and
 * the strip is set back by one item. Awake has to find the three source pictures and fill the
 * strip before Start launches the routine. The routine holds full speed for a random time, then
 * decays to a stop. Each added picture is tested against the predicted resting place, and that
 * test may also adjust the shared scrollingSpeed.
 */
#include "economy/opening/LotteryScrollController.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

void LotteryScrollController::Awake() {
    normalItem = engine::GameObject::Find("NormalItem");
    rareItem = engine::GameObject::Find("RareItem");
    eliteItem = engine::GameObject::Find("EliteItem");
    items = {normalItem, rareItem, eliteItem};
    InitializeLottery();
}

void LotteryScrollController::Start() { StartCoroutine(Scrolling()); }

void LotteryScrollController::InitializeLottery() {
    // Without the source picture the strip stays empty, yet Start still runs the routine.
    if (!normalItem) return;
    for (int i = 0; i < kInitialItems; ++i) AddCopy(normalItem.get());
    LayOut();
}

void LotteryScrollController::AddCopy(engine::GameObject* original) {
    engine::GameObject* copy = engine::Instantiate(original, transform());
    if (!copy) return;
    // The copy is put under a parent that may itself be scaled, as the reel's canvas is, so its
    // own scale is set back to 1 to keep it the strip's size.
    copy->transform()->setLocalScale({1, 1, 1});
}

// Children stand one item apart from the strip's top down; the strip is as tall as they are.
void LotteryScrollController::LayOut() {
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    std::vector<engine::Transform*> children = transform()->children();
    // Twelve pictures of 120 make a strip 1440 high.
    rt->sizeDelta.y = itemHeight * static_cast<float>(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        auto* child = children[i]->gameObject()->rectTransform();
        if (!child) continue;
        child->anchorMin = child->anchorMax = {0.5f, 1};
        child->pivot = {0.5f, 0.5f};
        // Positions count down from the strip's top edge to each picture's centre: the first sits
        // at -60, the second at -180 with a height of 120.
        child->anchoredPosition = {0, -itemHeight * (static_cast<float>(i) + 0.5f)};
    }
}

float LotteryScrollController::LowerEdgeOffset() const {
    auto* rt = gameObject()->rectTransform();
    // The pivot term turns the pivot's position into that of the lower edge: at y 0, with pivot
    // 0.5 and height 1440, the edge is at -720. With pivot 0 it is simply y.
    return rt ? rt->anchoredPosition.y - rt->pivot.y * rt->sizeDelta.y : 0;
}

engine::Routine LotteryScrollController::Scrolling() {
    scrollingSpeed = initialScrollingSpeed;
    double start = engine::Time::time();
    slowDownTime = engine::Random::Range(2.0f, 4.0f);
    while (scrollingSpeed > 0) {
        CheckScrollLowerBound();
        if (engine::Time::time() - start > slowDownTime) {
            scrollingSpeed *= kDecay;
            // Multiplying alone would approach zero without reaching it, so a speed below 5 is cut
            // to 0, which ends the loop. From 500 that takes about 1150 decaying frames.
            if (scrollingSpeed < kStopSpeed) scrollingSpeed = 0;
        }
        // Each frame moves by the fixed step, not the measured frame time. The prediction in
        // IsNewItemGonnaBeInCenter uses the same step, so change both together.
        if (auto* rt = gameObject()->rectTransform()) rt->anchoredPosition.y += scrollingSpeed * engine::Time::fixedDeltaTime();
        co_await engine::NextFrame{};
    }
}

void LotteryScrollController::CheckScrollLowerBound() {
    auto* rt = gameObject()->rectTransform();
    // With items 120 high the limit is -300: an edge at -310 is left alone, while one at -295
    // triggers a recycle and goes to -415.
    if (!rt || LowerEdgeOffset() <= -2.5f * itemHeight) return;
    // The bound 3 matches the three entries Awake puts into items; a further grade needs both
    // changed.
    engine::GameObject* pick = items.empty() ? nullptr : items[static_cast<size_t>(engine::Random::Range(0, 3))].get();
    if (pick) {
        AddCopy(pick);
        if (IsNewItemGonnaBeInCenter()) {
            std::vector<engine::Transform*> children = transform()->children();
            if (!children.empty())
                if (auto* image = children.back()->gameObject()->GetComponent<engine::Image>()) image->color = engine::Color::white();
        }
    }
    // Moving the strip down one item cancels the move up by one place that LayOut gives the
    // remaining pictures, so with one added and one removed nothing appears to jump.
    rt->anchoredPosition.y -= itemHeight;
    std::vector<engine::Transform*> children = transform()->children();
    if (!children.empty()) {
        // Out of the strip at once, so the lay-out below counts only the pictures that stay.
        engine::GameObject* first = children.front()->gameObject();
        first->transform()->SetParent(nullptr, false);
        engine::Destroy(first);
    }
    LayOut();
}

bool LotteryScrollController::IsNewItemGonnaBeInCenter() {
    const float step = engine::Time::fixedDeltaTime();
    float travel = 0;
    // Replays the decay from the current speed down to the stop threshold, so the sum times the
    // step is the distance still to travel if slowing starts now.
    for (float s = scrollingSpeed * kDecay; s > kStopSpeed; s *= kDecay) travel += s;
    travel *= step;
    engine::Canvas* canvas = nullptr;
    if (engine::Transform* parent = transform()->parent())
        for (engine::Transform* t = parent; t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) return false;
    canvas = canvas->rootCanvas();
    float c = canvas->pixelRect().center().y;
    // The strip's position in the same screen pixels as the canvas' rectangle.
    engine::Vector3 at = transform()->position();
    float y = at.y;
    if (canvas->renderMode == engine::Canvas::RenderMode::WorldSpace)
        if (engine::Camera* camera = canvas->worldCamera ? canvas->worldCamera : engine::Camera::main())
            y = camera->WorldToScreenPoint(at).y;
    if (c <= y + travel && y + travel <= c + itemHeight) {
        GetItemOutOfDeadZone(std::fmod(c - y + travel, itemHeight) / itemHeight);
        return true;
    }
    return false;
}

// The value is a fraction of an item's height, and the outer fifths count as too near an edge. At
// 0.9 and height 120 the distance to work off is 12; at 0.5 nothing changes.
void LotteryScrollController::GetItemOutOfDeadZone(float value) {
    const float step = engine::Time::fixedDeltaTime();
    int guard = 0;
    if (value >= 0.8f) {
        for (float d = (value - 0.8f) * itemHeight; d > 0 && scrollingSpeed > 0 && guard < kMaxAdjustSteps; ++guard) {
            scrollingSpeed *= kDecay;
            d -= scrollingSpeed * step;
        }
    } else if (value <= 0.2f) {
        for (float d = (0.2f - value) * itemHeight; d > 0 && scrollingSpeed > 0 && guard < kMaxAdjustSteps; ++guard) {
            // The factor is close to 1 / 0.996, so one step here undoes about one step of decay.
            scrollingSpeed *= kSpeedUp;
            d -= scrollingSpeed * step;
        }
    }
}
