// The rivalry section: the modes played against people. Before the quick game and friends' games
// it signs the player in to the platform, logs in to the game server and, for friends' games, to
// the social network; before a quick game it warns once that every chest slot is full.
#pragma once
#include <string>

#include "core/server/IServerResponse.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Routine.h"
#include "menu/sections/MenuSection.h"

namespace engine {
struct SignInResult;
}
class ServerCommunication;

enum class RivalryButton { QuickGame = 0, FacebookGame = 1 };

class RivalryController : public RivalrySection, public IServerResponse {
public:
    static constexpr float kShowTime = 0.4f;
    static constexpr const char* kQuickGameObject = "QuickGameCanvas(Clone)";
    // Puts this section in the main menu in place of the menu's own.
    static void Register();
    static engine::GameObject* Build(engine::Transform* parent);

    void Start() override;
    void FadeIn() override;
    void FadeOut() override;
    bool IsAnimationEnded() const override { return animationEnded; }
    void onClickHotSeat() override;
    void OnClickFbGame() override;
    void OnOnlineTournamentsPressed() override;
    void OnClickQuickGame();
    void OnRankingPressed();

    void OnLoginResponse(LOGIN_RESPONSE response) override;
    void OnRegisterResponse(REGISTER_RESPONSE) override {}
    void OnUsernameChangeResponse(NEW_USERNAME_RESPONSE) override {}
    void SignInCallback(const engine::SignInResult& result);

    // Animation events.
    void endAnimation();
    void OnApear();
    void OnDisapearAnimation();

    RivalryButton pressedButtonType = RivalryButton::QuickGame;
    // Where "button_ranking" stood at the first run; the show keeps it there.
    engine::Vector2 finalPanelPosition;
    bool animationEnded = true;

private:
    void QuickGameSignedIn();
    void SignInOrLogIn();
    void OnPlayGamesLoginSuccess(const std::string& platformName, const std::string& platformId);
    void LogInToSocialNetwork();
    void OpenQuickGameLobby();
    void OpenFriendsGames();
    void SetBlockInput(bool on);
    void ApplyMotion(float v);
    engine::Routine Show();
    ServerCommunication* serverCommunication();
};

// Chooses the ranked part's locked or unlocked form by the character level, once per menu scene.
class RivalaryPanelSwitching : public engine::Component {
public:
    void Start() override;
    engine::Routine FadeInAnimation(float time);
    bool isCoroutineRunning = false;

private:
    void Find();
    engine::GameObject* rivarly_panel = nullptr;
    engine::GameObject* ranked_locked = nullptr;
    engine::GameObject* ranked_unlocked = nullptr;
};

// A mode button's label: each "#" of the text breaks the line (the next line starts with a space)
// and takes the top plate made for two lines.
class RivarlyMidButtonController : public engine::Component {
public:
    void Start() override;
    std::string sectionName;
    bool largeTop = false;  // which top plate shows
};

// The ranked lock's text: the level that unlocks ranked games.
class UILockedRankedGamesText : public engine::Component {
public:
    void Start() override;
};

// Friends' games are offered on Polish devices only: elsewhere the button shows its inactive label.
class DeactivateFacebookGameOnNonPolishLanguage : public engine::Component {
public:
    void Awake() override;
};

// The sign-in notice: its control removes it.
class GooglePlaySigningInPanelController : public engine::Component {
public:
    void DestroySigningInPanel();
};
