/*
 * Shows the result held in globals->prizeDataDTO and closes it off. Awake finds the scene's
 * objects, lays them out and dresses the podium, then Start passes the record through SetData to
 * the texts, rank bar, prize tiles, room services and chest badge. SetData clears the shared
 * record last, so the same result is not shown or counted twice. The animated classes are driven
 * by name: tweens and messages call the slots registered in their constructors, so those strings
 * must stay the same on both sides.
 */
#include "economy/PrizeSceneController.h"

#include <algorithm>

#include "character/SkeletonAttachmentController.h"
#include "core/notifications/LocalPushNotificationsController.h"
#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/ChangeSceneScript.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/UIBiasGrid.h"
#include "economy/PrizeTiles.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Services.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "jump/competition/GameInfo.h"
#include "modes/PrizeDataDTO.h"
#include "online/NetworkTournamentRecords.h"
#include "online/RankedDataController.h"

namespace {
using engine::GameObject;
using engine::Transform;

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

PrizeSceneServices& PrizeSceneServices::Get() { return engine::Services::Get<PrizeSceneServices>(); }

// ---- PrizesAnimatedObject

PrizesAnimatedObject::PrizesAnimatedObject() {
    // RunRevealTween in the base scene sends these two names to the prize slots and to the Next
    // button.
    Slot("OnAnimationStart", [this] { OnAnimationStart(); });
    Slot("OnAnimationUpdate", [this](float p) { OnAnimationUpdate(p); });
}

// The slot table starts empty and is filled anew, because copied handlers would still hold the
// source's this and move the wrong object. The rect is not copied either and stays null until the
// copy's own Awake. SetAllPrizes relies on this when it clones slot_1.
PrizesAnimatedObject::PrizesAnimatedObject(const PrizesAnimatedObject& other)
    : Cloneable(other), Slots(), PosXAnimatePadding(other.PosXAnimatePadding), PosXStart(other.PosXStart) {
    Slot("OnAnimationStart", [this] { OnAnimationStart(); });
    Slot("OnAnimationUpdate", [this](float p) { OnAnimationUpdate(p); });
}

void PrizesAnimatedObject::Awake() { rect = gameObject()->rectTransform(); }

void PrizesAnimatedObject::OnAnimationStart() {
    if (!rect) return;
    // The x found here is taken as the resting place, so the object has to be at rest when the
    // message arrives.
    PosXStart = rect->anchoredPosition.x;
    rect->anchoredPosition.x = PosXStart - PosXAnimatePadding;
}

void PrizesAnimatedObject::OnAnimationUpdate(float progress) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = progress;
    // With a resting x of 200 and a padding of 50, progress 0, 0.5 and 1 give 250, 225 and 200.
    // The last step lands exactly on the recorded place.
    if (rect) rect->anchoredPosition.x = PosXStart + (1 - progress) * PosXAnimatePadding;
}

// ---- PrizeDuplicateAnimator

PrizeDuplicateAnimator::PrizeDuplicateAnimator() {
    Slot("WaitToChangeText", [this] { WaitToChangeText(); });
    Slot("ChangeText", [this] { ChangeText(); });
    Slot("FadeInDuplicateText", [this] { FadeInDuplicateText(); });
    Slot("FadeInMoneyText", [this] { FadeInMoneyText(); });
    Slot("FadeOutDuplicateText", [this] { FadeOutDuplicateText(); });
    Slot("FadeOutMoneyText", [this] { FadeOutMoneyText(); });
    Slot("DuplicateTextAlphaTween", [this](float a) { DuplicateTextAlphaTween(a); });
    Slot("MoneyTextAlphaTween", [this](float a) { MoneyTextAlphaTween(a); });
}

void PrizeDuplicateAnimator::Awake() {
    if (Transform* d = engine::FindDeepChild(transform(), "Duplicate")) duplicateText = d->gameObject()->GetComponent<engine::Text>();
    if (Transform* m = engine::FindDeepChild(transform(), "Money"))
        moneyCanvasGroup = m->gameObject()->GetComponent<engine::CanvasGroup>();
}

