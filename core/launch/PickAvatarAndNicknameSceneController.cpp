/*
 * Lets the player pick a character and a nickname, has the name checked locally and then by the
 * game server, and moves on to the tutorial or the main menu. Leaving the name field runs
 * OnInputEnd, which sets playerNicknameAccepted; the ready button sends the name only with that
 * flag set. The server's answer comes back through the two response methods, which save the name
 * and go on, or show why it was refused. isAnyChange records whether the field was touched, and
 * inputNickname holds the name as it is checked, sent and saved.
 */
#include "core/launch/PickAvatarAndNicknameSceneController.h"

#include <optional>
#include <utility>

#include "core/consent/RODO.h"
#include "core/launch/SceneChange.h"
#include "core/launch/ValidateNickname.h"
#include "core/save/UserPreferences.h"
#include "core/server/ServerCommunication.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/io/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using UiWidgets::Text;
// This is the game server's log-in, not the platform's. It decides whether a name is sent as a
// change for a known user or as a new registration.
bool LoggedIn() {
    Globals* globals = Globals::instance();
    return globals && globals->ServerLoggedIn();
}

}  // namespace

PickAvatarAndNicknameSceneController::PickAvatarAndNicknameSceneController() {
    // The slots make the handlers callable by name as well as directly.
    Slot("OnMaleCharacterClick", [this] { OnMaleCharacterClick(); });
    Slot("OnFemaleCharacterClick", [this] { OnFemaleCharacterClick(); });
    Slot("OnInputFieldPointerClick", [this] { OnInputFieldPointerClick(); });
    Slot("OnInputEnd", [this] { OnInputEnd(); });
    Slot("OnReadyButtonClick", [this] { OnReadyButtonClick(); });
}

void PickAvatarAndNicknameSceneController::FindReferences() {
    // Below the scene's root first, where hidden widgets are found too.
    auto find = [this](const char* name) {
        engine::GameObject* o = engine::FindDeepChildObject(gameObject(), name);
        return o ? o : engine::GameObject::Find(name);
    };
    maleCharacter = find("MaleCharacter");
    femaleCharacter = find("FemaleCharacter");
    if (engine::GameObject* field = find("NicknameInputField")) nicknameInputField = field->GetComponent<engine::InputField>();
    if (engine::GameObject* text = find("NicknameMessageBoxText")) nicknameMessageBoxText = text->GetComponent<engine::Text>();
    if (engine::GameObject* blocker = find("BlockInputPanel")) blockInputPanel = blocker->GetComponent<engine::Image>();
    // The holder need not sit below this scene's root, so find falls back to a search by name, and
    // FindHolder is the last resort.
    if (engine::GameObject* utilities = find(UserPreferences::kObjectName))
        userPreferences = utilities->GetComponent<UserPreferences>();
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    LanguageController::instance();
    serverCommunication = gameObject()->GetOrAddComponent<ServerCommunication>();
    validateNickname = gameObject()->GetOrAddComponent<ValidateNickname>();
}

void PickAvatarAndNicknameSceneController::Start() {
    FindReferences();
    UserPreferences* holder = userPreferences.get();
    if (holder && holder->playerData.playerGender == static_cast<int>(Globals::GENDER::FEMALE)) {
        // Only the female choice needs a trigger, because the male card is built as the selected
        // one.
        if (pickAvatarAnimator) pickAvatarAnimator->SetTrigger("FemaleCharacterSelected");
        choosenCharacter = 1;
    } else {
        choosenCharacter = 0;
    }
    if (nicknameInputField) {
        std::string name = holder ? holder->playerData.playerName : "";
        // Filled without notifying, so that setting the text does not count as the player's edit.
        // inputNickname stays as it was until OnInputEnd reads the field.
        nicknameInputField->SetTextWithoutNotify(name.empty() ? Text(defaultNameSection) : name);
    }
    if (Globals* globals = Globals::instance()) {
        globals->returnedFromChangeNameScene = true;
        // The launch's registration of the name typed offline was refused: the player changes it.
        if (std::optional<NEW_USERNAME_RESPONSE> refusal =
                std::exchange(globals->launchNicknameRefusal, std::nullopt)) {
            // Counts as a change, so the ready button cannot take its shortcut past the server
            // with the refused name. The exchange has already emptied the stored refusal, so it is
            // shown once.
            isAnyChange = true;
            ShowRefusal(*refusal);
        }
    }
    RODO::TryOpenRODOPanel();
}

