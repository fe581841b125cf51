/*
 * Shows a card for the team's name, flag and four member names, checks the names while they are
 * typed and writes them to the save on accept. An empty field shows a prompt inside its own input,
 * so isEmptyInput, not the text, tells whether something was typed. Refresh, length and duplicate
 * checks keep isErrorField up to date, and accept goes on only when no field is empty or in error.
 * Accept and back both end in DisappearCanvas, whose fade destroys the card.
 */
#include "team/TeamEditCanvasController.h"

#include <algorithm>
#include <functional>

#include "core/launch/ValidateNickname.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "core/ui/UiWidgets.h"
#include "engine/io/Utf8.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamCanvasFade.h"
#include "team/TeamDataServerCommunication.h"
#include "team/TeamEditPickFlagCanvas.h"
#include "team/UI_TeamWorldsController.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace UiWidgets;

constexpr Color kFieldColor = Hex(0x0b1a2e);
constexpr Color kFrameGreen = Hex(0x3fbf62);
constexpr Color kFrameRed = Hex(0xe0463c);
constexpr Color kInfoColor = Hex(0x7d8ea8);
constexpr Color kMemberBlue = Hex(0x9fd0ff);
constexpr Color kMemberRed = Hex(0xff9a90);
constexpr Color kLabelBlue = Hex(0x2f7de0);
constexpr Color kLabelRed = Hex(0xd6423a);
constexpr Color kMessageColor = Hex(0xa9b8cc);

// A text the table lacks shows as its id.
std::string Localized(const std::string& id) {
    // Without a language controller the id is shown as well, so a missing text can be recognised
    // on the screen.
    LanguageController* texts = LanguageController::instance();
    std::string text = texts ? texts->GetStringWithNewLinesAndSpaces(id) : "";
    return text.empty() ? id : text;
}

void PlayButtonSound() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
}

// The limit counts UTF-16 units, so a character such as an emoji can use up two of them.
std::string CutToLimit(const std::string& text) {
    if (engine::Utf8::Utf16Length(text) <= TeamEditCanvasController::maxInputFieldTextLength) return text;
    return engine::Utf8::TruncateUtf16(text, TeamEditCanvasController::maxInputFieldTextLength);
}

// Keeps a field's text within the length limit.
void KeepWithinLimit(engine::InputField& input) {
    std::string cut = CutToLimit(input.text());
    // Written without a notice because this also runs inside the value-changed handlers, which
    // would otherwise be called again from within themselves.
    if (cut != input.text()) input.SetTextWithoutNotify(cut);
}

// Each frame: a field that takes the focus clicks and drops its prompt (then refresh runs), and a
// focused field keeps its text in upper case. Returns whether the focus was just taken.
bool FollowFocus(engine::InputField& input, bool& focused, bool& isEmptyInput, const std::function<void()>& refresh) {
    // The focused flag remembers the frame before, so taken is true once for each focus, until
    // EndEdit clears the flag.
    bool taken = input.isFocused() && !focused;
    if (taken) {
        PlayButtonSound();
        focused = true;
        if (isEmptyInput) {
            // Cleared before refresh, which would write the prompt back into the field if the flag
            // were still set.
            isEmptyInput = false;
            input.SetTextWithoutNotify("");
            refresh();
        }
    }
    if (input.isFocused()) {
        std::string upper = engine::Utf8::ToUpper(input.text());
        // Written only when it differs, so a text already in upper case is not set again every
        // frame.
        if (upper != input.text()) input.SetTextWithoutNotify(upper);
    }
    return taken;
}

// A field that loses the focus: empty when nothing was typed, cut to the limit otherwise.
void EndEdit(engine::InputField& input, bool& focused, bool& isEmptyInput) {
    focused = false;
    if (input.text().empty()) isEmptyInput = true;
    KeepWithinLimit(input);
}

// The too-short message for a filled field, "" when it is long enough.
std::string TooShort(ValidateNickname* validate, const engine::InputField* input, bool isEmptyInput) {
    if (isEmptyInput || !validate || !input) return "";
    return validate->ValidateMinimalLength(engine::Utf8::ToUpper(input->text()));
}

// Points into the live save, so what accept writes through it needs no copying back.
CompetitionTeamData* Team() {
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder ? &holder->playerData.teamData : nullptr;
}

