// The main menu's own pieces built with the UI kit: a section tab, the level bar, the badge and the
// moving background template, shared by the menu scene and its development scene.
#pragma once
#include <functional>
#include <string>

#include "core/ui/UiWidgets.h"
#include "engine/runtime/Math.h"
#include "menu/overlay/OverlayButtonAnimator.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace MenuWidgets {

inline constexpr engine::Vector2 kTabSize{200, 92};
// The result screens draw one and two above it (their own order is the same).
inline constexpr int kBackgroundOrder = 10;

// A tab: "InactivePanel" (clear), "ActivePanel" (the blue panel that lifts), "Icon", "Label" and the
// badge's "NotificationSpawnPoint"; the button calls onClick.
OverlayButtonAnimator* Tab(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                           OverlayButtonAnimator::ButtonType type, const std::string& icon, const std::string& label,
                           std::function<void()> onClick);
// The top bar's level: a round level badge ("LevelText", "LevelTextWhite") and a bar ("LevelBarFill").
engine::GameObject* LevelBar(engine::GameObject* parent, engine::Vector2 position);
// A round icon button: the kit's, centre-placed.
using UiWidgets::IconButton;

engine::GameObject* BuildMovingBackground(engine::Transform* parent);
engine::GameObject* BuildNotificationObject(engine::Transform* parent);

}  // namespace MenuWidgets
