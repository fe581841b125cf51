/*
 * Runs one jump from the bench to the series summary, driven by scene callbacks and three
 * coroutines. Scene start takes the room model from Globals, asks for the room state and starts
 * the countdown, which leaving the bench stops. A landing hands the jump to the model, then starts
 * polling the room and a delayed opening of the series summary. Each coroutine has an id that is 0
 * when none is tracked, and starting one again first stops the old one. Running out of time, a
 * long absence and a connection error all disable the jumper and stop the polling.
 */
#include "online/NetworkGameRoomController.h"

#include <cmath>

#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/ConnectionProblemManager.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "jump/competition/JumpSummary.h"
#include "jump/jumper/JumpResult.h"
#include "jump/jumper/JumperController.h"
#include "jump/room/GameRoomServices.h"
#include "modes/DecideNextScreen.h"
#include "modes/ModesServices.h"
#include "modes/SummaryScreenInGameController.h"
#include "online/GameInfoMultiplayer.h"
#include "online/OnlineRoomTemplates.h"
#include "online/RankedDataController.h"
#include "online/RoomWidgets.h"
#include "online/TimerMultiplayer.h"

using engine::Debug;
using engine::GameObject;

namespace {
// Gives null for a missing object as well as for one without an animator, so callers need a single
// test. The search includes inactive children.
engine::Animator* AnimatorOf(GameObject* object) {
    return object ? object->GetComponentInChildren<engine::Animator>(true) : nullptr;
}
}  // namespace

void NetworkGameRoomController::Register() {
    OnlineRoomTemplates::Register();
    engine::Engine::RegisterScene(kSceneName, [] {
        BuildSceneBase(true);
        GameObject::Create("TimerMultiplayer")->AddComponent<TimerMultiplayer>();
        if (GameObject* badge = engine::Instantiate(OnlineRoomTemplates::kCountdownBadge)) badge->setName(kCountdownBadge);
        if (GameObject* panel = engine::Instantiate(OnlineRoomTemplates::kTimeUpPanel)) panel->setName(kTimeUpPanel);
        GameObject* object = GameObject::Create("GameController");
        // The object stays inactive until the controller is attached and has its line sprites, so
        // it does not go live half set up.
        object->SetActive(false);
        object->AddComponent<NetworkGameRoomController>()->SetLineSprites();
        object->SetActive(true);
    });
}

void NetworkGameRoomController::OnSceneCreated() { GameController::OnSceneCreated(); }

void NetworkGameRoomController::CreateGameOverlay() {
    GameController::CreateGameOverlay();
    // A quick game cannot be paused, and a jump sent to the room cannot be jumped again.
    if (gameCanvas)
        for (const char* name : {"PauseButton", "Retry"})
            if (GameObject* button = engine::FindDeepChildObject(gameCanvas.get(), name)) button->SetActive(false);
}

void NetworkGameRoomController::CreateJumpSummaryPanel() {
    GameController::CreateJumpSummaryPanel();
    // No leaving from the jump summary.
    if (jumpSummaryPanel)
        if (GameObject* panel = engine::FindDeepChildObject(jumpSummaryPanel.get(), "Panel"))
            if (GameObject* exit = engine::FindDeepChildObject(panel, "Exit")) exit->SetActive(false);
}

void NetworkGameRoomController::OnSceneStarted() {
    // The cast gives null both when no game is set and when the current game is not a room game;
    // either way the scene is left before anything uses the model.
    gameInfo = std::dynamic_pointer_cast<GameInfoMultiplayer>(Globals::instance()->gameInfo);
    if (!gameInfo) {
        Debug::LogError("NetworkGameRoom: no room is being played; back to the main menu");
        leaving_ = true;
        engine::Engine::current().LoadScene(kMainMenu);
        return;
    }
    // The result of an earlier jump is cleared before the base class starts the scene, so the
    // start does not run on old score and distance.
    ClearGameInfoData();
    GameController::OnSceneStarted();
    decideNextScreen = engine::FindObjectOfType<DecideNextScreen>(true);
    jumpSummaryScript = engine::FindObjectOfType<JumpSummary>(true);
    if (seriesSummaryPanel) {
        // Only the room model brings "Proceed" back, with its own action.
        RoomWidgets::SetButtonOn(engine::FindDeepChildObject(seriesSummaryPanel.get(), "Proceed"), false);
        RoomWidgets::SetButtonOn(engine::FindDeepChildObject(seriesSummaryPanel.get(), "Retry_GoldButton"), false);
    }
    UI_LeftTimeToJump = GameObject::Find(kCountdownBadge);
    lang = LanguageController::instance();
    if (!gameInfo->Playable()) {
        // A room on a hill the game lacks cannot be played: a server problem.
        GenerateConnectionErrorPopUp(HttpResponseResult::HttpError);
        // The early return below means that an unplayable room gets neither a state request nor a
        // countdown; only the pop-up is left.
        gameInfo->isNetworkProblem = true;
        return;
    }
    gameInfo->SendGetRoomStateRequest();
    InitCounterToDisqualification();
}

