// The team editor: a pop-up in which the player names the team and its four members and opens the
// flag picker. Accepting stores the names, tells the listeners, sends the team and closes it; the
// back key closes it without storing.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/IBackAction.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace engine
class ValidateNickname;
class TeamEditCanvasController;

// How a name field looks: its frame, message and shown text follow one of four states.
struct TeamEditFieldLook {
    enum class State { Correct, Error, Empty, EmptyWithError };

    engine::InputField* input = nullptr;
    engine::Text* shownText = nullptr;
    engine::Image* frame = nullptr;
    engine::Text* message = nullptr;
    engine::Image* numberLabel = nullptr;  // members only
    std::string prompt;
    std::string editNameInfo;

    void Show(State state, const std::string& error, engine::Color correctText, engine::Color errorText,
              engine::Color defaultSelection);
};

class TeamEditCanvasMemberController : public engine::Component {
public:
    static constexpr size_t maxInputFieldTextLength = 25;

    engine::Color fontBlueColor;
    engine::Color fontRedColor;
    engine::Color inputFieldInfoFontColor;
    engine::Color defaultSelectionColor;
    TeamEditFieldLook look;
    std::string setMemberNameInfoString;
    std::string editNameInfoString;
    std::string duplicatedNicknamesInfoString;
    std::string emptyFieldInfoString;
    bool memberNameInputFieldFocused = false;
    bool isNameDuplicate = false;
    bool isEmptyInput = true;
    bool isErrorField = false;
    bool triedToAcceptInput = false;
    engine::Ref<ValidateNickname> validateNickname;
    engine::Ref<TeamEditCanvasController> teamEditCanvasController;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Takes the widgets the builder made.
    void Bind(const TeamEditFieldLook& field);

    void OnMemberNameInputFieldValueChanged();
    void OnMemberNameInputFieldEndEdit();
    // "" while the field is empty, else its text in upper case.
    std::string GetMemberName() const;
    void InitializeMemberWithMemberName(const std::string& name);
    void SetIsDuplicate(bool duplicate);
    void RefreshState();
    void ShowEmptyWithError(const std::string& error);
    void CheckMinimalLength();
};

class TeamEditCanvasController : public engine::Component, public IBackAction {
public:
    static constexpr const char* kTemplate = "UI/UI_TeamEditCanvas";
    static constexpr const char* kObjectName = "UI_TeamEditCanvas(Clone)";
    static constexpr size_t maxInputFieldTextLength = 25;
    static constexpr float kFadeTime = 0.2f;

    // Raised after an accepted edit has been stored.
    static engine::Event<>& OnTeamEdited();

    std::vector<engine::Ref<TeamEditCanvasMemberController>> teamMembers;
    TeamEditFieldLook look;
    engine::Color inputFieldInfoColor;
    engine::Color defaultSelectionColor;
    engine::Image* flagImage = nullptr;
    std::string setTeamNameInfoString;
    std::string editNameInfoString;
    std::string emptyFieldInfoString;
    bool teamNameInputFieldFocused = false;
    bool isEmptyInput = true;
    bool isErrorField = false;
    engine::Ref<ValidateNickname> validateNickname;
    engine::CanvasGroup* canvasGroup = nullptr;

    static engine::GameObject* Build(engine::Transform* parent);
    // The editor over the current scene (the one already open when there is one).
    static TeamEditCanvasController* Open();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Bind(const TeamEditFieldLook& field);

    void OnTeamNameInputFieldValueChanged();
    void OnTeamNameInputFieldEndEdit();
    void OnFlagChangePressed();
    void OnAcceptButtonPressed();
    void OnBackAction() override;
    void SetFlagSprite();
    void CheckForMemberNameDuplicates();
    void DisappearCanvas();
    bool closing() const { return closing_; }

private:
    void RefreshState();
    bool closing_ = false;
};
