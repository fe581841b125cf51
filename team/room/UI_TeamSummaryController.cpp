/*
 * Builds the results panel and its team bars in code, then drives a live panel from the
 * competition's state. Register offers the two builders as templates, and Awake finds the
 * builder's children again by their names, so those strings must match in both places.
 * InitializeTeamsSummary needs the pointers Awake stored; it fills the list and labels and picks
 * nextAction, which a click on the next button reads. The handlers then advance, restart or leave
 * the competition. The moving background is a separate object beside the panel, so it is faded and
 * destroyed here by hand.
 */
#include "team/room/UI_TeamSummaryController.h"

#include <climits>

#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/GetTranslatedText.h"
#include "core/texts/LanguageController.h"
#include "core/ui/UiWidgets.h"
#include "economy/AdsAndRateAppController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "jump/competition/JumpSummary.h"
#include "jump/hill/HillsManager.h"
#include "jump/room/GameRoomServices.h"
#include "modes/IMenuBackground.h"
#include "modes/ScrollColumn.h"
#include "team/TeamGameInfo.h"
#include "team/room/TeamGameController.h"
#include "team/room/UI_SeriesTeamBarController.h"

using engine::Debug;
using engine::GameObject;

namespace {

void ButtonSound() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button", nullptr, true);
}

constexpr float kBarWidth = 760;
constexpr float kBarHeight = 38;

// One team bar: its kind's picture, place or medal, curved flag, name and score.
GameObject* BuildBar(engine::Transform* parent) {
    using namespace UiWidgets;
    // The controller is added after the children, so they exist whenever it looks for them.
    auto* bar = GameObject::CreateUI("UI_SeriesTeamBar", parent);
    Place(bar, {0.5f, 1}, {0, 0}, {kBarWidth, kBarHeight}, {0.5f, 1});
    auto* image = Picture(bar, UI_SeriesTeamBarController::kNormalSprite, engine::Color::white(), true);
    // The bar's pictures take no pointer hits, so a press or drag on them goes on to what lies
    // behind.
    image->raycastTarget = false;
    auto* place = TextChild(bar->transform(), "PositionText", "", 22, kWhite, engine::TextAnchor::MiddleCenter, true);
    Column(place->gameObject(), 8, 56);
    auto* medal = GameObject::CreateUI("MedalImage", bar->transform())->AddComponent<engine::Image>();
    medal->raycastTarget = false;
    // Medal and place number share one slot: the number's column runs from 8 to 64, so its middle
    // is x = 36. The medal starts inactive and stays hidden until something switches it on.
    Place(medal->gameObject(), {0, 0.5f}, {36, 0}, {34, 34});
    medal->gameObject()->SetActive(false);
    auto* flag = GameObject::CreateUI("FlagImage", bar->transform())->AddComponent<engine::Image>();
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    Place(flag->gameObject(), {0, 0.5f}, {100, 0}, {46, 30});
    auto* name = TextChild(bar->transform(), "TeamNameText", "", 22, kWhite, engine::TextAnchor::MiddleLeft, true);
    // A name wider than its column runs on in one line instead of wrapping out of the 38-unit bar.
    name->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    Column(name->gameObject(), 140, 440);
    auto* score = TextChild(bar->transform(), "TeamScoreText", "", 24, kWhite, engine::TextAnchor::MiddleRight, true);
    // The column starts at 760 - 196 = 564 and ends at 740, which leaves 20 units to the right
    // edge.
    Column(score->gameObject(), kBarWidth - 196, 176);
    bar->AddComponent<UI_SeriesTeamBarController>();
    return bar;
}

engine::Button* PanelButton(engine::Transform* parent, const char* name, const char* textId, engine::Color color, float x) {
    engine::Button* button =
        UiWidgets::MakeButton(parent, name, UiWidgets::Tr(textId), color, {0.5f, 0}, {x, 52}, {300, 64}, 24);
    // The label is translated at once and also keeps its id in a component, which
    // InitializeTeamsSummary later points at another text.
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->gameObject()->AddComponent<GetTranslatedText>(textId);
    return button;
}

