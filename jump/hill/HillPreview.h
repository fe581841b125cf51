// The development scene "HillPreview": one catalogue hill drawn whole, chosen by the setting
// "hillPreview.hill" (a hill id, e.g. --set hillPreview.hill=233).
#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "jump/hill/HillView.h"

class HillPreview {
public:
    static void Register();
    // The hill of a catalogue id at the origin, seen whole by a main camera; null (and a log line)
    // for an id without a hill or a template.
    static engine::GameObject* Show(int hillId);
    // Moves a perspective camera back until the hill's extent fills its view.
    static void Frame(engine::Camera& camera, const HillView& view);
};
