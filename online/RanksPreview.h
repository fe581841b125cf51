// A development scene, "RanksPreview": the eleven ranks with their icons, names and point ranges,
// and the progress ring of a player inside a rank.
#pragma once
namespace engine {
class GameObject;
}

class RanksPreview {
  public:
    static constexpr const char* kSceneName = "RanksPreview";
    static void Register();
    static engine::GameObject* Show();
};