// showingMoneyText is false at first, so the round opens by holding the duplicate text and then
// fading it out.
void PrizeDuplicateAnimator::Start() { StartCoroutine(WaitingToChangeText(kHold)); }

void PrizeDuplicateAnimator::SetMoney(int money_) {
    // The amount is kept even when there is no group, but the text is written only here, so a
    // group found later would not show it.
    money = money_;
    if (!moneyCanvasGroup) return;
    if (auto* text = moneyCanvasGroup->gameObject()->GetComponentInChildren<engine::Text>(true))
        text->text = std::to_string(money);
}

engine::Routine PrizeDuplicateAnimator::WaitingToChangeText(float waitingTime) {
    co_await engine::WaitForSeconds(waitingTime);
    // The flag tells which text is on view now, and that is the one to fade out.
    if (showingMoneyText)
        FadeOutMoneyText();
    else
        FadeOutDuplicateText();
}

void PrizeDuplicateAnimator::WaitToChangeText() { StartCoroutine(WaitingToChangeText(kHold)); }

// Runs when a fade-out has finished. The flag is flipped before it is read, so it names the text
// about to appear.
void PrizeDuplicateAnimator::ChangeText() {
    showingMoneyText = !showingMoneyText;
    if (showingMoneyText)
        FadeInMoneyText();
    else
        FadeInDuplicateText();
}

void PrizeDuplicateAnimator::FadeOutDuplicateText() {
    // Fade-outs end in ChangeText and fade-ins in WaitToChangeText. Exchanging the two would break
    // the round.
    engine::Tweens::Value(gameObject(), 1, 0, kFade).onUpdate("DuplicateTextAlphaTween").onComplete("ChangeText");
}
void PrizeDuplicateAnimator::FadeOutMoneyText() {
    engine::Tweens::Value(gameObject(), 1, 0, kFade).onUpdate("MoneyTextAlphaTween").onComplete("ChangeText");
}
void PrizeDuplicateAnimator::FadeInDuplicateText() {
    engine::Tweens::Value(gameObject(), 0, 1, kFade).onUpdate("DuplicateTextAlphaTween").onComplete("WaitToChangeText");
}
void PrizeDuplicateAnimator::FadeInMoneyText() {
    engine::Tweens::Value(gameObject(), 0, 1, kFade).onUpdate("MoneyTextAlphaTween").onComplete("WaitToChangeText");
}
void PrizeDuplicateAnimator::DuplicateTextAlphaTween(float alpha) {
    if (duplicateText) duplicateText->color.a = alpha;
}
void PrizeDuplicateAnimator::MoneyTextAlphaTween(float alpha) {
    // The money is faded through its group, which takes everything beneath it along, while the
    // duplicate text changes just its own colour's alpha.
    if (moneyCanvasGroup) moneyCanvasGroup->alpha = alpha;
}

// ---- PrizeSkeleton

void PrizeSkeleton::Awake() { attachmentController = GetComponent<SkeletonAttachmentController>(); }

// The delay is read here once, so it has to be set before Start runs. Exactly 0 cheers at once,
// and other values stand idle first.
void PrizeSkeleton::Start() {
    if (delay == 0)
        StartCoroutine("IdleAfterHurray", IdleAfterHurray());
    else
        StartCoroutine("DelayedHurray", DelayedHurray());
}

void PrizeSkeleton::setAttachments(const PlayerScore& player) {
    // Looked up again because the skins can be set on a figure whose Awake has not run yet, such
    // as one that was inactive until now.
    if (!attachmentController) attachmentController = GetComponent<SkeletonAttachmentController>();
    if (!attachmentController) return;
    attachmentController->SetAttachment(player.skisID, SkinParts::FOOT);
    attachmentController->SetAttachment(player.suitID, SkinParts::TORSO);
    attachmentController->SetHelmet(player.helmetID, static_cast<Globals::GENDER>(player.gender));
}