void PickAvatarAndNicknameSceneController::Update() {
    // A press that focuses the name field is the touch of the field.
    bool focused = nicknameInputField && nicknameInputField->isFocused();
    // Fires only on the step from unfocused to focused; without the remembered value, the handler
    // would run on every frame of typing.
    if (focused && !fieldWasFocused_) OnInputFieldPointerClick();
    fieldWasFocused_ = focused;
}

void PickAvatarAndNicknameSceneController::OnMaleCharacterClick() {
    if (pickAvatarAnimator) {
        // A trigger stays set until a transition uses it. Clearing the opposite one keeps two
        // quick taps from leaving the older choice to win afterwards.
        pickAvatarAnimator->ResetTrigger("FemaleCharacterSelected");
        pickAvatarAnimator->SetTrigger("MaleCharacterSelected");
    }
    choosenCharacter = 0;
}

void PickAvatarAndNicknameSceneController::OnFemaleCharacterClick() {
    if (pickAvatarAnimator) {
        pickAvatarAnimator->ResetTrigger("MaleCharacterSelected");
        pickAvatarAnimator->SetTrigger("FemaleCharacterSelected");
    }
    choosenCharacter = 1;
}

void PickAvatarAndNicknameSceneController::OnInputFieldPointerClick() {
    // A touch is enough to count as a change, even if the text stays the same. The message goes
    // away and the name has to be checked again.
    isAnyChange = true;
    if (pickAvatarAnimator) {
        pickAvatarAnimator->ResetTrigger("ShowMessageBox");
        pickAvatarAnimator->SetTrigger("HideMessageBox");
    }
    playerNicknameAccepted = false;
}

void PickAvatarAndNicknameSceneController::OnInputEnd() {
    std::string text = nicknameInputField ? nicknameInputField->text() : inputNickname;
    // Upper case comes before the check, so the field, the rules, the server and the saved data
    // get the same string.
    inputNickname = engine::Utf8::ToUpper(text);
    if (nicknameInputField) nicknameInputField->SetTextWithoutNotify(inputNickname);
    // An empty message means the name passed. Without a validator any name is accepted at this
    // point.
    std::string message = validateNickname ? validateNickname->Validate(inputNickname) : "";
    if (message.empty()) {
        playerNicknameAccepted = true;
        return;
    }
    if (nicknameMessageBoxText) nicknameMessageBoxText->text = message;
    if (pickAvatarAnimator) {
        pickAvatarAnimator->ResetTrigger("HideMessageBox");
        if (pickAvatarAnimator->GetCurrentStateName(1) == "ShakeMessageBox") {
            pickAvatarAnimator->ResetTrigger("ShowMessageBox");
            pickAvatarAnimator->SetTrigger("ShakeMessageBox");
        } else {
            pickAvatarAnimator->SetTrigger("ShowMessageBox");
        }
    }
    playerNicknameAccepted = false;
}

void PickAvatarAndNicknameSceneController::OnReadyButtonClick() {
    // A press while a request is running is ignored, so the name is not sent twice.
    if (IsInputBlocked()) return;
    // With the field untouched and the player logged in, there is nothing to ask the server: just
    // the character is saved.
    if (!isAnyChange && LoggedIn()) {
        SaveGender();
        GoToNextScene();
        return;
    }
    // A name not yet accepted is checked on this press and not sent; if it passes, the next press
    // sends it.
    if (!playerNicknameAccepted) {
        OnInputEnd();
        return;
    }
    // Saved before the server answers, so the chosen character is kept even when the name is
    // refused.
    SaveGender();
    serverCommunication->SetServerResponse(this);
    if (LoggedIn())
        serverCommunication->SetNewUserName(inputNickname);
    else
        serverCommunication->RegisterUser(inputNickname);
    // Stays on until one of the two response methods lifts it.
    BlockInput(true);
}

void PickAvatarAndNicknameSceneController::OnRegisterResponse(REGISTER_RESPONSE response) {
    BlockInput(false);
    if (response == REGISTER_RESPONSE::SUCCESS) {
        // A successful registration counts as being logged in, so a later change of name goes
        // through SetNewUserName.
        if (Globals* globals = Globals::instance()) globals->SetServerLoggedIn(true);
        SaveName(false);
        GoToNextScene();
        return;
    }
    // Always the no-internet pop-up here. The name is the player's all the same; the next log-in
    // registers it.
    SaveName(true);
    SceneChange::ShowConnectionProblem(HttpResponseResult::NetworkError, [this] { GoToNextScene(); });
}