// An engine service outlives any single editor, so the team screen can listen before one has been
// opened.
struct EditorEvents {
    engine::Event<> onTeamEdited;
};

// A name field: a coloured frame round a dark field, its text at the left, a message line under it.
TeamEditFieldLook BuildField(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, int fontSize,
                             float messageGap) {
    TeamEditFieldLook look;
    GameObject* frameObject = Panel(name + "Frame", parent, at, size, kFrameGreen);
    look.frame = frameObject->GetComponent<engine::Image>();
    // The frame is there for its colour only; presses belong to the field inside it.
    look.frame->raycastTarget = false;
    GameObject* field = Panel(name, frameObject, {0, 0}, {size.x - 6, size.y - 6}, kFieldColor);
    GameObject* textObject = Child("Text", field, {0, 0}, {size.x - 40, size.y - 8});
    look.input = field->AddComponent<engine::InputField>();
    look.input->caretColor = kWhite;
    look.shownText = Label(textObject, "", fontSize, kWhite, true, engine::TextAnchor::MiddleLeft, fontSize * 2 / 3);
    look.input->textComponent = look.shownText;
    GameObject* message = Child(name + "Message", parent, {at.x, at.y - size.y / 2 - messageGap}, {size.x, 24});
    look.message = Label(message, "", 18, kMessageColor, false, engine::TextAnchor::MiddleLeft, 12);
    return look;
}

}  // namespace

// ---- the look of a field

void TeamEditFieldLook::Show(State state, const std::string& error, Color correctText, Color errorText, Color defaultSelection) {
    // Frame and message turn red together. In the other states the error text is ignored and the
    // editing hint is shown instead.
    bool red = state == State::Error || state == State::EmptyWithError;
    if (frame) frame->color = red ? kFrameRed : kFrameGreen;
    if (message) {
        message->text = red ? error : editNameInfo;
        message->color = red ? kFrameRed : kMessageColor;
    }
    bool empty = state == State::Empty || state == State::EmptyWithError;
    if (input) {
        // This overwrites the input's text, so an empty state may be passed only while
        // isEmptyInput is set; otherwise a typed name would be lost.
        if (empty) input->SetTextWithoutNotify(prompt);
        // A clear selection colour keeps the prompt from looking like text that can be selected.
        input->selectionColor = empty ? Color{0, 0, 0, 0} : defaultSelection;
    }
    // With EmptyWithError the prompt keeps its own colour and the number label stays blue; only
    // the frame and the message turn red.
    if (shownText) shownText->color = empty ? kInfoColor : state == State::Error ? errorText : correctText;
    if (numberLabel) numberLabel->color = state == State::Error ? kLabelRed : kLabelBlue;
}

// ---- a member's field

void TeamEditCanvasMemberController::Awake() {
    // Bind copies two of these strings into the look, so they have to be loaded before it is
    // called.
    setMemberNameInfoString = Localized("TeamEditCanvas_SetMemberInfo");
    editNameInfoString = Localized("TeamEditCanvas_EditNameInfo");
    duplicatedNicknamesInfoString = Localized("TeamEditCanvas_DuplicatedNicknames");
    emptyFieldInfoString = Localized("TeamEditCanvas_EmptyField");
    fontBlueColor = kMemberBlue;
    fontRedColor = kMemberRed;
    inputFieldInfoFontColor = kInfoColor;
    // Found in the scene as a start; Build then sets both fields to the objects of its own card.
    validateNickname = engine::FindObjectOfType<ValidateNickname>();
    teamEditCanvasController = engine::FindObjectOfType<TeamEditCanvasController>();
}

void TeamEditCanvasMemberController::Bind(const TeamEditFieldLook& field) {
    look = field;
    look.prompt = setMemberNameInfoString;
    look.editNameInfo = editNameInfoString;
    // Show makes the selection clear for an empty field, so the first colour is kept here to be
    // put back later.
    if (look.input) defaultSelectionColor = look.input->selectionColor;
}

void TeamEditCanvasMemberController::Start() { RefreshState(); }

void TeamEditCanvasMemberController::Update() {
    engine::InputField* input = look.input;
    if (!input) return;
    // A new focus ends the complaint about an empty field: if it is left empty again, it shows the
    // plain prompt until the next accept.
    if (FollowFocus(*input, memberNameInputFieldFocused, isEmptyInput, [this] { RefreshState(); })) triedToAcceptInput = false;
}

