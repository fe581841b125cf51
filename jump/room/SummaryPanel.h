// The summary panel the jump, training and tutorial share, built from the UI kit (core/ui/UiWidgets).
#pragma once
#include <string>

#include "engine/scene/GameObject.h"

// The summary's panel "Panel" with "PlayerInfo" (name, distance, second distance, points, place),
// "UI_Notes_Group" and three canvas groups, sliding in on "Enter" and out on "Exit"; a title
// stands in the name's place for a jump outside a competition.
engine::GameObject* BuildSummaryPanel(engine::Transform* parent, const std::string& name, const std::string& title = "");