GameObject* BuildPanel(engine::Transform* parent) {
    using namespace UiWidgets;
    auto* root = ScreenCanvas("UI_TeamSummary", parent, 12);
    root->rectTransform()->Stretch();
    auto* shade = Box(root->transform(), "Backdrop", WithAlpha(kDeepNight, 0.35f), nullptr);
    shade->rectTransform()->Stretch();
    // The shade covers the screen and takes hits, so presses beside the widgets don't reach a
    // canvas below.
    shade->raycastTarget = true;

    auto* series = TextChild(root->transform(), "SeriesText", "", 40, kWhite, engine::TextAnchor::MiddleCenter, true);
    Place(series->gameObject(), {0.5f, 1}, {0, -38}, {900, 52});
    auto* hill = TextChild(root->transform(), "HillNameText", "", 24, kMist, engine::TextAnchor::MiddleCenter);
    Place(hill->gameObject(), {0.5f, 1}, {0, -80}, {900, 30});
    auto* jump = TextChild(root->transform(), "HillJumpText", "", 20, kMist, engine::TextAnchor::MiddleCenter);
    Place(jump->gameObject(), {0.5f, 1}, {0, -114}, {900, 24});

    auto* plate = Box(root->transform(), "TeamsPanel", kNavy);
    // Gives 792 by 520. The scroll area inside is 16 smaller each way, so its 504 units hold
    // twelve bars of 38 with eleven gaps of 4, which is 500.
    Place(plate->gameObject(), {0.5f, 0.5f}, {0, -6}, {kBarWidth + 32, 12 * (kBarHeight + 4) + 16});
    GameObject* scroll = Stretched("TeamsScroll", plate->gameObject());
    scroll->rectTransform()->sizeDelta = {-16, -16};
    ScrollColumn column = BuildScrollColumn(scroll, "Content", {1, 1, 1, 0.02f});
    column.column->spacing = 4;
    // With size control and forced expansion off, the bars keep their own 760 by 38 and the gaps
    // stay at exactly 4.
    column.column->childControlHeight = false;
    column.column->childForceExpandHeight = false;
    column.column->childControlWidth = false;
    column.column->childForceExpandWidth = false;
    column.column->childAlignment = engine::TextAnchor::UpperCenter;
    scroll->AddComponent<SummaryScrollRect>();

    PanelButton(root->transform(), "BackToMenuButton", "SummaryBackToMenu", kQuiet, -250);
    PanelButton(root->transform(), "NextPlayerButton", "TeamSummaryNextPlayer", kGo, 250);
    root->AddComponent<UI_TeamSummaryController>()->SetBackgroundAnimation();
    return root;
}

}  // namespace

// The bar is offered under the key that SummaryScrollRect declares, so the list and this builder
// share one name.
void UI_TeamSummaryController::Register() {
    UiWidgets::OfferTemplate(kTemplate, BuildPanel);
    UiWidgets::OfferTemplate(SummaryScrollRect::kBarTemplate, BuildBar);
}

// A child that isn't found leaves its pointer null, and later uses test for that. The distance
// suffix is read once here, so the panel keeps it even if the language changes afterwards.
void UI_TeamSummaryController::Awake() {
    GameObject* root = gameObject();
    scrollRect = root->GetComponentInChildren<SummaryScrollRect>(true);
    NextPlayerButton = engine::GetComponentFromNamedChild<engine::Button>(root, "NextPlayerButton");
    BackToMenuButton = engine::GetComponentFromNamedChild<engine::Button>(root, "BackToMenuButton");
    NextPlayerButtonText = NextPlayerButton ? NextPlayerButton->GetComponentInChildren<GetTranslatedText>(true) : nullptr;
    SeriesText = engine::GetComponentFromNamedChild<engine::Text>(root, "SeriesText");
    HillNameText = engine::GetComponentFromNamedChild<engine::Text>(root, "HillNameText");
    HillJumpText = engine::GetComponentFromNamedChild<engine::Text>(root, "HillJumpText");
    unitType = LanguageController::instance()->GetLocalizedString("DistanceSuffix");
    if (BackToMenuButton) {
        BackToMenuButton->onClick.RemoveAllListeners();
        BackToMenuButton->onClick.AddListener([this] { OnBackToMenu(); });
    }
}