// Every scene start falls back to the first series. Room models with several series need an
// override that sets the round again after this call.
void NetworkGameRoomController::ClearGameInfoData() {
    gameInfo->clearScoreAndDistance();
    gameInfo->roundType = RoundType::SERIES1;
}

void NetworkGameRoomController::InitCounterToDisqualification() { StartCounterToDisqualification(); }

std::string NetworkGameRoomController::formatTime(float time, const std::string& suffix) const {
    // The fraction is cut off, not rounded: 6.9 with the suffix " s" gives "6 s".
    return std::to_string(static_cast<long long>(std::trunc(time))) + suffix;
}

void NetworkGameRoomController::ShowCountdown() {
    if (data)
        if (engine::Text* text = data->timerObject.get()) text->text = formatTime(data->actualTime, data->suffix);
}

void NetworkGameRoomController::StartCounterToDisqualification() {
    // The old routine has to end before data is replaced. It reads data through the controller, so
    // two routines would both count the new object down.
    if (countdown_) StopCoroutine(countdown_);
    engine::Text* count = nullptr;
    if (UI_LeftTimeToJump) count = UI_LeftTimeToJump->GetComponentInChildren<engine::Text>(true);
    std::string suffix = lang ? lang->GetLocalizedString("MultuplayerEndTimeTimerSuffix") : "";
    data = std::make_shared<TimerMultiplayerData>(nullptr, count, "", TimeToDisqualification, suffix);
    countdown_ = StartCoroutine(CounterToDisqualification());
    if (engine::Animator* badge = AnimatorOf(UI_LeftTimeToJump.get())) {
        badge->ResetTrigger("FadeOut");
        badge->SetTrigger("FadeIn");
    }
}

// Shows the value first and then waits, so a start of 7 with one-second waits shows 7, 6, 5, 4, 3,
// 2, 1 and disqualifies after about seven seconds. A start of 0 skips the loop and disqualifies at
// the end of the frame.
engine::Routine NetworkGameRoomController::CounterToDisqualification() {
    while (data->actualTime > 0) {
        ShowCountdown();
        co_await engine::WaitForSeconds(timeToWaitToUpdate);
        data->actualTime -= 1;
    }
    co_await engine::WaitForEndOfFrame{};
    data->actualTime = 0;
    ShowCountdown();
    // The routine is about to finish by itself, so its id is dropped first and no later stop call
    // acts on it.
    countdown_ = 0;
    Debug::Log("NetworkGameRoom: disqualified, the jump time ran out");
    showDisqualificationPopUp();
}

// May be called with no countdown running. The opposite trigger is reset before the new one is
// set, so that a fade-in still pending does not bring the badge back.
void NetworkGameRoomController::StopCounterToDisqualification() {
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = 0;
    if (engine::Animator* badge = AnimatorOf(UI_LeftTimeToJump.get())) {
        badge->ResetTrigger("FadeIn");
        badge->SetTrigger("FadeOut");
    }
}

// The countdown stops before the base class handles the start, so time cannot run out once the
// jumper is on the way.
void NetworkGameRoomController::OnJumperLeaveBench() {
    StopCounterToDisqualification();
    GameController::OnJumperLeaveBench();
}

void NetworkGameRoomController::showDisqualificationPopUp() {
    // Polling ends first, so no further room state is handled behind the time-up panel.
    if (checkRoomState_) StopCoroutine(checkRoomState_);
    checkRoomState_ = 0;
    if (jumper) jumper->DisableJumper();
    if (engine::Animator* panel = AnimatorOf(GameObject::Find(kTimeUpPanel))) panel->SetTrigger("FadeIn");
    if (RankedDataController* ranks = Globals::instance()->rankedDataController.get()) ranks->UpdateRankPoints();
}

void NetworkGameRoomController::OnJumpFinished(const JumpResult& result) {
    // The base class handles the landing before totalPoints is read from the jump summary below;
    // without a summary the jump is sent with 0 points.
    GameController::OnJumpFinished(result);
    if (!gameInfo) return;
    gameInfo->SendJumpResultRequest(result.distance, jumpSummaryScript ? jumpSummaryScript->totalPoints : 0);
    RestartDelayedSeriesSummary();
    StartCheckRoomState();
}

void NetworkGameRoomController::StartCheckRoomState() {
    if (checkRoomState_) StopCoroutine(checkRoomState_);
    checkRoomState_ = gameInfo ? StartCoroutine(gameInfo->CheckRoomState()) : 0;
}

