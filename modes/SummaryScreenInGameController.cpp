/*
 * Runs the end-of-round screen that the game modes share: it finds its widgets once, fills them
 * from the competition state and decides what the buttons do next. Awake gathers the widgets and
 * creates a moving background beside the screen, and Start stacks the two and puts the hill's
 * picture into the background. Init must hand over gameInfo before Show, because the bars, hill
 * name, counter and classification row are skipped without it. Show prepares the content, while
 * FadeIn and FadeOut control visibility and input. The virtual steps called along the way let each
 * mode replace single parts without changing the sequence.
 */
#include "modes/SummaryScreenInGameController.h"

#include <algorithm>

#include "core/progress/PlayerExp.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/save/UserPreferences.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "jump/competition/BotScore.h"
#include "jump/competition/GameInfo.h"
#include "jump/competition/JumpSummary.h"
#include "jump/hill/HillsManager.h"
#include "engine/runtime/Culture.h"
#include "modes/ModesServices.h"
#include "modes/SummaryScreenGeneralClassificationBar.h"
#include "modes/SummaryScreenInGameGUI.h"

namespace {
engine::Button* ButtonAt(engine::GameObject* root, const char* name) {
    return engine::GetComponentFromNamedChild<engine::Button>(root, name);
}
// A missing button gives a null label, which SetTranslatedText later ignores, so a layout without
// one of the buttons still works.
engine::Text* FirstText(engine::Button* button) {
    return button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
}
}  // namespace

void SummaryScreenInGameController::Awake() {
    globals = Globals::instance();
    uprefs = UserPreferences::FindHolder();
    if (auto* summary = engine::FindObjectOfType<JumpSummary>()) jumpSummary = summary;
    anim = GetComponent<engine::Animator>();
    summaryScreenInGameGUI = GetComponent<SummaryScreenInGameGUI>();
    canvas_ = GetComponent<engine::Canvas>();
    group_ = GetComponent<engine::CanvasGroup>();
    engine::GameObject* root = gameObject();
    title = engine::GetComponentFromNamedChild<engine::Text>(root, "Series");
    subTitle = engine::GetComponentFromNamedChild<engine::Text>(root, "HillName");
    backToMenuButton = ButtonAt(root, "BackToMenu");
    proceedButton = ButtonAt(root, "Proceed");
    retryButton = ButtonAt(root, "Retry_GoldButton");
    backToMenuButtonText = FirstText(backToMenuButton);
    proceedButtonText = FirstText(proceedButton);
    retryButtonText = FirstText(retryButton);
    gameModeText = engine::GetComponentFromNamedChild<engine::Text>(root, "GameMode_Text");
    generalClassificationContainer = engine::FindDeepChildObject(root, "GeneralClassificationContainer");
    seriesSummaryContainer = engine::FindDeepChildObject(root, "SeriesSummaryContainer");
    // The background is created under the screen's parent, so it is a sibling and doesn't inherit
    // this object's fade. The root is stored only when the instance has an IMenuBackground;
    // otherwise the instance is destroyed. A set movingBackgroundRoot_ therefore implies that
    // movingBackground was found, and the other methods test only the root.
    if (engine::GameObject* background = engine::Instantiate(IMenuBackground::kTemplate, transform()->parent())) {
        movingBackground = background->GetComponentInChildren<IMenuBackground>(true);
        if (movingBackground) {
            movingBackground->SetHiddenOnStart(true);
            movingBackgroundRoot_ = background;
        } else {
            engine::Destroy(background);
        }
    }
    // Both containers start hidden and return separately: Show activates the classification when
    // the mode allows it, and FadeIn activates the series summary.
    if (generalClassificationContainer) generalClassificationContainer->SetActive(false);
    if (seriesSummaryContainer) seriesSummaryContainer->SetActive(false);
    // The sound service outlives scenes: on the standings' own object it would keep them over the next scene.
    audioController = AudioController::instance();
}

// The offsets are relative to each canvas's own order. If both begin at 0, the background ends at
// 1 and the screen at 2, which keeps the standings in front of the picture.
void SummaryScreenInGameController::Start() {
    if (movingBackgroundRoot_)
        if (auto* canvas = movingBackgroundRoot_->GetComponent<engine::Canvas>()) canvas->sortingOrder += 1;
    if (canvas_) canvas_->sortingOrder += 2;
    if (movingBackgroundRoot_) StartCoroutine(PutHillIntoBackground());
}

