// The friends-game creation panel inside the friends-games screen (friend chooser, hill slots and
// picker), its row, empty-list and invite templates, and the development scene
// "FriendsGameCreationPreview": the panel open with friends invited and hills chosen.
#pragma once

namespace engine {
class GameObject;
}

namespace FbGameCreationTemplates {
inline constexpr const char* kPreviewScene = "FriendsGameCreationPreview";
// "UI_ChooseFriends" under the screen's root; the screen's "ButtonStart" must exist already.
engine::GameObject* BuildPanel(engine::GameObject* screen);
void Register();
}  // namespace FbGameCreationTemplates