void NetworkGameRoomController::StopCheckRoomState() {
    if (checkRoomState_) StopCoroutine(checkRoomState_);
    checkRoomState_ = 0;
    // From here on, coming back from the background no longer disqualifies, however long the
    // player was away.
    disableCheckingMinimazeApp = true;
}

void NetworkGameRoomController::RestartDelayedSeriesSummary() {
    if (delayedSummary_) StopCoroutine(delayedSummary_);
    delayedSummary_ = StartCoroutine(DelayedSeriesSummary());
}

bool NetworkGameRoomController::SeriesSummaryShown() const {
    auto* screen = engine::FindObjectOfType<SummaryScreenInGameController>(true);
    return screen && screen->Shown();
}

// Waits DelaySeriesSummaryPopUp seconds, then looks once a second until the jump summary's
// animator rests in "Enter". It gives up as soon as the series summary is on screen, since the
// player may have opened it during any of the waits. With no animator there is nothing to settle
// and it goes on at once.
engine::Routine NetworkGameRoomController::DelayedSeriesSummary() {
    co_await engine::WaitForSeconds(DelaySeriesSummaryPopUp);
    if (SeriesSummaryShown()) {
        delayedSummary_ = 0;
        co_return;
    }
    auto settling = [this] {
        engine::Animator* summary = AnimatorOf(jumpSummaryPanel.get());
        return summary && (summary->IsInTransition() || summary->GetCurrentStateName() != "Enter");
    };
    while (settling() && !SeriesSummaryShown()) co_await engine::WaitForSeconds(1);
    // Cleared before the next screen opens, because that call may lead back into this controller
    // and the routine has no waits left.
    delayedSummary_ = 0;
    if (SeriesSummaryShown()) co_return;
    // As the summary's next button does.
    if (!decideNextScreen) decideNextScreen = engine::FindObjectOfType<DecideNextScreen>(true);
    if (decideNextScreen)
        decideNextScreen->OnButtonClick();
    else if (auto& next = GameRoomServices::Get().decideNextScreen)
        next();
}

void NetworkGameRoomController::ResetGamePlay() {
    // The poll belongs to the jump just finished; it must not go on while the base class resets
    // the scene for the next one.
    if (checkRoomState_) StopCoroutine(checkRoomState_);
    checkRoomState_ = 0;
    GameController::ResetGamePlay();
}

// Everything that could still disqualify the player is switched off before the pop-up appears: the
// countdown, the polling and the background check. Otherwise the time-up panel could open on top
// of the error.
void NetworkGameRoomController::GenerateConnectionErrorPopUp(HttpResponseResult responseResult) {
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = 0;
    if (checkRoomState_) StopCoroutine(checkRoomState_);
    checkRoomState_ = 0;
    disableCheckingMinimazeApp = true;
    if (jumper) jumper->DisableJumper();
    // The pop-up can outlive this controller, so its callback holds a Ref and tests it instead of
    // capturing a bare pointer.
    engine::Ref<NetworkGameRoomController> self(this);
    ConnectionProblemManager::CreateConnectionProblemPopUp(responseResult, [self] {
        if (self) self->OnCancelButtonClicked();
    });
}

void NetworkGameRoomController::OnCancelButtonClicked() {
    ModesServices::Current().StartLoadingCanvasAnimation(kMainMenu);
}

void NetworkGameRoomController::OnApplicationPause(bool paused) { OnPauseChanged(paused); }

void NetworkGameRoomController::OnPauseChanged(bool paused) {
    if (paused) {
        timeoutMinimaze = DeviceClock::LocalNow();
        Debug::Log("NetworkGameRoom: the game went to the background");
        return;
    }
    // A resume without a recorded pause is ignored. The stored time is cleared after use, so one
    // absence is judged only once.
    if (!timeoutMinimaze) return;
    auto away = std::chrono::duration_cast<std::chrono::milliseconds>(DeviceClock::LocalNow() - *timeoutMinimaze);
    timeoutMinimaze.reset();
    Debug::Log("NetworkGameRoom: back after " + std::to_string(away.count()) +
               " ms disableCheckingMinimazeApp=" + (disableCheckingMinimazeApp ? "true" : "false"));
    // Measured in milliseconds against whole seconds: with the limit of 5, an absence of 4999 ms
    // passes and one of 5000 ms disqualifies.
    if (away.count() >= howManySecondsAppCanBeMinimaze * 1000LL && !disableCheckingMinimazeApp) {
        Debug::Log("NetworkGameRoom: disqualified, the game was in the background too long");
        StopCounterToDisqualification();
        showDisqualificationPopUp();
    }
}