void TeamEditCanvasMemberController::OnMemberNameInputFieldValueChanged() {
    engine::InputField* input = look.input;
    if (!input) return;
    if (input->isFocused()) KeepWithinLimit(*input);
    // Comes before RefreshState, which reads the duplicate flag set here. The check may also
    // change other members, as a new letter can start or end a match with them.
    if (teamEditCanvasController) teamEditCanvasController->CheckForMemberNameDuplicates();
    RefreshState();
}

void TeamEditCanvasMemberController::OnMemberNameInputFieldEndEdit() {
    engine::InputField* input = look.input;
    if (!input) return;
    EndEdit(*input, memberNameInputFieldFocused, isEmptyInput);
    if (teamEditCanvasController) teamEditCanvasController->CheckForMemberNameDuplicates();
    RefreshState();
    // Comes last, because RefreshState would replace its message with the result of the nickname
    // check.
    CheckMinimalLength();
}

// The flag is asked first, since an empty field holds the prompt and this would be returned as the
// name.
std::string TeamEditCanvasMemberController::GetMemberName() const {
    if (isEmptyInput || !look.input) return "";
    return engine::Utf8::ToUpper(look.input->text());
}

// An empty name leaves the field as it is, with its prompt and its empty flag.
void TeamEditCanvasMemberController::InitializeMemberWithMemberName(const std::string& name) {
    if (name.empty() || !look.input) return;
    look.input->SetTextWithoutNotify(name);
    isEmptyInput = false;
    RefreshState();
}

// Called by the editor's duplicate check. The length is checked again after the refresh, so that
// ending a duplicate does not hide a name that is too short. When both apply, the length message
// is the one that stays.
void TeamEditCanvasMemberController::SetIsDuplicate(bool duplicate) {
    isNameDuplicate = duplicate;
    RefreshState();
    CheckMinimalLength();
}

// Chooses one state in a fixed order: a duplicate wins over an empty field, and an empty field
// wins over the validator's answer.
void TeamEditCanvasMemberController::RefreshState() {
    using State = TeamEditFieldLook::State;
    auto show = [this](State state, const std::string& error) {
        // Only a filled field with a fault counts here. Empty ones are counted by accept through
        // isEmptyInput, so no member counts twice.
        isErrorField = state == State::Error;
        look.Show(state, error, fontBlueColor, fontRedColor, defaultSelectionColor);
    };
    if (isNameDuplicate) {
        show(State::Error, duplicatedNicknamesInfoString);
        return;
    }
    // Checked in upper case because GetMemberName returns the name in that form for the save.
    std::string error = validateNickname && look.input ? validateNickname->ValidateMemberNickname(engine::Utf8::ToUpper(look.input->text())) : "";
    show(error.empty() ? State::Correct : State::Error, error);
    // The check above may have read the prompt itself, so for an empty field its result is
    // replaced here.
    if (isEmptyInput) {
        if (triedToAcceptInput)
            show(State::EmptyWithError, emptyFieldInfoString);
        else
            show(State::Empty, "");
    }
}

void TeamEditCanvasMemberController::ShowEmptyWithError(const std::string& error) {
    isErrorField = false;
    look.Show(TeamEditFieldLook::State::EmptyWithError, error, fontBlueColor, fontRedColor, defaultSelectionColor);
}

// Only raises an error and does not clear one: a name that is long enough keeps the state chosen
// by RefreshState.
void TeamEditCanvasMemberController::CheckMinimalLength() {
    std::string error = TooShort(validateNickname.get(), look.input, isEmptyInput);
    if (error.empty()) return;
    isErrorField = true;
    look.Show(TeamEditFieldLook::State::Error, error, fontBlueColor, fontRedColor, defaultSelectionColor);
}

// ---- the editor

engine::Event<>& TeamEditCanvasController::OnTeamEdited() { return engine::Services::Get<EditorEvents>().onTeamEdited; }