void PickAvatarAndNicknameSceneController::OnUsernameChangeResponse(NEW_USERNAME_RESPONSE response) {
    BlockInput(false);
    switch (response) {
        // A failed connection does not hold the player up: the name is saved as still to be
        // registered, and the scene moves on from the pop-up. A refused name, by contrast, is not
        // saved and the player stays here.
        case NEW_USERNAME_RESPONSE::NETWORK_ERROR:
            SaveName(true);
            SceneChange::ShowConnectionProblem(HttpResponseResult::NetworkError, [this] { GoToNextScene(); });
            break;
        case NEW_USERNAME_RESPONSE::HTTP_ERROR:
            SaveName(true);
            SceneChange::ShowConnectionProblem(HttpResponseResult::HttpError, [this] { GoToNextScene(); });
            break;
        case NEW_USERNAME_RESPONSE::BAD_WORDS:
        case NEW_USERNAME_RESPONSE::NICKNAME_TAKEN:
            ShowRefusal(response);
            break;
        case NEW_USERNAME_RESPONSE::SUCCESS:
            SaveName(false);
            GoToNextScene();
            break;
    }
}

void PickAvatarAndNicknameSceneController::ShowRefusal(NEW_USERNAME_RESPONSE refusal) {
    // A refusal other than BAD_WORDS gets the text for a taken name.
    const char* textId = refusal == NEW_USERNAME_RESPONSE::BAD_WORDS ? "NicknameRegistration_BadWords"
                                                                     : "NicknameRegistration_NicknameTaken";
    if (nicknameMessageBoxText) nicknameMessageBoxText->text = Text(textId);
    if (pickAvatarAnimator) {
        pickAvatarAnimator->ResetTrigger("HideMessageBox");
        pickAvatarAnimator->SetTrigger("ShowMessageBox");
    }
    // The ready button then has to go through OnInputEnd again before anything is sent.
    playerNicknameAccepted = false;
}

// The blocker's raycastTarget is itself the flag, so there is no second value to keep in step.
// Without the panel, input is never blocked.
bool PickAvatarAndNicknameSceneController::IsInputBlocked() const { return blockInputPanel && blockInputPanel->raycastTarget; }

void PickAvatarAndNicknameSceneController::BlockInput(bool blocking) {
    if (blockInputPanel) blockInputPanel->raycastTarget = blocking;
}

void PickAvatarAndNicknameSceneController::SaveGender() {
    if (UserPreferences* holder = userPreferences.get()) {
        holder->playerData.playerGender =
            static_cast<int>(choosenCharacter == 1 ? Globals::GENDER::FEMALE : Globals::GENDER::MALE);
        holder->Save(false);
    }
}

// registrationOwed marks a name the server has not yet taken. Saving with false clears a mark left
// by an earlier offline attempt.
void PickAvatarAndNicknameSceneController::SaveName(bool registrationOwed) {
    if (UserPreferences* holder = userPreferences.get()) {
        holder->playerData.playerName = inputNickname;
        holder->playerData.nicknameRegistrationOwed = registrationOwed;
        holder->Save(false);
    }
}

void PickAvatarAndNicknameSceneController::GoToNextScene() {
    UserPreferences* holder = userPreferences.get();
    // The tutorial opens on a first run: with gameRuns 1 and tutorialShown false, the flag is
    // saved and the tutorial starts. With gameRuns 3 and the flag still false, the branch below
    // marks it as shown and goes to the main menu, so it is not offered later. The flag is saved
    // before the scene changes, so an interrupted tutorial does not come back. Without a holder
    // the main menu is next.
    if (holder && !holder->playerData.tutorialShown && holder->playerData.gameRuns <= 1) {
        holder->playerData.tutorialShown = true;
        holder->Save(false);
        SceneChange::GoTo(kTutorialScene);
        return;
    }
    if (holder && !holder->playerData.tutorialShown) {
        holder->playerData.tutorialShown = true;
        holder->Save(false);
    }
    SceneChange::GoTo(kMainMenu);
}
