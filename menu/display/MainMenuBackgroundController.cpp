/*
 * Shows the menu's background picture, drawn at random, and lets it drift sideways across the part
 * that is wider than the screen. Start measures the picture, picks a sprite and begins the drift,
 * while FadeIn and FadeOut control the canvas and the picture's alpha. A FadeIn that comes before
 * Start is remembered, so Start does not hide the picture again.
 */
#include "menu/display/MainMenuBackgroundController.h"

#include "engine/anim/Tween.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

void MainMenuBackgroundController::Start() {
    started_ = true;
    canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    // A screen that shows in the frame it is made has asked for the picture already.
    if (canvas && !fadedBeforeStart_) canvas->setEnabled(false);
    backgroundImage = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "BackgroundImage");
    if (!backgroundImage) return;
    float scale = 1;
    if (canvas) {
        engine::Canvas* root = canvas->rootCanvas();
        // The canvas is updated first because its scale factor is needed now, possibly before its
        // first regular update.
        root->UpdateCanvas();
        scale = root->scaleFactor;
    }
    auto* rt = backgroundImage->gameObject()->rectTransform();
    // The rect's width is in canvas units, and the scale turns it into the pixels that the screen
    // width is given in.
    float width = scale * (rt ? rt->rect().width : 0);
    float overhang = width - engine::Screen::width();
    initialBackgroundPositionX = backgroundImage->transform()->position().x;
    // Moves left by the overhang, which brings the right edge to the screen's edge. A picture 1600
    // wide on a 1280 screen travels 320.
    finalBackgroundPositionX = initialBackgroundPositionX - overhang;
    // Fewer pictures than expected: draw among those there are (none: the template's stays).
    bool bySprite = !backgroundSprites.empty();
    int listed = static_cast<int>(bySprite ? backgroundSprites.size() : backgroundSpritePaths.size());
    int count = std::min(4, listed);
    if (count > 0) {
        int index = engine::Random::Range(0, 4);
        // At most the first four pictures take part. With three listed, a draw of 3 lies outside
        // the list and is repeated among 0 to 2, which keeps the index valid.
        if (index >= count) index = engine::Random::Range(0, count);
        ReplaceBackgroundSprite(bySprite ? backgroundSprites[index] : engine::SpriteLibrary::Load(backgroundSpritePaths[index]));
    }
    engine::Vector3 p = backgroundImage->transform()->position();
    // Starts at nine tenths of the way. With an overhang of 320 that is 288 to the left, leaving
    // 32 to the far end and 288 back.
    p.x = initialBackgroundPositionX + 0.9f * (finalBackgroundPositionX - initialBackgroundPositionX);
    backgroundImage->transform()->setPosition(p);
    // Either direction is equally likely. The time shares 0.1 and 0.9 match the distances left, so
    // the average speed is the same both ways.
    if (engine::Random::Range(0, 2) == 1)
        MoveToFinalPositionInTime(0.1f);
    else
        MoveToInitialPositionInTime(0.9f);
    // The earlier FadeIn has already set the canvas and the alpha, or is still raising it, so both
    // are left alone.
    if (fadedBeforeStart_) return;
    if (hiddenOnStart)
        SetBackgroundImageAlpha(0);
    else
        FadeIn(true);
}

// Works before Start too, by finding the canvas and the image itself. The canvas is enabled before
// the alpha changes, or the fade would not be seen.
void MainMenuBackgroundController::FadeIn(bool immediately) {
    if (!started_) {
        fadedBeforeStart_ = true;
        canvas = gameObject()->GetComponentInParent<engine::Canvas>();
        if (!backgroundImage) backgroundImage = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "BackgroundImage");
    }
    if (canvas) canvas->setEnabled(true);
    if (immediately)
        SetBackgroundImageAlpha(1);
    else
        StartCoroutine(FadeInRoutine());
}

void MainMenuBackgroundController::FadeOut(bool immediately) {
    if (immediately) {
        if (canvas) canvas->setEnabled(false);
        SetBackgroundImageAlpha(0);
    } else {
        StartCoroutine(FadeOutRoutine());
    }
}

// Counted in whole steps, so ten steps of 0.02 s land on 1 exactly rather than a hair short.
engine::Routine MainMenuBackgroundController::FadeInRoutine() {
    float alpha = 0;
    SetBackgroundImageAlpha(alpha);
    for (int step = 1; alpha < 1; ++step) {
        co_await engine::WaitForFixedUpdate{};
        // Computed from the step number and not summed up, so rounding errors do not build up. At
        // 0.02 s a step adds 0.1, and the loop ends after ten.
        alpha = step * 5 * engine::Time::fixedDeltaTime();
        SetBackgroundImageAlpha(alpha);
    }
}

engine::Routine MainMenuBackgroundController::FadeOutRoutine() {
    float alpha = 1;
    SetBackgroundImageAlpha(alpha);
    for (int step = 1; alpha > 0; ++step) {
        co_await engine::WaitForFixedUpdate{};
        alpha = 1 - step * 5 * engine::Time::fixedDeltaTime();
        SetBackgroundImageAlpha(alpha);
    }
    // Turned off after the last step, so the picture is drawn for the length of the fade.
    if (canvas) canvas->setEnabled(false);
}

void MainMenuBackgroundController::ReplaceBackgroundSprite(std::shared_ptr<engine::Sprite> newSprite) {
    // A sprite that failed to load is ignored, and the picture already there stays.
    if (newSprite && backgroundImage) backgroundImage->sprite = std::move(newSprite);
}

void MainMenuBackgroundController::SetBackgroundImageAlpha(float alpha) {
    if (backgroundImage) backgroundImage->color.a = alpha;
}

float MainMenuBackgroundController::BackgroundImageAlpha() const { return backgroundImage ? backgroundImage->color.a : 0; }

// The multiplier is the share of animationTime for this stretch, so Start can begin partway. On
// arrival the tween calls MoveToInitialPosition, which keeps the drift going; the Ref stops the
// chain once the component is gone.
void MainMenuBackgroundController::MoveToFinalPositionInTime(float timeMultiplier) {
    if (!backgroundImage) return;
    engine::Tweens::MoveX(backgroundImage->gameObject(), finalBackgroundPositionX, animationTime * timeMultiplier)
        .setEase(engine::Ease::easeInOutSine)
        .onComplete([self = engine::Ref<MainMenuBackgroundController>(this)] {
            if (self) self->MoveToInitialPosition();
        });
}

// The same tween the other way, ending in MoveToFinalPosition.
void MainMenuBackgroundController::MoveToInitialPositionInTime(float timeMultiplier) {
    if (!backgroundImage) return;
    engine::Tweens::MoveX(backgroundImage->gameObject(), initialBackgroundPositionX, animationTime * timeMultiplier)
        .setEase(engine::Ease::easeInOutSine)
        .onComplete([self = engine::Ref<MainMenuBackgroundController>(this)] {
            if (self) self->MoveToFinalPosition();
        });
}