// As a sibling, the background would not be destroyed along with this object, so it is removed
// explicitly.
void SummaryScreenInGameController::OnDestroy() {
    if (movingBackgroundRoot_) engine::Destroy(movingBackgroundRoot_.get());
}

// Waits until the end of the frame, which gives the creator time to call Init after the object
// starts. The root is tested again after the wait because it may have been destroyed meanwhile. An
// index outside hillsId, an id that doesn't parse, an unknown hill or an empty sprite name each
// leave the background's default picture.
engine::Routine SummaryScreenInGameController::PutHillIntoBackground() {
    co_await engine::WaitForEndOfFrame{};
    if (!movingBackgroundRoot_ || !gameInfo || gameInfo->currentHill < 0 ||
        gameInfo->currentHill >= static_cast<int>(gameInfo->hillsId.size()))
        co_return;
    auto id = engine::Culture::ParseInt(gameInfo->hillsId[gameInfo->currentHill]);
    if (!id) co_return;
    HillsManager hills;
    const Hill* hill = hills.GetHill(static_cast<int>(*id));
    if (hill && !hill->backgroundSprite.empty())
        movingBackground->ReplaceBackgroundSprite(engine::SpriteLibrary::Load(hill->backgroundSprite));
}

// Without player progress both items are still returned, with amounts of 0, so callers can rely on
// the money entry followed by the experience entry.
std::vector<PrizeTypeItem> SummaryScreenInGameController::PlaceItems() const {
    std::shared_ptr<PlayerExp> exp = globals ? globals->playerExpInfo : nullptr;
    return {{ItemType::MONEY, exp ? exp->moneyGainedFromPosition : 0, true, 0},
            {ItemType::XP, exp ? exp->expGained : 0, true, 0}};
}

std::string SummaryScreenInGameController::LastHillBackground() const {
    // The empty check must come first, since back() on an empty list is undefined.
    if (!gameInfo || gameInfo->hillsId.empty()) return "";
    return HillsManager().BackgroundSprite(gameInfo->hillsId.back());
}

std::string SummaryScreenInGameController::Localized(const std::string& id) const {
    return LanguageController::instance()->GetLocalizedString(id);
}

// With a canvas this stays true through the whole fade-out, because Fade disables the canvas only
// at its end. Without one, the target of the latest fade decides.
bool SummaryScreenInGameController::Shown() const { return canvas_ ? canvas_->enabled() : target_ > 0; }

void SummaryScreenInGameController::FadeIn() {
    if (seriesSummaryContainer) seriesSummaryContainer->SetActive(true);
    if (anim) anim->SetTrigger("FadeIn");
    if (canvas_) canvas_->setEnabled(true);
    if (movingBackgroundRoot_) movingBackground->FadeIn(false);
    // A fade still running is stopped first; otherwise two routines would write the same alpha
    // every frame and pull it in opposite directions.
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(1));
    // FadeOut has no counterpart to these sound changes, so the music and its filter stay as set
    // here after the screen has gone.
    if (audioController) {
        audioController->StopSounds("wind");
        audioController->Play("background_music", nullptr, false, true);
        audioController->SetClipLowPassFilter("background_music", 512);
    }
}

void SummaryScreenInGameController::FadeOut() {
    if (anim) anim->SetTrigger("FadeOut");
    if (movingBackgroundRoot_) movingBackground->FadeOut(false);
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(0));
}

// Fades from the current alpha rather than from a fixed end, so reversing a half-finished fade
// doesn't jump. From 0.4 towards 1, after 0.125 of the 0.25 seconds, alpha is 0.4 + 0.6 * 0.5 =
// 0.7. Without a canvas group there is nothing to wait for, and the routine goes straight to its
// last steps.
engine::Routine SummaryScreenInGameController::Fade(float to) {
    target_ = to;
    if (group_) {
        // Input is blocked for the whole fade and returns only when the target is full visibility,
        // so buttons can't be pressed on a half-visible screen.
        group_->interactable = false;
        float from = group_->alpha;
        for (float t = 0; t < kFadeSeconds;) {
            co_await engine::NextFrame{};
            t += engine::Time::deltaTime();
            group_->alpha = from + (to - from) * std::min(1.0f, t / kFadeSeconds);
        }
        // Sets the exact target, and also covers a loop that never ran.
        group_->alpha = to;
        group_->interactable = to >= 1;
    }
    // The canvas is switched off only after the fade-out has finished; doing it earlier would cut
    // the animation short.
    if (to <= 0 && canvas_) canvas_->setEnabled(false);
    fade_ = 0;
}

