// Drives "SelectAvatarAndNicknameScene": the avatar pick, the nickname typed and checked on the
// device, then its registration (or rename) on the game server, then the next scene.
#pragma once
#include <string>

#include "core/server/IServerResponse.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Slots.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine
class UserPreferences;
class ServerCommunication;
class ValidateNickname;

// Marks the two avatars of the scene.
class PickCharacterController : public engine::Component {};

class PickAvatarAndNicknameSceneController : public engine::Component, public engine::Slots, public IServerResponse {
public:
    static constexpr const char* kSceneName = "SelectAvatarAndNicknameScene";
    static constexpr const char* kTutorialScene = "TutorialScene";
    static constexpr const char* kMainMenu = "MainMenu";

    PickAvatarAndNicknameSceneController();
    void Start() override;
    void Update() override;

    void OnMaleCharacterClick();
    void OnFemaleCharacterClick();
    void OnInputFieldPointerClick();
    void OnInputEnd();
    void OnReadyButtonClick();

    void OnLoginResponse(LOGIN_RESPONSE) override {}
    void OnRegisterResponse(REGISTER_RESPONSE response) override;
    void OnUsernameChangeResponse(NEW_USERNAME_RESPONSE response) override;

    bool IsInputBlocked() const;

    engine::Animator* pickAvatarAnimator = nullptr;
    int choosenCharacter = 0;
    std::string inputNickname;
    bool playerNicknameAccepted = false;
    bool isAnyChange = false;
    std::string defaultNameSection = "defaultName";

private:
    void FindReferences();
    void SaveGender();
    // The typed name becomes the player's; owed: the server has not taken it yet.
    void SaveName(bool registrationOwed);
    void BlockInput(bool blocking);
    // The server's refusal (bad words or taken) in the message box; the player stays.
    void ShowRefusal(NEW_USERNAME_RESPONSE refusal);
    void GoToNextScene();

    engine::GameObject* maleCharacter = nullptr;
    engine::GameObject* femaleCharacter = nullptr;
    engine::InputField* nicknameInputField = nullptr;
    engine::Text* nicknameMessageBoxText = nullptr;
    engine::Image* blockInputPanel = nullptr;
    engine::Ref<UserPreferences> userPreferences;
    ServerCommunication* serverCommunication = nullptr;
    ValidateNickname* validateNickname = nullptr;
    bool fieldWasFocused_ = false;
};
