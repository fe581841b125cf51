// The slowly panning picture behind the menus and the result screens: one of the pictures drawn at
// random, swung from one end of its overhang to the other for ever, faded with its screen.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "modes/IMenuBackground.h"

namespace engine {
class Canvas;
class Image;
class Sprite;
}  // namespace engine

class MainMenuBackgroundController : public engine::Component, public IMenuBackground {
public:
    std::vector<std::shared_ptr<engine::Sprite>> backgroundSprites;
    // Pictures by sprite path, used when no sprites are given: only the one drawn is loaded.
    std::vector<std::string> backgroundSpritePaths;
    engine::Image* backgroundImage = nullptr;
    float initialBackgroundPositionX = 0;
    float finalBackgroundPositionX = 0;
    float animationTime = 40;
    bool hiddenOnStart = true;
    engine::Canvas* canvas = nullptr;

    void Start() override;

    void SetHiddenOnStart(bool hidden) override { hiddenOnStart = hidden; }
    void FadeIn(bool immediately) override;
    void FadeOut(bool immediately) override;
    void ReplaceBackgroundSprite(std::shared_ptr<engine::Sprite> newSprite) override;
    void SetBackgroundImageAlpha(float alpha);
    float BackgroundImageAlpha() const;

    void MoveToFinalPosition() { MoveToFinalPositionInTime(1); }
    void MoveToInitialPosition() { MoveToInitialPositionInTime(1); }
    void MoveToFinalPositionInTime(float timeMultiplier);
    void MoveToInitialPositionInTime(float timeMultiplier);

private:
    engine::Routine FadeInRoutine();
    engine::Routine FadeOutRoutine();
    bool started_ = false;
    bool fadedBeforeStart_ = false;
};