// Returns the editor already open, if any. One that is fading out does not count, so a new one can
// be opened before the old one is gone. The result is null when no object could be made.
TeamEditCanvasController* TeamEditCanvasController::Open() {
    if (GameObject* open = GameObject::Find(kObjectName))
        if (auto* editor = open->GetComponent<TeamEditCanvasController>(); editor && !editor->closing()) return editor;
    OfferTemplate(kTemplate, Build);
    GameObject* root = engine::Instantiate(kTemplate);
    return root ? root->GetComponent<TeamEditCanvasController>() : nullptr;
}

GameObject* TeamEditCanvasController::Build(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("UI_TeamEditCanvas", parent, 520);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    Dimmer(root, "Dim");
    // Added before the controller, whose Awake looks for the validator on this same object.
    root->AddComponent<ValidateNickname>();
    auto* editor = root->AddComponent<TeamEditCanvasController>();
    // The handlers below hold this reference and test it, so an edit or a press that arrives after
    // the card is destroyed does nothing.
    engine::Ref<TeamEditCanvasController> self = editor;

    GameObject* card = Panel("Card", root, {0, 0}, {960, 600}, kNavy);
    Band(card, 292, 900);
    Caption("Title", card, {0, 252}, {880, 44}, Text("TeamEditCanvas_Title"), 32, kWhite, true);

    // Bind must follow AddComponent, because it copies texts that Awake has loaded.
    editor->Bind(BuildField(card, "TeamNameInputField", {-110, 180}, {640, 84}, 40, 16));
    auto* nameInput = editor->look.input;
    nameInput->onValueChanged.AddListener([self](const std::string&) {
        if (self) self->OnTeamNameInputFieldValueChanged();
    });
    nameInput->onEndEdit.AddListener([self](const std::string&) {
        if (self) self->OnTeamNameInputFieldEndEdit();
    });

    GameObject* flag = Panel("FlagButton", card, {330, 180}, {200, 128}, kNightLight);
    GameObject* flagPicture = Child("FlagImage", flag, {0, 8}, {168, 100});
    editor->flagImage = flagPicture->AddComponent<engine::Image>();
    editor->flagImage->preserveAspect = true;
    editor->flagImage->raycastTarget = false;
    Caption("FlagButtonText", flag, {0, -50}, {180, 24}, Text("TeamEditCanvas_ChangeFlag"), 18, kMist, true);
    flag->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->OnFlagChangePressed();
    });

    for (int i = 0; i < 4; ++i) {
        // The rows are 80 apart, at 70, -10, -90 and -170.
        float y = 70 - i * 80.0f;
        std::string name = "MemberNameInputField" + std::to_string(i + 1);
        // Each row is as large as the card and centred on it, so positions inside it can be given
        // in the card's own coordinates.
        GameObject* row = Child("Member" + std::to_string(i + 1), card, {0, 0}, {960, 600});
        TeamEditFieldLook look = BuildField(row, name, {-80, y}, {700, 52}, 26, 16);
        GameObject* number = Child("PositionLabel", row, {-470, y}, {46, 46});
        // Set before Bind, which takes a copy of the look; a label added later would not reach the
        // member.
        look.numberLabel = Picture(number, "UI/circle", kLabelBlue);
        look.numberLabel->raycastTarget = false;
        Caption("Number", number, {0, 0}, {40, 40}, std::to_string(i + 1), 24, kWhite, true);
        auto* member = row->AddComponent<TeamEditCanvasMemberController>();
        member->Bind(look);
        member->teamEditCanvasController = editor;
        member->validateNickname = root->GetComponent<ValidateNickname>();
        engine::Ref<TeamEditCanvasMemberController> m = member;
        look.input->onValueChanged.AddListener([m](const std::string&) {
            if (m) m->OnMemberNameInputFieldValueChanged();
        });
        look.input->onEndEdit.AddListener([m](const std::string&) {
            if (m) m->OnMemberNameInputFieldEndEdit();
        });
        // The order matters: Start and accept pair field i with member i of the save.
        editor->teamMembers.push_back(member);
    }
    Button("AcceptButton", card, {330, -250}, {240, 64}, kAccent, Text("TeamEditCanvas_Accept"), kWhite, [self] {
        if (self) self->OnAcceptButtonPressed();
    });
    return root;
}