// The background hangs under the panel's parent, not under the panel, so it wouldn't go away with
// it.
void UI_TeamSummaryController::OnDestroy() {
    if (movingBackgroundRoot_) engine::Destroy(movingBackgroundRoot_.get());
}

// Reads the same switch that Hide turns off; the game object itself stays active. A panel without
// a canvas counts as hidden.
bool UI_TeamSummaryController::Shown() const {
    auto* canvas = GetComponent<engine::Canvas>();
    return canvas && canvas->enabled();
}

// Loads one state of the competition into the panel and may be called again for the next. Without
// a game it stores the arguments and leaves the labels, list and button as they were. It doesn't
// enable the canvas that Hide turned off.
void UI_TeamSummaryController::InitializeTeamsSummary(std::shared_ptr<TeamGameInfo> gameInfo, const std::string& name,
                                                      int maxWinningPosition) {
    teamGameInfo = std::move(gameInfo);
    playerName = name;
    maxWiningPosition = maxWinningPosition;
    if (!teamGameInfo) return;
    players = teamGameInfo->GetPlayersScores();
    teams = teamGameInfo->GetTeamsScores();
    if (scrollRect) {
        scrollRect->game = teamGameInfo;
        scrollRect->ClearCells();
        scrollRect->PopulateList(teams, maxWinningPosition);
        const TeamRef& own = teamGameInfo->LocalPlayerTeam();
        // Stays 0, the top of the list, when there is no own team or it isn't listed. If the third
        // of eight teams is the player's, the call below gets 2 and 7.
        int index = 0;
        for (size_t i = 0; i < teams.size(); ++i)
            if (own && teams[i].unique_id == own->ID()) index = static_cast<int>(i);
        scrollRect->ScrollToPosition(index, static_cast<int>(teams.size()) - 1);
    }
    if (HillNameText) HillNameText->text = teamGameInfo->hillName + " K " + std::to_string(teamGameInfo->kPoint);
    bool first = teamGameInfo->roundType == RoundType::SERIES1;
    if (SeriesText) SeriesText->text = LanguageController::instance()->GetLocalizedString(first ? "SeriesSeries1" : "SeriesSeries2");
    if (HillJumpText) HillJumpText->gameObject()->SetActive(false);

    // Members still to jump come first, whatever the series. After the last jump, the first series
    // leads to a retry or the second series, and the second series leads to the podium at any
    // place.
    if (!teamGameInfo->IsLastJumpInSeries()) {
        nextAction = NextAction::NextPlayer;
        nextLabelId = "TeamSummaryNextPlayer";
    } else if (first) {
        const TeamRef& own = teamGameInfo->LocalPlayerTeam();
        // The limit itself still qualifies: with maxWinningPosition 8, place 8 goes on and place 9
        // may only try again. A missing own team isn't treated as out.
        bool out = own && own->Position() > maxWinningPosition;
        nextAction = out ? NextAction::Retry : NextAction::NextPlayer;
        nextLabelId = out ? "TeamModeSummary_TryAgainButton" : "ButtonSeries2";
    } else {
        nextAction = NextAction::Podium;
        nextLabelId = "NextButton";
    }
    if (NextPlayerButtonText) {
        // Kept as its id too: the label's own start would otherwise put the template's text back.
        NextPlayerButtonText->sectionName = nextLabelId;
        NextPlayerButtonText->SetPanelText(nextLabelId);
    }
    if (NextPlayerButton) {
        // Old listeners go first, or a second call would make one click prepare two jumps. The new
        // one reads nextAction when clicked, not when it is added.
        NextPlayerButton->onClick.RemoveAllListeners();
        NextPlayerButton->onClick.AddListener([this] {
            switch (nextAction) {
                case NextAction::NextPlayer: OnNextPlayer(); break;
                case NextAction::Retry: OnRetry(); break;
                case NextAction::Podium: OnShowPodiumScene(); break;
            }
        });
    }
    // The background was created hidden and comes on here; Hide fades it out again.
    if (movingBackground) movingBackground->FadeIn(false);
}