// Works on a copy, so what the bars do to the list doesn't reach the caller's rows. The
// classification container must be activated before its row is generated, because
// GenerateGeneralClassificationBar returns at once while the container is inactive. The buttons
// are set for every round type, but SHOW_GLOBAL_DATA leaves the counter, titles and mode text
// untouched.
void SummaryScreenInGameController::Show(const std::vector<PlayerScoreRef>& playersList, const std::string& player,
                                         int maxWiningPosition, RoundType roundType, int position) {
    std::vector<PlayerScoreRef> copy = CopyPlayerList(playersList);
    if (summaryScreenInGameGUI && gameInfo)
        summaryScreenInGameGUI->AddBars(&copy, player, maxWiningPosition, roundType, gameInfo->gameType);
    if (roundType != RoundType::SHOW_GLOBAL_DATA) {
        SetCurrentMapValue();
        SetHillNameAndTitle(roundType);
        SetGameModeText();
    }
    if (EnableGeneralClassification() && generalClassificationContainer) generalClassificationContainer->SetActive(true);
    GenerateGeneralClassificationBar(copy);
    SetButtonsActions(maxWiningPosition, roundType, position);
}

// Makes a deep copy and drops null rows, so the result can be shorter than the input. Bots are
// detected first because copying one as a plain PlayerScore would slice off its BotScore part. Any
// further subclass of PlayerScore needs its own branch here for the same reason.
std::vector<PlayerScoreRef> SummaryScreenInGameController::CopyPlayerList(const std::vector<PlayerScoreRef>& rows) {
    std::vector<PlayerScoreRef> copy;
    copy.reserve(rows.size());
    for (const auto& row : rows) {
        if (!row) continue;
        if (auto bot = std::dynamic_pointer_cast<BotScore>(row))
            copy.push_back(std::make_shared<BotScore>(*bot));
        else
            copy.push_back(std::make_shared<PlayerScore>(*row));
    }
    return copy;
}

void SummaryScreenInGameController::SetHillNameAndTitle(RoundType roundType) {
    if (subTitle && gameInfo) subTitle->text = gameInfo->hillName + " K " + std::to_string(gameInfo->kPoint);
    if (!title) return;
    switch (roundType) {
        case RoundType::ELIMINATIONS: title->text = Localized("SeriesElimination"); break;
        case RoundType::SERIES1: title->text = Localized("SeriesSeries1"); break;
        case RoundType::SERIES2: title->text = Localized("SeriesSeries2"); break;
        // Other round types keep the title already shown.
        default: break;
    }
}

void SummaryScreenInGameController::SetCurrentMapValue() {
    engine::GameObject* counter = engine::FindDeepChildObject(gameObject(), "HillName (1)");
    if (!counter || !gameInfo) return;
    if (auto* text = counter->GetComponentInChildren<engine::Text>(true))
        text->text = std::to_string(gameInfo->getCurrentMap()) + " / " + std::to_string(gameInfo->getMaxMaps());
    // With a single map a counter would only read "1 / 1", so it is hidden together with the hill
    // picture and its backing.
    if (gameInfo->getMaxMaps() == 1) {
        counter->SetActive(false);
        for (const char* name : {"HillImage", "Hill_Bg"})
            if (auto* o = engine::FindDeepChildObject(gameObject(), name)) o->SetActive(false);
    }
    // When the mode shows no general classification, the menu button moves to its anchor
    // horizontally; its vertical position is kept.
    if (!EnableGeneralClassification() && backToMenuButton)
        if (auto* rt = backToMenuButton->gameObject()->rectTransform()) rt->anchoredPosition.x = 0;
}

// The last winning place still goes through: with maxWiningPosition 30, place 30 gets the round's
// proceed action and place 31 gets the losing one. Visibility is reset first because an earlier
// losing call may have hidden the proceed button. The menu listener is attached before the branch,
// so it works in both outcomes.
void SummaryScreenInGameController::SetButtonsActions(int maxWiningPosition, RoundType roundType, int position) {
    // The retry stands where the proceed button does: one of them shows.
    if (retryButton) retryButton->gameObject()->SetActive(false);
    if (proceedButton) proceedButton->gameObject()->SetActive(true);
    SetNewListenerForButton(backToMenuButton, [this] { OnClickButtonMainMenu(); });
    if (position > maxWiningPosition) {
        SetButtonsActionsLose();
        return;
    }
    switch (roundType) {
        case RoundType::ELIMINATIONS: SetButtonsActionsWinInEliminations(); break;
        case RoundType::SERIES1: SetButtonsActionsWinInSeries1(); break;
        case RoundType::SERIES2: SetButtonsActionsWinInSeries2(); break;
        default: break;
    }
}