void TeamEditCanvasController::Awake() {
    setTeamNameInfoString = Localized("TeamEditCanvas_SetTeamNameInfo");
    editNameInfoString = Localized("TeamEditCanvas_EditNameInfo");
    emptyFieldInfoString = Localized("TeamEditCanvas_EmptyField");
    inputFieldInfoColor = kInfoColor;
    validateNickname = GetComponent<ValidateNickname>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // Puts the editor on the back stack, so that a back press can reach OnBackAction.
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->RegisterObject(this);
}

void TeamEditCanvasController::Bind(const TeamEditFieldLook& field) {
    look = field;
    look.prompt = setTeamNameInfoString;
    look.editNameInfo = editNameInfoString;
    if (look.input) defaultSelectionColor = look.input->selectionColor;
}

// Shows the empty state first and then fills in the saved names, so without a team the card opens
// with its prompts.
void TeamEditCanvasController::Start() {
    // Set at once, so the card does not appear at full strength before the fade takes its first
    // step.
    if (canvasGroup) canvasGroup->alpha = 0;
    StartCoroutine(FadeTeamCanvas(canvasGroup, gameObject(), 0, 1, kFadeTime, false));
    RefreshState();
    SetFlagSprite();
    CompetitionTeamData* team = Team();
    if (!team) return;
    if (!team->teamName.empty() && look.input) {
        // Cleared before the refresh, or the prompt would replace the name just set.
        isEmptyInput = false;
        look.input->SetTextWithoutNotify(engine::Utf8::ToUpper(team->teamName));
        RefreshState();
    }
    for (size_t i = 0; i < teamMembers.size() && i < team->teamMembers.size(); ++i)
        if (auto* member = teamMembers[i].get()) {
            member->teamEditCanvasController = this;
            member->InitializeMemberWithMemberName(team->teamMembers[i].teamMemberName);
        }
}

void TeamEditCanvasController::OnDisable() {
    // Also covers an editor that is disabled or destroyed without passing through DisappearCanvas.
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->UnregisterObject(this);
}

void TeamEditCanvasController::Update() {
    engine::InputField* input = look.input;
    // While the card fades out, a field gaining focus no longer clicks or drops its prompt.
    if (!input || closing_) return;
    FollowFocus(*input, teamNameInputFieldFocused, isEmptyInput, [this] { RefreshState(); });
}

void TeamEditCanvasController::OnTeamNameInputFieldValueChanged() {
    engine::InputField* input = look.input;
    if (!input) return;
    if (input->isFocused()) KeepWithinLimit(*input);
    RefreshState();
}

void TeamEditCanvasController::OnTeamNameInputFieldEndEdit() {
    engine::InputField* input = look.input;
    if (!input) return;
    EndEdit(*input, teamNameInputFieldFocused, isEmptyInput);
    RefreshState();
    // Follows RefreshState, which sets isErrorField anew and would undo the error raised here.
    std::string error = TooShort(validateNickname.get(), input, isEmptyInput);
    if (error.empty()) return;
    isErrorField = true;
    look.Show(TeamEditFieldLook::State::Error, error, kWhite, kWhite, defaultSelectionColor);
}

// An empty team name is no error here; its red form is shown by accept alone. As with the members,
// the text is checked first and the result replaced when it was only the prompt.
void TeamEditCanvasController::RefreshState() {
    using State = TeamEditFieldLook::State;
    std::string text = look.input ? engine::Utf8::ToUpper(look.input->text()) : "";
    std::string error = validateNickname ? validateNickname->ValidateTeamName(text) : "";
    isErrorField = !error.empty();
    look.Show(error.empty() ? State::Correct : State::Error, error, kWhite, kWhite, defaultSelectionColor);
    if (isEmptyInput) {
        isErrorField = false;
        look.Show(State::Empty, "", kWhite, kWhite, defaultSelectionColor);
    }
}

// Compares each name with all the others. With the names A, B, A and an empty one, the first and
// third form a group and are marked; the second and fourth stand alone and lose an old mark. Empty
// fields do not match each other.
void TeamEditCanvasController::CheckForMemberNameDuplicates() {
    std::vector<std::string> names;
    // A missing member adds an empty name, so that both lists keep the same indices.
    for (auto& m : teamMembers) names.push_back(m ? m->GetMemberName() : "");
    for (size_t i = 0; i < teamMembers.size(); ++i) {
        if (!teamMembers[i]) continue;
        std::vector<size_t> group{i};
        if (!names[i].empty())
            for (size_t j = 0; j < teamMembers.size(); ++j)
                if (j != i && names[j] == names[i]) group.push_back(j);
        if (group.size() == 1) {
            // Only a changed flag is passed on, so fields that are not affected are not redrawn at
            // each letter.
            if (teamMembers[i]->isNameDuplicate) teamMembers[i]->SetIsDuplicate(false);
            continue;
        }
        for (size_t k : group)
            if (teamMembers[k] && !teamMembers[k]->isNameDuplicate) teamMembers[k]->SetIsDuplicate(true);
    }
}

