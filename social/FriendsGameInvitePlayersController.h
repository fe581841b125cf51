// The hill chooser of the friends-game creation panel: the hot-seat set-up's slots and region-by-
// region picker, here with five slots, every career hill but the initial one, and one player.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "modes/hotseat/HotSeatController.h"

class FriendsList;
namespace engine {
class Animator;
class Button;
}  // namespace engine

class FriendsGameInvitePlayersController : public HotSeatController {
public:
    static constexpr const char* kChooserName = "UI_FriendsGameInvitePlayers_Choose_Hill";
    static constexpr const char* kSlotPrefix = "UI_Hill_Miniature_FB_";
    static constexpr int kSlots = 5;

    bool hillsReady = false;
    std::string idToCheck = "0";
    std::function<void()> cancelAction;
    engine::Button* startButton = nullptr;
    FriendsList* friendsList = nullptr;
    engine::Animator* animator = nullptr;

    FriendsGameInvitePlayersController();

    void Awake() override;
    void Start() override;
    // The panel gone, so is its place on the back-key stack.
    void OnDisable() override;

    void DefineConnections() override;
    void createChooseHill() override;
    void ChooseHill(const std::string& id) override;
    void onClickStart() override {}
    void onClickBack() override;
    void onClickDeleteButton(int slot) override;
    void DisableLowerCanvas() override {}
    void EnableLowerCanvas() override {}

    void ClearHillsList();
    void AutoDeactivate();
    void DisableSelf();
    bool AreHillsReady() const { return hillsReady; }
    // The chosen hill ids in slot order.
    std::vector<std::string> GetHillsID() const { return ChosenHillIds(); }
    // Every slot without a chosen hill drawn empty: at each opening of the panel.
    void ShowEmptySlots();
    engine::GameObject* SlotObject(int slot) const;
};