void PrizeSkeleton::PlayAnimation(const std::string& animationName, bool loop) {
    auto* skeleton = GetComponent<engine::SkeletonAnimation>();
    // Track 0 carries both animations, so starting one replaces the other.
    if (skeleton && skeleton->state()) skeleton->state()->SetAnimation(0, animationName, loop);
}

void PrizeSkeleton::DeactivateSkeleton() { gameObject()->SetActive(false); }

// Gives the length of what plays on track 0, so it must be asked after PlayAnimation. Without a
// skeleton or a current entry it is 0, and the waits built on it add no time.
float PrizeSkeleton::CurrentLength() const {
    auto* skeleton = GetComponent<engine::SkeletonAnimation>();
    if (!skeleton || !skeleton->state()) return 0;
    engine::TrackEntry* entry = skeleton->state()->GetCurrent(0);
    return entry ? entry->duration() : 0;
}

engine::Routine PrizeSkeleton::IdleAfterHurray() {
    if (!hurray.empty()) {
        PlayAnimation(hurray, false);
        co_await engine::WaitForSeconds(CurrentLength());
    }
    // Reached directly when there is no hurray animation. The idle loop is the state the figure
    // stays in.
    PlayAnimation(idle, true);
}

// With a delay of 1.5 and a cheer of 2 seconds, the looping idle begins after 3.5 seconds.
engine::Routine PrizeSkeleton::DelayedHurray() {
    PlayAnimation(idle, false);
    if (!hurray.empty()) {
        co_await engine::WaitForSeconds(delay);
        PlayAnimation(hurray, false);
        co_await engine::WaitForSeconds(CurrentLength());
    } else {
        // With nothing to cheer, the idle is cut at half its length and started again as a loop.
        co_await engine::WaitForSeconds(CurrentLength() / 2);
    }
    PlayAnimation(idle, true);
}

// ---- PrizesController

void PrizesController::Awake() {
    main = engine::Camera::main();
    if (main) main->orthographic = true;
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // 0.5625 is 9 / 16, so a 1920 by 1080 screen keeps the scale and 2400 by 1080 multiplies it by
    // 1.25. This comes before the podium is measured, as its bounds depend on the scale.
    if (h > 0) transform()->setLocalScale(transform()->localScale() * (w * 0.5625f / h));
    if (GameObject* bg = GameObject::Find("BG_Podium")) bgRenderer = bg->GetComponent<engine::SpriteRenderer>();
    // The order of this list matters: chooseAttachments picks figures by index.
    for (PrizeSkeleton* s : gameObject()->GetComponentsInChildren<PrizeSkeleton>(true)) skeletons.push_back(s);
    engine::Rect own = CaluclateBoundsPodium();
    // Half the podium's size, lowered by a ten-thousandth of the screen's height, which is 0.108
    // at 1080.
    target = {own.width / 2, own.height / 2 - h * 0.0001f, 0};
    UpdatePosition();
}

// Goes to the background's lower left corner and adds the target. A 16 by 9 background centred on
// the origin has that corner at (-8, -4.5), so a target of (3, 2) puts the podium at (-5, -2.5).
// Awake calls this once, so a background moved later needs another call.
void PrizesController::UpdatePosition() {
    if (!bgRenderer) return;
    engine::Rect b = bgRenderer->bounds();
    engine::Vector3 p = bgRenderer->transform()->position() - engine::Vector3{b.width / 2, b.height / 2, 0} + target;
    p.z = 0;
    transform()->setPosition(p);
}

