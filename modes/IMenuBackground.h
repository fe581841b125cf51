// The menus' moving picture as the result screens use it: the menu builds it under the template
// "MainMenuMovingBackground/MovingBackground"; the screens only fade it and put their hill in.
#pragma once
#include <memory>

namespace engine {
class Sprite;
}

class IMenuBackground {
public:
    static constexpr const char* kTemplate = "MainMenuMovingBackground/MovingBackground";

    virtual ~IMenuBackground() = default;
    // Before its first frame: start invisible and wait for FadeIn.
    virtual void SetHiddenOnStart(bool hidden) = 0;
    virtual void FadeIn(bool immediately) = 0;
    virtual void FadeOut(bool immediately) = 0;
    virtual void ReplaceBackgroundSprite(std::shared_ptr<engine::Sprite> newSprite) = 0;
};
