/*
 * Hides a scene load behind a picture of the old scene. ModeToRoom captures the screen, fills a
 * copy of the template that survives the change, and starts the Loading coroutine. Loading holds
 * back the new scene until it is ready, lets it in, then starts a tween that narrows the mask
 * until the picture is gone.
 */
#include "core/ui/ScreenshotCanvasAnimation.h"

#include "core/ui/CaptureScreenshoot.h"
#include "engine/anim/Tween.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"

ScreenshotCanvasAnimation::ScreenshotCanvasAnimation() {
    Slot("OnCanvasAnimationUpdate", [this](float v) { OnCanvasAnimationUpdate(v); });
}

ScreenshotCanvasAnimation* ScreenshotCanvasAnimation::ModeToRoom(const std::string& sceneName) {
    // Taken before the copy exists, so the picture holds the old scene alone.
    auto sprite = CaptureScreenshoot::ScreenToSprite();
    engine::GameObject* copy = engine::Instantiate(kTemplate);
    if (!copy) return nullptr;
    // Must outlive the old scene, since the coroutine and the picture live on this object.
    engine::DontDestroyOnLoad(copy);
    auto* wipe = copy->GetComponent<ScreenshotCanvasAnimation>();
    if (engine::GameObject* shot = wipe->GetScreenshotObject())
        if (auto* image = shot->GetComponent<engine::Image>()) image->sprite = sprite;
    // Activated before LoadTargetScene starts a coroutine on it.
    copy->SetActive(true);
    wipe->LoadTargetScene(sceneName);
    return wipe;
}

// The template is a chain of first children: mask, holder, screenshot. Changing that order breaks
// these lookups.
engine::RectTransform* ScreenshotCanvasAnimation::Mask() const {
    return transform()->childCount() > 0 ? dynamic_cast<engine::RectTransform*>(transform()->GetChild(0)) : nullptr;
}

engine::RectTransform* ScreenshotCanvasAnimation::Holder() const {
    engine::RectTransform* mask = Mask();
    return mask && mask->childCount() > 0 ? dynamic_cast<engine::RectTransform*>(mask->GetChild(0)) : nullptr;
}

engine::GameObject* ScreenshotCanvasAnimation::GetScreenshotObject() const {
    engine::RectTransform* holder = Holder();
    return holder && holder->childCount() > 0 ? holder->GetChild(0)->gameObject() : nullptr;
}

void ScreenshotCanvasAnimation::LoadTargetScene(const std::string& sceneName) {
    AdjustToResolution();
    StartCoroutine(Loading(sceneName));
}

void ScreenshotCanvasAnimation::AdjustToResolution() {
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    float r = h / (w + h);
    // Equals (w + h) / sqrt(2), a square whose diagonal is w + h, the least that covers the screen
    // when standing on a corner. For 1920 by 1080, r is 0.36, the side about 2121 and the diagonal
    // 3000.
    float side = (w / 1.4142135f) / (1 - r);
    if (engine::RectTransform* mask = Mask()) {
        mask->sizeDelta = {side, side};
        mask->pivot.y = r;
        mask->anchoredPosition = {0, 0};
    }
    if (engine::RectTransform* holder = Holder()) {
        // The same height fraction as the mask's pivot, so the picture is anchored level with it.
        holder->anchorMin.y = holder->anchorMax.y = r;
        holder->sizeDelta = {w, h};
    }
    if (engine::GameObject* shot = GetScreenshotObject()) shot->rectTransform()->sizeDelta = {w, h};
}

// The name is taken by value because the coroutine outlives the caller's string.
engine::Routine ScreenshotCanvasAnimation::Loading(std::string sceneName) {
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    // Until this is set again the load waits short of done, so the loop cannot end before the wipe
    // has started.
    load->allowSceneActivation = false;
    bool wipeStarted = false;
    while (!load->isDone()) {
        if (load->progress() >= 0.9f && !wipeStarted) {
            load->allowSceneActivation = true;
            co_await engine::WaitForSeconds(1);
            StartCanvasAnimation();
            // Twice the wipe's length, 1.2 s by default, so the tween can finish before its object
            // goes.
            engine::Destroy(gameObject(), 2 * AnimationTime);
            wipeStarted = true;
        }
        co_await engine::NextFrame{};
    }
}

void ScreenshotCanvasAnimation::StartCanvasAnimation() {
    // Remembers the full width the updates scale from, so AdjustToResolution must have run before.
    if (engine::RectTransform* mask = Mask()) canvasWidth = mask->sizeDelta.x;
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, AnimationTime).onUpdate("OnCanvasAnimationUpdate");
}

void ScreenshotCanvasAnimation::OnCanvasAnimationUpdate(float value) {
    // Shrinks the width alone: at 0.25 a mask of 2000 is 1500 wide, at 1 it is closed.
    if (engine::RectTransform* mask = Mask()) mask->sizeDelta.x = (1 - value) * canvasWidth;
}