// Figures come in pairs for the first three places: 0 and 1, 2 and 3, 4 and 5. Index 6 serves the
// places after them. The second player in place 2 gets (2 - 1) * 2 + 1 = 3. A third player tied on
// a podium place is left out, and of several rows beyond third the last one dresses figure 6.
void PrizesController::chooseAttachments(const std::vector<PlayerScoreRef>& players) {
    engine::Debug::Log("podium count " + std::to_string(players.size()));
    for (PrizeSkeleton* s : skeletons) s->gameObject()->SetActive(false);
    int used[3] = {0, 0, 0};
    for (const PlayerScoreRef& row : players) {
        if (!row || row->position < 1) continue;
        size_t index = 6;
        if (row->position <= 3) {
            int& n = used[row->position - 1];
            if (n >= 2) continue;
            index = static_cast<size_t>((row->position - 1) * 2 + n++);
        }
        if (index >= skeletons.size()) continue;
        skeletons[index]->gameObject()->SetActive(true);
        skeletons[index]->setAttachments(*row);
    }
}

// The box starts as the podium's own position and grows around the steps that are found, so it
// contains that position too. Its corner is returned relative to it. With no steps the size is
// zero.
engine::Rect PrizesController::CaluclateBoundsPodium() const {
    engine::Vector3 own = transform()->position();
    float minX = own.x, minY = own.y, maxX = own.x, maxY = own.y;
    for (const char* name : {"1stPlace", "2ndPlace", "3rdPlace"}) {
        Transform* t = engine::FindDeepChild(transform(), name);
        auto* r = t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!r) continue;
        engine::Rect b = r->bounds();
        minX = std::min(minX, b.x);
        minY = std::min(minY, b.y);
        maxX = std::max(maxX, b.x + b.width);
        maxY = std::max(maxY, b.y + b.height);
    }
    return {minX - own.x, minY - own.y, maxX - minX, maxY - minY};
}

// ---- PrizeSceneController

void PrizeSceneController::DefineConnections() {
    // The base lookups come first and include userPreferences, which SetRankBar needs for the rank
    // icon. Without the bar the three rank fields stay null.
    PrizeSceneBase::DefineConnections();
    if (Transform* bar = Find("RankInfoBar_Image")) {
        rankBg = bar->gameObject()->GetComponent<engine::Image>();
        if (Transform* image = engine::FindDeepChild(bar, "RankImage")) rankImage = image->gameObject()->GetComponent<engine::Image>();
        if (Transform* text = engine::FindDeepChild(bar, "RankText")) rankText = text->gameObject()->GetComponent<engine::Text>();
    }
}

void PrizeSceneController::Awake() {
    DefineConnections();
    LayOut();
    // Only with a record to show: the podium is dressed from it.
    if (globals && globals->prizeDataDTO) SetSkinsOnPodium(&globals->prizeDataDTO->players);
}

// Switches the figures off, then turns on one for each row it can place. Two players tied for
// second become "Player2" and "Player2 (1)", and a third one is skipped. Places from 4 on share
// "PlayerLooser", so the last such row decides its skins.
void PrizeSceneController::SetSkinsOnPodium(const std::vector<PlayerScoreRef>* players) {
    if (!players) return;
    for (PrizeSkeleton* s : gameObject()->GetComponentsInChildren<PrizeSkeleton>(false)) s->gameObject()->SetActive(false);
    int used[3] = {0, 0, 0};
    for (const PlayerScoreRef& row : *players) {
        if (!row || row->position < 1) continue;
        std::string name = "PlayerLooser";
        if (row->position <= 3) {
            int& n = used[row->position - 1];
            if (n >= 2) continue;
            name = "Player" + std::to_string(row->position) + (n++ == 0 ? "" : " (1)");
        }
        Transform* t = Find(name);
        if (!t) continue;
        t->gameObject()->SetActive(true);
        if (auto* skeleton = t->gameObject()->GetComponent<PrizeSkeleton>()) skeleton->setAttachments(*row);
    }
}

void PrizeSceneController::Start() { SetData(); }