// Goes through every field before it decides, so the player sees all empty fields at once. Nothing
// is written to the save while the count is above zero.
void TeamEditCanvasController::OnAcceptButtonPressed() {
    if (closing_) return;
    PlayButtonSound();
    int errors = 0;
    if (isEmptyInput) {
        look.Show(TeamEditFieldLook::State::EmptyWithError, emptyFieldInfoString, kWhite, kWhite, defaultSelectionColor);
        ++errors;
    }
    // Relies on the flag left by the last refresh or length check; the names are not checked again
    // here. An empty name has this flag cleared, so it counts once.
    if (isErrorField) ++errors;
    for (auto& m : teamMembers) {
        if (!m) continue;
        // Remembered so that a later RefreshState keeps the empty-field error in view until the
        // field takes the focus.
        m->triedToAcceptInput = true;
        if (m->isEmptyInput) {
            m->ShowEmptyWithError(m->emptyFieldInfoString);
            ++errors;
        } else if (m->isErrorField) {
            ++errors;
        }
    }
    if (errors > 0) return;
    CompetitionTeamData* team = Team();
    if (!team) return;
    // Saved in upper case, the same form in which the name was checked.
    team->teamName = engine::Utf8::ToUpper(look.input ? look.input->text() : "");
    for (size_t i = 0; i < teamMembers.size() && i < team->teamMembers.size(); ++i)
        if (teamMembers[i]) team->teamMembers[i].teamMemberName = teamMembers[i]->GetMemberName();
    // Raised after the names are written, because the listeners on the team screen read them from
    // the save.
    OnTeamEdited().Invoke();
    // A temporary object is enough, since this request names no receiver that would have to live
    // until the reply.
    TeamDataServerCommunication().SendTeamDataToServer(*team);
    if (UserPreferences* holder = UserPreferences::FindHolder()) holder->Save(false);
    DisappearCanvas();
}

// Closes without writing the typed names to the save, so they are dropped.
void TeamEditCanvasController::OnBackAction() {
    if (closing_) return;
    PlayButtonSound();
    DisappearCanvas();
}

void TeamEditCanvasController::OnFlagChangePressed() {
    // Keeps the flag picker from opening over a card that is fading out.
    if (closing_) return;
    PlayButtonSound();
    TeamEditPickFlagCanvas::Open();
}

void TeamEditCanvasController::SetFlagSprite() {
    if (!flagImage) return;
    CompetitionTeamData* team = Team();
    std::optional<CompetitionTeamFlagData> flag;
    if (team && team->teamFlag) flag = CompetitionTeamFlags::Current().GetFlagData(team->teamFlag->type);
    // Falls back to this picture when there is no team, no flag or no data for the flag's type.
    flagImage->sprite = engine::SpriteLibrary::Load(flag ? flag->curvedSprite : std::string("TeamFlags/curved_USA"));
}

void TeamEditCanvasController::DisappearCanvas() {
    if (closing_) return;
    // Set first, as the button handlers and Update test it; from here on the card takes no second
    // close, accept or flag press.
    closing_ = true;
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->UnregisterObject(this);
    // The opening fade may still be running and would write its own alpha against the closing one.
    StopAllCoroutines();
    // Starts from the alpha reached so far: a card closed at 0.4 fades from 0.4 to 0 instead of
    // flashing up to 1. Without a canvas group the object is still destroyed after the same time.
    StartCoroutine(FadeTeamCanvas(canvasGroup, gameObject(), canvasGroup ? canvasGroup->alpha : 1, 0, kFadeTime, true));
    // The teams section, if the scene has one, is told when the fade begins and not when it ends,
    // so the card still exists at that moment.
    if (auto* section = engine::FindObjectOfType<UI_TeamWorldsController>()) section->OnTeamEditCanvasClosed();
}
