/*
 * Takes the player from the platform's sign-in through the game server's log-in to the next scene.
 * Start calls SignIn, whose answer reaches OnSignedIn; success leads to LogIn, whose answer
 * reaches OnLoginResponse, and Leave changes the scene. state_ moves from SigningIn to LoggingIn
 * to Leaving, and the answers are checked against it, so one that comes late cannot start a second
 * scene change.
 */
#include "core/launch/LoadingSceneController.h"

#include "core/server/LocalGameServer.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/server/ServerCommunication.h"
#include "core/texts/StringFormater.h"
#include "core/save/UserPreferences.h"
#include "core/launch/SceneChange.h"
#include "engine/io/Utf8.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"

void LoadingSceneController::Awake() {
    // The language table is there before anything is shown.
    LanguageController::instance();
}

void LoadingSceneController::Start() {
    userPreferences = UserPreferences::FindHolder();
    // The holder has to survive the scene change, as the next scene reads the player's data from
    // it.
    if (userPreferences) engine::DontDestroyOnLoad(userPreferences->gameObject());
    globals = Globals::instance();
    serverCommunication = GetComponent<ServerCommunication>();
    SignIn();
    // Counts this launch: a stored 0 becomes 1, and the nickname scene takes a count of at most 1
    // as a first run when it decides on the tutorial.
    if (userPreferences) ++userPreferences->playerData.gameRuns;
}

void LoadingSceneController::SignIn() {
    // A development user id skips the platform's sign-in. It replaces the stored name and id and
    // goes straight to the server log-in.
    if (std::string developmentId = Globals::DevelopmentUserId(); !developmentId.empty()) {
        if (userPreferences) {
            userPreferences->playerData.playerName = kDevelopmentPlayerName;
            userPreferences->playerData.userId = developmentId;
        }
        if (globals) globals->googlePlayLoggedIn = true;
        LogIn();
        return;
    }
    engine::Ref<LoadingSceneController> self(this);
    if (userPreferences) engine::Platform::gameServices().SetSavedPlayerId(userPreferences->playerData.userId);
    engine::Platform::gameServices().Authenticate([self](const engine::SignInResult& result) {
        if (LoadingSceneController* controller = self.get()) controller->OnSignedIn(result);
    });
}

void LoadingSceneController::OnSignedIn(const engine::SignInResult& result) {
    if (state_ != State::SigningIn) return;
    UserPreferences* holder = userPreferences.get();
    if (!result.success) {
        // The flag sends the player to the nickname scene once: it is cleared and saved, so the
        // next failed sign-in goes to the main menu.
        if (holder && holder->playerData.isNewValidateMethodRequired) {
            holder->playerData.isNewValidateMethodRequired = false;
            holder->Save(false);
            Leave(kNicknameScene);
        } else {
            Leave(kMainMenu);
        }
        return;
    }
    if (holder) {
        // The platform's name fills in only for an empty one, so a name the player chose is kept.
        // The id is replaced at each sign-in.
        if (holder->playerData.playerName.empty()) holder->playerData.playerName = engine::Utf8::ToUpper(result.userName);
        holder->playerData.userId = core::StringFormater::FormatStringToId(result.playerId);
    }
    if (globals) globals->googlePlayLoggedIn = true;
    LogIn();
}

void LoadingSceneController::LogIn() {
    state_ = State::LoggingIn;
    // While the local server is starting, the coroutine waits and then calls LogIn again from the
    // top.
    if (LocalGameServer::Pending()) {
        StartCoroutine(LogInWhenServerKnown());
        return;
    }
    if (!serverCommunication) serverCommunication = gameObject()->GetOrAddComponent<ServerCommunication>();
    // The receiver is set before the request, so the answer has somewhere to go.
    serverCommunication->SetServerResponse(this);
    serverCommunication->LoginUser();
}

engine::Routine LoadingSceneController::LogInWhenServerKnown() {
    // The local game server is still starting: the curtain stays up meanwhile, and its own start
    // bound ends the wait (the log-in then fails as offline).
    co_await engine::WaitWhile([] { return LocalGameServer::Pending(); });
    if (state_ == State::LoggingIn) LogIn();
}

void LoadingSceneController::OnLoginResponse(LOGIN_RESPONSE response) {
    if (state_ == State::Leaving) return;
    UserPreferences* holder = userPreferences.get();
    switch (response) {
        case LOGIN_RESPONSE::USER_NOT_EXISTS:
            if (holder) holder->Save(false);
            Leave(kNicknameScene);
            break;
        case LOGIN_RESPONSE::NETWORK_ERROR:
        case LOGIN_RESPONSE::HTTP_ERROR:
            if (holder && holder->playerData.isNewValidateMethodRequired) {
                Leave(kNicknameScene);
                holder->playerData.isNewValidateMethodRequired = false;
                holder->Save(false);
            } else {
                if (holder) holder->Save(false);
                Leave(kMainMenu);
            }
            break;
        case LOGIN_RESPONSE::SUCCESS:
            if (globals) globals->SetServerLoggedIn(true);
            Leave(kMainMenu);
            break;
        default: break;  // not an outcome of the log-in
    }
}

void LoadingSceneController::Leave(const char* scene) {
    // Set before the change of scene, so that an answer arriving during it is ignored.
    state_ = State::Leaving;
    SceneChange::GoTo(scene);
}