void UI_TeamSummaryController::Hide() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
    if (movingBackground) movingBackground->FadeOut(true);
}

// Serves both the next member and the second series. The game data moves on before the room
// resets, so the room restarts on the new jump.
void UI_TeamSummaryController::OnNextPlayer() {
    ButtonSound();
    if (teamGameInfo) teamGameInfo->PrepareNextJump();
    if (auto* room = engine::FindObjectOfType<TeamGameController>()) room->ResetGamePlay();
    Hide();
}

// The data is reset before the reload, because the reload takes this panel down.
void UI_TeamSummaryController::OnRetry() {
    AdsAndRateAppController::WhatNext();
    if (teamGameInfo) teamGameInfo->ResetGame();
    engine::Engine::current().ReloadActiveScene();
}

void UI_TeamSummaryController::OnShowPodiumScene() {
    ButtonSound();
    AdsAndRateAppController::WhatNext();
    GameRoomServices::ChangeScene(kPodiumScene);
}

// Leaves the competition's data as it is, neither advanced nor reset.
void UI_TeamSummaryController::OnBackToMenu() {
    ButtonSound();
    GameRoomServices::ChangeScene("MainMenu");
}

// Indexes follow the order of GetPlayersScores. With four players, 0 to 3 give a record while -1
// and 4 give null, as does any index before a game is set.
PlayerScoreRef UI_TeamSummaryController::GetPlayerScore(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= players.size()) return nullptr;
    return players[static_cast<size_t>(index)];
}

RoundType UI_TeamSummaryController::GetRoundType() const {
    return teamGameInfo ? teamGameInfo->roundType : RoundType::SERIES1;
}

// Caches whatever the library returns, a placeholder included, so a name is loaded once per panel
// and a picture registered later isn't picked up.
std::shared_ptr<engine::Sprite> UI_TeamSummaryController::GetPlayerHead(const std::string& avatar) {
    auto known = headSprites.find(avatar);
    if (known != headSprites.end()) return known->second;
    // The library refuses a name that leaves the data folder and draws its placeholder.
    auto sprite = engine::SpriteLibrary::Load("SkinsMenu/" + avatar);
    headSprites[avatar] = sprite;
    return sprite;
}

// Meant to run once per panel: another call would make a second background and raise the panel's
// canvas by two again.
void UI_TeamSummaryController::SetBackgroundAnimation() {
    GameObject* background = engine::Instantiate(IMenuBackground::kTemplate, transform()->parent());
    if (!background) return;
    movingBackground = background->GetComponentInChildren<IMenuBackground>(true);
    // Without the component nothing could fade the object, so it is dropped and movingBackground
    // stays null, which the other methods allow for.
    if (!movingBackground) {
        engine::Destroy(background);
        return;
    }
    movingBackground->SetHiddenOnStart(true);
    movingBackgroundRoot_ = background;
    if (auto* canvas = background->GetComponent<engine::Canvas>()) canvas->sortingOrder += 1;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->sortingOrder += 2;
    StartCoroutine(PutHillIntoBackground());
}

// Waits until the end of the frame because the builder starts it before InitializeTeamsSummary can
// have set a game. If there is still none, the game in Globals is used.
engine::Routine UI_TeamSummaryController::PutHillIntoBackground() {
    co_await engine::WaitForEndOfFrame{};
    std::shared_ptr<TeamGameInfo> game = teamGameInfo;
    if (!game) {
        if (Globals* globals = Globals::instance()) game = globals->teamGameInfo;
    }
    // Tested after the wait, since the background may have been destroyed meanwhile and
    // movingBackground is a plain pointer.
    if (!movingBackgroundRoot_ || !game) co_return;
    // An id that isn't a number, an unknown hill or a hill without a picture keeps the
    // background's own sprite.
    auto id = engine::Culture::ParseInt(game->hillId);
    if (!id) co_return;
    HillsManager hills;
    const Hill* hill = hills.GetHill(static_cast<int>(*id));
    if (hill && !hill->backgroundSprite.empty())
        movingBackground->ReplaceBackgroundSprite(engine::SpriteLibrary::Load(hill->backgroundSprite));
}
