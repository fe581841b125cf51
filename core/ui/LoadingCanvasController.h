// The curtain every change of scene goes through: it covers the new scene and blocks input, slides
// out, and on request slides in (with its sound, the music muffled) and loads the next scene.
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"

class LoadingCanvasController : public engine::Component, public engine::Slots {
public:
    static constexpr const char* kObjectName = "LoadingCanvas";
    static constexpr const char* kTemplate = "LoadingCanvas";
    static constexpr float kMuffledCutoff = 90;
    static constexpr float kOpenCutoff = 5000;

    // Raised once a curtain has slid out and input is free.
    static engine::Event<>& OnLoadingAnimationEnd();
    // The bright spinner of the launch scene, kept across the change to the next scene.
    static engine::Ref<engine::GameObject> loadingIndicator;

    bool isAnimating = true;
    engine::Animator* animator = nullptr;
    std::string sceneName;
    engine::GameObject* blockingInputPanel = nullptr;

    LoadingCanvasController();
    // Builds the curtain into the present scene under the name screens look for.
    static LoadingCanvasController* AddToScene();
    void Awake() override;

    void StartLoadingCanvasAnimation(const std::string& scene);
    void BlockInput(bool blocking);
    // Called by the curtain's animations.
    void StartLoadingAsyncScene();
    void OnAnimationSlideOutEnd();
    void SpawnLoadingIndicator();
    static void DestroyLoadingIndicator();
};