void SummaryScreenInGameController::SetButtonsActionsWinInEliminations() {
    SetTranslatedText(proceedButtonText, "ButtonSeries1");
    GoToNextRound();
}

void SummaryScreenInGameController::SetButtonsActionsWinInSeries1() {
    SetTranslatedText(proceedButtonText, "ButtonSeries2");
    GoToNextRound();
}

// Swaps proceed for retry. The proceed listener is removed as well as the button hidden, so no
// action from an earlier round stays attached.
void SummaryScreenInGameController::SetButtonsActionsLose() {
    if (proceedButton) {
        proceedButton->onClick.RemoveAllListeners();
        proceedButton->gameObject()->SetActive(false);
    }
    if (retryButton) {
        retryButton->gameObject()->SetActive(true);
        SetNewListenerForButton(retryButton, [this] { RestartScene(); });
    }
    ShowRateAppPanelAndAds();
}

void SummaryScreenInGameController::SetTranslatedText(engine::Text* text, const std::string& tag) {
    if (text) text->text = LanguageController::instance()->GetLocalizedStringWithNewLineCharacters(tag);
}

void SummaryScreenInGameController::ShowRateAppPanelAndAds() { ModesServices::Current().WhatNext(); }

void SummaryScreenInGameController::SetNewListenerForButton(engine::Button* btn, std::function<void()> call) {
    if (btn) btn->SetOnlyListener(std::move(call));
}

void SummaryScreenInGameController::ClearAllListenersFromAllButtons() {
    for (engine::Button* button : {backToMenuButton, proceedButton, retryButton})
        if (button) button->onClick.RemoveAllListeners();
}

// The human order is shuffled while the buttons are being prepared, not when proceed is pressed,
// so each call shuffles again even if the player then leaves for the menu.
void SummaryScreenInGameController::GoToNextRound() {
    if (gameInfo) gameInfo->shuffleHumanPlayerOrder(false);
    SetNewListenerForButton(proceedButton, [this] { OnClickButtonRestartScene(); });
}

void SummaryScreenInGameController::GoToMainMenu() {
    SetNewListenerForButton(proceedButton, [this] { OnClickButtonMainMenu(); });
}

// Listeners go first, so a second press during the fade can't reset the gameplay twice.
void SummaryScreenInGameController::OnClickButtonRestartScene() {
    ClearAllListenersFromAllButtons();
    if (retryButton) retryButton->gameObject()->SetActive(false);
    FadeOut();
    ModesServices::Current().ResetGamePlay();
}

void SummaryScreenInGameController::OnClickButtonMainMenu() {
    ClearAllListenersFromAllButtons();
    ModesServices::Current().StartLoadingCanvasAnimation("MainMenu");
}

// Resets the game held by Globals, not this screen's own gameInfo pointer, and does so before the
// reload so the new scene starts from the reset state. The scene reloads even when there is no
// game to reset.
void SummaryScreenInGameController::RestartScene() {
    ClearAllListenersFromAllButtons();
    if (auto game = globals ? globals->gameInfo : nullptr) game->resetGame();
    engine::Engine::current().ReloadActiveScene();
}

// True when the next-map flag is set or a series of several maps stands on its last one. Without
// the flag, map 5 of 5 gives true, 3 of 5 gives false, and a single-map game at 1 of 1 gives
// false.
bool SummaryScreenInGameController::IsNextMapReady() {
    if (!gameInfo) return false;
    if (gameInfo->getNextMapFlag()) return true;
    return gameInfo->getCurrentMap() == gameInfo->getMaxMaps() && gameInfo->getMaxMaps() > 1;
}

// Tests activeInHierarchy, so an inactive parent also prevents the row from being filled, even if
// the container itself was activated.
void SummaryScreenInGameController::GenerateGeneralClassificationBar(const std::vector<PlayerScoreRef>& copy) {
    if (!generalClassificationContainer || !generalClassificationContainer->activeInHierarchy() || !gameInfo) return;
    PlayerScoreRef human = gameInfo->getHumanData();
    SetGeneralClassificationBarData(copy, human ? human->EntityName() : "");
}

