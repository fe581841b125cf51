// Drives "LoadingScene": signs the player in to the platform's game services, logs in to the game
// server and leaves for the main menu or the nickname scene.
#pragma once
#include "core/server/IServerResponse.h"
#include "engine/platform/GameServices.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

class UserPreferences;
class Globals;
class ServerCommunication;

class LoadingSceneController : public engine::Component, public IServerResponse {
public:
    static constexpr const char* kSceneName = "LoadingScene";
    static constexpr const char* kNicknameScene = "SelectAvatarAndNicknameScene";
    static constexpr const char* kMainMenu = "MainMenu";
    static constexpr const char* kDevelopmentPlayerName = "localUser";

    enum class State { SigningIn, LoggingIn, Leaving };

    void Awake() override;
    void Start() override;

    void OnLoginResponse(LOGIN_RESPONSE response) override;
    void OnRegisterResponse(REGISTER_RESPONSE) override {}
    void OnUsernameChangeResponse(NEW_USERNAME_RESPONSE) override {}

    State state() const { return state_; }

    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<Globals> globals;
    engine::Ref<ServerCommunication> serverCommunication;

private:
    void SignIn();
    void OnSignedIn(const engine::SignInResult& result);
    void LogIn();
    engine::Routine LogInWhenServerKnown();
    void Leave(const char* scene);
    State state_ = State::SigningIn;
};
