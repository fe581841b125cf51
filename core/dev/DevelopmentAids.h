// What the developers put in test scenes: a frame-time display, an on-screen logger and a few test
// buttons. Each acts only with the "development.aids" setting on; otherwise it removes itself.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"
#include "engine/ui/Text.h"

struct DevelopmentAids {
    static bool Enabled();
};

// Base of the aids: gone at once in a normal run.
class DevelopmentAid : public engine::Component {
public:
    void Awake() override;
};

class FPSDisplay : public DevelopmentAid {
public:
    float deltaTime = 0;
    engine::Text* label = nullptr;

    void Awake() override;
    void Update() override;
    static engine::Color ColorFor(float fps);
};

// A plain list of messages drawn as red labels down the screen's left edge.
class GUILogger {
public:
    void AddMessage(std::string message) { messages.push_back(std::move(message)); }
    void ClearMessages() { messages.clear(); }
    // Lays the messages out as labels below the canvas given.
    void Print(engine::Transform* canvas);
    std::vector<std::string> messages;

private:
    std::vector<engine::Ref<engine::GameObject>> labels_;
};

class TestSwitchTraillButton : public DevelopmentAid, public engine::Slots {
public:
    TestSwitchTraillButton();
    // Trail 2 becomes 11, anything else 2; not saved; the scene reloads.
    void OnClick();
};

class PlayParticlesOnAction : public DevelopmentAid {
public:
    std::vector<engine::ParticleSystem*> particlesToPlay;
    void Update() override;
};

class DisableCanvases : public engine::Component {
public:
    void Awake() override;
};

class TestScheduleNotifications : public DevelopmentAid, public engine::Slots {
public:
    TestScheduleNotifications();
    void Awake() override;
    void OnJumpEndTime();
    void RemoveOnJumpTimeEnd();
};
