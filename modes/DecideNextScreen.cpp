/*
 * Carries one press of the button through a chain of steps that ends in the standings or another
 * jump. OnButtonClick offers an accepted single-player jump to the record checks, OnShowNextScreen
 * checks the animation and picks the waiting panel or the standings, and showRanking writes the
 * jump into the competition. These steps look the competition up anew through the scene's summary.
 * Record scenes and the waiting panel hand control back later through callbacks, so one step can
 * end long before the next begins.
 */
#include "modes/DecideNextScreen.h"

#include "core/state/Globals.h"
#include "core/save/RecordsManagerNew.h"
#include "core/save/UserPreferences.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "jump/competition/GameInfo.h"
#include "jump/competition/JumpSummary.h"
#include "modes/ModesServices.h"
#include "modes/SummaryScreenInGameController.h"
#include "modes/WaitingForOtherPlayers.h"

namespace {
JumpSummary* SceneSummary() { return engine::FindObjectOfType<JumpSummary>(true); }

// The competition the jump scene handed to its summary.
std::shared_ptr<GameInfo> Game() {
    JumpSummary* summary = SceneSummary();
    return summary ? summary->game : nullptr;
}

// The nearest animator on the object or above it.
engine::Animator* NearestAnimator(engine::GameObject* object) {
    // The object's own animator wins over a parent's; a null object skips the loop and gives null.
    for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (auto* animator = t->gameObject()->GetComponent<engine::Animator>()) return animator;
    return nullptr;
}
}  // namespace

void DecideNextScreen::Start() {
    // A second call would add the listener again, and one press would then run OnButtonClick
    // twice.
    if (started_) return;
    started_ = true;
    button = GetComponent<engine::Button>();
    userPreferences = UserPreferences::FindHolder();
    globals = Globals::instance();
    if (button) button->onClick.AddListener([this] { OnButtonClick(); });
}

std::optional<float> DecideNextScreen::GetHumanJumpDistance() const {
    JumpSummary* summary = SceneSummary();
    if (!summary) return std::nullopt;
    auto distance = summary->ShownDistance();
    if (!distance) engine::Debug::LogError("The jump summary's distance is not a number");
    return distance;
}

std::optional<float> DecideNextScreen::GetHumanJumpPoints() const {
    JumpSummary* summary = SceneSummary();
    if (!summary) return std::nullopt;
    auto points = summary->ShownPoints();
    if (!points) engine::Debug::LogError("The jump summary's points are not a number");
    return points;
}

void DecideNextScreen::OnButtonClick() {
    std::shared_ptr<GameInfo> game = Game();
    if (!game) return;
    // Records are tried only for an accepted jump in single player; other cases go straight on and
    // save no record here.
    if (game->gameType != GameType::SINGLEPLAYER || !game->IsLastHumanJumpAccepted()) {
        OnShowNextScreen();
        return;
    }
    auto hillId = engine::Culture::ParseInt(game->hillId);
    std::optional<float> distance = GetHumanJumpDistance();
    if (!distance || !hillId) {
        OnShowNextScreen();
        return;
    }
    // The checks read the local record, so they run before this jump is handed to the save. False
    // means no record scene took over, so the next screen is opened here. The save uses the game
    // and distance held locally, whatever that step has done to the summary.
    if (!ShowRecordBeatenScreen(*distance, static_cast<int>(*hillId))) OnShowNextScreen();
    game->SaveUserRecord(*distance);
}

// True means a record scene has taken over and goes on through proceed; false leaves the next step
// to the caller. Once the world record counts as beaten, the friend's record is not tried, even if
// the world record's scene cannot be shown.
bool DecideNextScreen::ShowRecordBeatenScreen(float distance, int hillId) {
    ModesServices& services = ModesServices::Current();
    // The callback may run after this component is gone, so it holds a checked reference and not a
    // bare pointer.
    auto proceed = [ref = engine::Ref<DecideNextScreen>(this)] {
        if (ref) ref->OnShowNextScreen();
    };
    if (ShowWorldRecordBeatedScreen(distance, hillId)) {
        const RecordNew& record = RecordsManagerNew::instance()->getRecord(std::to_string(hillId));
        return services.ShowWorldRecordScene(hillId, distance, record, proceed);
    }
    if (ShowFriendRecordBeatenScreen(distance, hillId)) {
        auto record = services.GetFriendHillRecord(hillId);
        return record && services.ShowFriendRecordScene(hillId, distance, *record, proceed);
    }
    return false;
}

bool DecideNextScreen::ShowWorldRecordBeatedScreen(float distance, int hillId) {
    if (!Globals::instance()->ServerLoggedIn()) return false;
    const RecordNew& record = RecordsManagerNew::instance()->getRecord(std::to_string(hillId));
    UserPreferences* holder = UserPreferences::FindHolder();
    std::string name = holder ? holder->playerData.playerName : "";
    // The comparisons are strict: with a world record of 140 and a local one of 135, a jump of 141
    // passes and one of 140 does not. With a local record of 142 no jump passes.
    return record.worldRecord > 0 && record.worldRecordName != name && record.localRecord < record.worldRecord &&
           record.worldRecord < distance;
}