void SummaryScreenInGameController::SetGeneralClassificationBarData(const std::vector<PlayerScoreRef>& playersList,
                                                                    const std::string& player) {
    auto head = GetSpriteHeadGeneralClassification(playersList, player);
    auto* row = engine::GetComponentFromNamedChild<SummaryScreenGeneralClassificationBar>(gameObject(),
                                                                                           "GeneralClassification");
    if (!row || !gameInfo) return;
    int count = gameInfo->getMaxMaps();
    // Keeps the index within the row: with 5 maps and currentHill 5 it becomes 4, so hills 0 to 3
    // show as completed and 4 as current. The inner max keeps the upper bound from falling below
    // 0, which std::clamp does not allow; with no maps the loop simply adds nothing.
    int current = std::clamp(gameInfo->currentHill, 0, std::max(0, count - 1));
    engine::Debug::Log("CURRENT_HILL=" + std::to_string(current) +
                       " gameInfo.playersWinHill.Count=" + std::to_string(gameInfo->playersWinHill.size()));
    std::vector<GeneralClassificationMiniature> miniatures;
    for (int i = 0; i < count; ++i) {
        if (i == current)
            miniatures.push_back(InitCurrentHillGeneralClassification(i));
        else if (i < current)
            miniatures.push_back(InitCompletedHillGeneralClassification(i));
        else
            miniatures.push_back(InitNextHillGeneralClassification(i));
    }
    row->Init(miniatures, head, gameInfo->currentHill);
}

namespace {
// Both failures end as 0: at() throws for an index outside the list, negative ones included, and
// stoi throws for text that doesn't start with a number or doesn't fit an int.
int HillIdAt(const GameInfo& game, int index) {
    try {
        return std::stoi(game.hillsId.at(index));
    } catch (...) {
        return 0;
    }
}
}  // namespace

// This and the two builders below dereference gameInfo unchecked, so callers must test it first,
// as SetGeneralClassificationBarData does.
GeneralClassificationMiniature SummaryScreenInGameController::InitCurrentHillGeneralClassification(int index) {
    return {HillIdAt(*gameInfo, index), "", GeneralClassificationMinatureRibbon::NONE, ""};
}

// Text and ribbon come from virtual methods, so a mode can change how a finished hill looks
// without replacing the whole row.
GeneralClassificationMiniature SummaryScreenInGameController::InitCompletedHillGeneralClassification(int index) {
    return {HillIdAt(*gameInfo, index), GetRibbonText(index), GetRibbonType(index), ""};
}

GeneralClassificationMiniature SummaryScreenInGameController::InitNextHillGeneralClassification(int index) {
    return {HillIdAt(*gameInfo, index), "", GeneralClassificationMinatureRibbon::NONE, GetDateNextHill(index)};
}

GeneralClassificationMinatureRibbon SummaryScreenInGameController::GetRibbonType(int index) {
    // A completed hill without a result shows as an ordinary place.
    if (!gameInfo || index < 0 || index >= static_cast<int>(gameInfo->playersWinHill.size()))
        return GeneralClassificationMinatureRibbon::OTHER_PLACE;
    switch (gameInfo->playersWinHill[index].place) {
        case 1: return GeneralClassificationMinatureRibbon::FIRST_PLACE;
        case 2: return GeneralClassificationMinatureRibbon::SECOND_PLACE;
        case 3: return GeneralClassificationMinatureRibbon::THIRD_PLACE;
        default: return GeneralClassificationMinatureRibbon::OTHER_PLACE;
    }
}

// Uses the same bounds as GetRibbonType, so a hill without a result gets an empty text along with
// its ordinary ribbon. Otherwise the place number is followed directly by the localized suffix.
std::string SummaryScreenInGameController::GetRibbonText(int index) {
    if (!gameInfo || index < 0 || index >= static_cast<int>(gameInfo->playersWinHill.size())) return "";
    return std::to_string(gameInfo->playersWinHill[index].place) +
           LanguageController::instance()->GetStringWithNewLinesAndSpaces("GeneralClassificationBar_Position");
}

// The first row with the player's name wins, and no match gives null. Names are compared exactly,
// so two entries with the same name would both resolve to the earlier one's avatar.
std::shared_ptr<engine::Sprite> SummaryScreenInGameController::GetSpriteHeadGeneralClassification(
    const std::vector<PlayerScoreRef>& playersList, const std::string& player) {
    for (const auto& row : playersList)
        if (row && row->EntityName() == player) return engine::SpriteLibrary::Load("SkinsMenu/" + row->avatar);
    return nullptr;
}
