// The forced update prompt: over every scene, it offers the store page and otherwise only quitting.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

namespace engine {
class CanvasGroup;
}

class NewVersionCanvasController : public engine::Component, public engine::Slots {
public:
    static constexpr float kFadeTime = 0.4f;

    NewVersionCanvasController();
    void Awake() override;
    void Update() override;

    void OnUpdateButtonPressed();
    void OnCloseButtonPressed();

    engine::CanvasGroup* canvasGroup = nullptr;
    std::string url;
    std::string androidUrl;
    std::string iosUrl;
    std::string editorURL;
};