bool DecideNextScreen::ShowFriendRecordBeatenScreen(float distance, int hillId) {
    if (!Globals::instance()->ServerLoggedIn()) return false;
    ModesServices& services = ModesServices::Current();
    auto friendRecord = services.GetFriendHillRecord(hillId);
    if (!friendRecord) return false;
    auto loggedIn = services.IsFacebookUserLoggedIn();
    // No answer about the log-in ends the check just as a plain no does, and a distance of 0 or
    // less counts as no record.
    if (!loggedIn || friendRecord->distance <= 0 || !*loggedIn) return false;
    UserPreferences* holder = UserPreferences::FindHolder();
    std::string facebookId = holder ? holder->playerData.facebookId : "";
    float local = RecordsManagerNew::instance()->getRecord(std::to_string(hillId)).localRecord;
    // The save's id is not always set: the logged-in social id tells the player's own entry too.
    std::string socialId = services.FacebookId();
    bool own = friendRecord->facebook_id == facebookId || (!socialId.empty() && friendRecord->facebook_id == socialId);
    // Against a friend's 120, a jump of 121 passes with a local best of 118, but not with a local
    // best of 120.
    return !own && local < friendRecord->distance && friendRecord->distance < distance;
}

void DecideNextScreen::OnShowNextScreen() {
    engine::Debug::Log("OnButtonNext() - checking if animation ended");
    if (engine::Animator* animator = NearestAnimator(gameObject())) {
        // A press during another state or a transition is dropped, not queued; without an animator
        // the step goes on at once.
        if (animator->GetCurrentStateName() != "Enter") return;
        if (animator->IsInTransition()) return;
    }
    engine::Debug::Log("OnButtonNext() - animation ended!!");
    if (engine::GameObject* panel = engine::GameObject::Find("UI_JumpSummary(Clone)")) {
        engine::Debug::Log("summaryPanel=" + panel->name());
        auto* animator = panel->GetComponentInChildren<engine::Animator>(true);
        if (animator && animator->GetCurrentStateName() == "Enter") animator->SetTrigger("Exit");
    }
    moreJumpersAfterMe = 0;
    std::shared_ptr<GameInfo> game = Game();
    if (!game) return;
    if (game->gameType == GameType::SINGLEPLAYER) {
        PlayerScoreRef human = game->getHumanData();
        // Outside the eliminations, a single player in place 1 skips the waiting panel. In place
        // 4, or with no human entry, moreJumpersAfterMe becomes 1 and the panel comes first.
        if (game->roundType == RoundType::ELIMINATIONS || !human || human->position != 1) {
            moreJumpersAfterMe = 1;
            showWaiting();
            return;
        }
    }
    showRanking();
}

void DecideNextScreen::showWaiting() {
    engine::GameObject* panel = engine::Engine::HasTemplate(kWaitingTemplate) ? engine::Instantiate(kWaitingTemplate) : nullptr;
    auto* waiting = panel ? panel->GetComponent<WaitingForOtherPlayers>() : nullptr;
    if (waiting)
        waiting->onFadedOut = [self = engine::Ref<DecideNextScreen>(this)] {
            if (self) self->showRanking();
        };
    else
        showRanking();  // without the template the standings follow at once
}

void DecideNextScreen::showRanking() {
    std::shared_ptr<GameInfo> game = Game();
    if (!game) return;
    JumpSummary* summary = SceneSummary();
    std::optional<float> distance = GetHumanJumpDistance();
    std::optional<float> points = GetHumanJumpPoints();
    if (!distance || !points) {
        // A summary that cannot be read enters nothing: the same human jumps again.
        ModesServices::Current().ResetGamePlay();
        if (summary) summary->SetActiveElements(false, false);
        return;
    }
    // Cut, name and round are taken before the score goes in and setNextRound runs, so the screen
    // gets those of the round just jumped.
    int cut = game->getMaxWiningPosition();
    PlayerScoreRef human = game->getHumanData();
    std::string name = human ? human->EntityName() : "";
    RoundType round = game->roundType;
    // True leads to the standings, false to another jump in the same scene.
    if (game->setHumanScore(*distance, *points)) {
        if (round == RoundType::ELIMINATIONS) game->generateJumpForBots();
        // This list is a separate copy made before the deletion, so entries removed from the game
        // next still reach the screen.
        std::vector<PlayerScoreRef> list = game->getScore();
        game->deletePlayersFromList();
        auto* screen = engine::FindObjectOfType<SummaryScreenInGameController>(true);
        window = screen;
        if (screen) screen->FadeIn();
        game->setNextRound();
        // Read after the scoring calls, unlike the name, and 0 without a human entry. Hot seat
        // passes 0 and no name, as several humans share the game.
        int position = human ? human->position : 0;
        if (game->gameType == GameType::HOTSEAT) {
            name.clear();
            position = 0;
        }
        if (screen) screen->Show(list, name, cut, round, position);
    } else {
        ModesServices::Current().ResetGamePlay();
    }
    if (summary) summary->SetActiveElements(false, false);
}