void PrizeSceneController::SetData() {
    if (!globals || !globals->prizeDataDTO) return;
    // This copy of the pointer keeps the record alive to the end of the method, even after the
    // shared one is cleared.
    std::shared_ptr<PrizeDataDTO> dto = globals->prizeDataDTO;
    SetBackgroundImage(dto->backgroundImage);
    StartCoroutine(PlaySoundOnPosition(dto->localPlayerPosition));
    if (Transform* t = Find("PlayerName_Text"))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->text = dto->localPlayerName;
    SetPlace(dto->localPlayerPosition);
    SetRankBar(*dto);
    SetAllPrizes(*dto);
    // These two calls go by globals->gameInfo, not by the prize record.
    SendForgetAboutRoom();
    DeleteLocalNotifications();
    SetLootBoxesNotifications(*dto);
    // Cleared last: a second call then returns at the top, and the chests are not added to the
    // badge again.
    globals->prizeDataDTO = nullptr;
}

void PrizeSceneController::SetRankBar(const PrizeDataDTO& dto) {
    // The bar's parent is what gets shown or hidden, so whatever else lies under it goes along.
    GameObject* bar = rankBg && rankBg->transform()->parent() ? rankBg->transform()->parent()->gameObject() : nullptr;
    if (dto.gainedRankingPoints == kNoRanking) {
        Show(bar, false);
        return;
    }
    // The text already in the scene becomes the tail of the new one and has to be read before it
    // is overwritten. A second call would take the finished line as its label.
    std::string label = rankText ? rankText->text : "";
    Show(bar, true);
    int points = dto.gainedRankingPoints;
    // A gain of 0 takes the negative colour and no plus sign. With the label "P", gains of 12, 0
    // and -5 read "+12 P", "0 P" and "-5 P".
    if (rankBg) rankBg->color = points >= 1 ? rankPositiveColor : rankNegativeColor;
    if (rankText) rankText->text = (points >= 1 ? "+" : "") + std::to_string(points) + " " + label;
    auto* ranked = engine::FindObjectOfType<RankedDataController>();
    // The icon follows the total points in the preferences, not the gain shown beside it.
    if (rankImage && ranked && userPreferences)
        rankImage->sprite = ranked->GetRankIconForRank(true, ranked->GetCurrentRank(userPreferences->playerData.rankedPoints));
}

// Other game types have no room to forget, so nothing is sent for them.
void PrizeSceneController::SendForgetAboutRoom() {
    if (!globals || !globals->gameInfo) return;
    if (globals->gameInfo->gameType == GameType::FRIENDS_GAME) SendForgetFriendsRoom();
    if (globals->gameInfo->gameType == GameType::ONLINE_TOURNAMENT) SendForgetTournamentRoom();
}

void PrizeSceneController::SendForgetFriendsRoom() {
    // The function may be unbound, and calling an empty std::function would throw.
    if (auto& forget = PrizeSceneServices::Get().forgetFriendsRoom) forget(*gameObject());
}

// Without a bound id function or a finished tournament no request goes out. If the preferences are
// missing, it is sent with the request's default user id.
void PrizeSceneController::SendForgetTournamentRoom() {
    auto& id = PrizeSceneServices::Get().finishedTournamentId;
    std::optional<int> tournament = id ? id() : std::nullopt;
    if (!tournament) return;
    NetworkForgetTournamentOnline request;
    if (userPreferences) request.user_id = userPreferences->playerData.userId;
    request.ios = globals && globals->ios;
    request.tournament = *tournament;
    // Sent once; nobody reads the reply.
    HttpNetworkManager::instance()->HttpRequest({nullptr, HttpRequestType::ForgetOnlineTournament, engine::Json::Write(request)});
}

// Asks for the tournament id on its own account, so it works whether or not the forget request was
// sent. A missing id or notification controller leaves the notifications as they are.
void PrizeSceneController::DeleteLocalNotifications() {
    if (!globals || !globals->gameInfo || globals->gameInfo->gameType != GameType::ONLINE_TOURNAMENT) return;
    auto& id = PrizeSceneServices::Get().finishedTournamentId;
    std::optional<int> tournament = id ? id() : std::nullopt;
    if (tournament && globals->localPushNotificationsController)
        globals->localPushNotificationsController->RemoveTournamentRewardWhenFinished(*tournament);
}

