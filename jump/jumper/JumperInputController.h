// Turns the frame's touches into the jumper's four commands: leave the bench, take off, turn the
// body, land.
#pragma once
#include "engine/scene/Component.h"
#include "jump/jumper/TouchState.h"

class JumperController;

class JumperInputController : public engine::Component {
public:
    engine::Ref<JumperController> jumperController;
    TouchState leftTouch;
    TouchState rightTouch;
    int maxTouches = 2;
    float maxPressTimeInRoad = 0.25f;
    bool waitForTouchRelease = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetWaitingForTouchesRelease() { waitForTouchRelease = true; }
    bool TwoTouchesActive() const { return leftTouch.IsTouched() && rightTouch.IsTouched(); }

private:
    void OnDeviceInput();
    void ResetTouches();
    void ServeTouch(int index, TouchState& slot);
    void WaitForTouchesRelease();
    void OnPlayerControll();
    void OnStartBeamState();
    void OnInroadState();
    void OnAirState();
};
