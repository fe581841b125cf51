// The friends-games screen of the main menu: a grid of tiles, one per friends room, kept current from
// the room lists the server calls poll; the create button, and cancel and the back key leading back
// to the rivalry menu. Built once per main menu and kept off while closed, so reopening updates the
// tiles it holds.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ui/IBackAction.h"
#include "engine/scene/Component.h"
#include "social/IFriendsGamesScreen.h"

class FbGameElementController;
class FriendsGameControllerNetwork;
class FriendsGameInvitePlayersController;
class FriendsList;
class Globals;
namespace engine {
class Animator;
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

// The screen's fades by trigger name: each trigger moves one group's alpha towards 0 or 1.
class FbGameFader : public engine::Component {
public:
    struct Fade {
        engine::CanvasGroup* group = nullptr;
        float target = 1;
        std::function<void()> done;  // once the group reaches the target
    };
    std::map<std::string, Fade> fades;
    std::vector<std::string> fired;  // every trigger in order, for the looks' checks
    float speed = 4;                 // alpha per second
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void Update() override;

private:
    std::map<engine::CanvasGroup*, const Fade*> moving_;
};

class FbGameCanvasController : public engine::Component, public IFriendsGamesScreen, public IBackAction {
public:
    static constexpr const char* kTemplate = "FbGame/UI_FbGame";
    static constexpr const char* kObjectName = "UI_FbGame";
    static constexpr const char* kTileTemplate = "FbGame/FbGameElement";
    static constexpr const char* kAvatarTemplate = "FbGame/FbGamePlayerImage";
    // Opens the screen over the rivalry menu (built on the first opening) and starts the poll.
    static FbGameCanvasController* Open();

    std::function<void()> backToMenuAction_;
    std::function<void()> cancelButtonAction;
    bool noGamesActive = false;
    bool updatingGamesList = false;
    bool createGameButtonBlocked = false;
    engine::Button* cancelButton = nullptr;
    engine::Button* createButton = nullptr;
    engine::Button* startButton = nullptr;
    FbGameFader* canvasAnimator = nullptr;
    engine::Animator* chooseFriendsAnimator = nullptr;  // the creation panel's: bool "MoveIn", trigger "MoveOut"
    engine::GameObject* chooseFriends = nullptr;         // the creation panel "UI_ChooseFriends"
    FriendsList* friendsList = nullptr;
    FriendsGameInvitePlayersController* hillsController = nullptr;
    engine::RectTransform* gamesGridParent = nullptr;
    engine::GameObject* fbGamesListContent = nullptr;
    engine::Ref<engine::Canvas> rivalryCanvas;
    FriendsGameControllerNetwork* networkController = nullptr;
    Globals* globals = nullptr;
    // The aspect the grid's scale reads; the main camera's when 0.
    float aspectOverride = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnBackAction() override;

    void SetupFbGamesListPanel(const NetworkFriendsAllRoomData& rooms) override;
    void EnableCreateButton() override;
    void DisableCreateButton() override;
    void backToMenuAction() override;
    void CreationFailed() override;
    void EnableCreateButtonComponent();
    void EnableCancelButton();
    void SetCancelButtonAction(std::function<void()> action);

    void GoBackToRivalryMenu();
    void GoBackToGamesGrid();
    // The create button: the inverse of GoBackToGamesGrid.
    void OpenCreationPanel();
    void ChangeBackButtonTarget();
    void HideNoActiveGamesText();
    void DisableLowerCanvas();
    void EraseGamesGrid();
    engine::Button* GetCancelButton() const { return cancelButton; }

    void OnStartNewFBGame();
    void StartNewFBGame();

    std::vector<FbGameElementController*> Tiles() const;
    // The grid's scale for a screen's width / height.
    static float GridScale(float aspect);

private:
    void BuildGrid(const NetworkFriendsAllRoomData& rooms);
    void UpdateGrid(const NetworkFriendsAllRoomData& rooms);
    void SortGrid();
    FbGameElementController* MakeTile(const NetworkGameRoomData& room);
    bool registered_ = false;
};
