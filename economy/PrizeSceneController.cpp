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
    Slot("OnAnimationStart", [this] { OnAnimationStart(); });
    Slot("OnAnimationUpdate", [this](float p) { OnAnimationUpdate(p); });
}

PrizesAnimatedObject::PrizesAnimatedObject(const PrizesAnimatedObject& other)
    : Cloneable(other), Slots(), PosXAnimatePadding(other.PosXAnimatePadding), PosXStart(other.PosXStart) {
    Slot("OnAnimationStart", [this] { OnAnimationStart(); });
    Slot("OnAnimationUpdate", [this](float p) { OnAnimationUpdate(p); });
}

void PrizesAnimatedObject::Awake() { rect = gameObject()->rectTransform(); }

void PrizesAnimatedObject::OnAnimationStart() {
    if (!rect) return;
    PosXStart = rect->anchoredPosition.x;
    rect->anchoredPosition.x = PosXStart - PosXAnimatePadding;
}

void PrizesAnimatedObject::OnAnimationUpdate(float progress) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = progress;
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

void PrizeDuplicateAnimator::Start() { StartCoroutine(WaitingToChangeText(kHold)); }

void PrizeDuplicateAnimator::SetMoney(int money_) {
    money = money_;
    if (!moneyCanvasGroup) return;
    if (auto* text = moneyCanvasGroup->gameObject()->GetComponentInChildren<engine::Text>(true))
        text->text = std::to_string(money);
}

engine::Routine PrizeDuplicateAnimator::WaitingToChangeText(float waitingTime) {
    co_await engine::WaitForSeconds(waitingTime);
    if (showingMoneyText)
        FadeOutMoneyText();
    else
        FadeOutDuplicateText();
}

void PrizeDuplicateAnimator::WaitToChangeText() { StartCoroutine(WaitingToChangeText(kHold)); }

void PrizeDuplicateAnimator::ChangeText() {
    showingMoneyText = !showingMoneyText;
    if (showingMoneyText)
        FadeInMoneyText();
    else
        FadeInDuplicateText();
}

void PrizeDuplicateAnimator::FadeOutDuplicateText() {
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
    if (moneyCanvasGroup) moneyCanvasGroup->alpha = alpha;
}

// ---- PrizeSkeleton

void PrizeSkeleton::Awake() { attachmentController = GetComponent<SkeletonAttachmentController>(); }

void PrizeSkeleton::Start() {
    if (delay == 0)
        StartCoroutine("IdleAfterHurray", IdleAfterHurray());
    else
        StartCoroutine("DelayedHurray", DelayedHurray());
}

void PrizeSkeleton::setAttachments(const PlayerScore& player) {
    if (!attachmentController) attachmentController = GetComponent<SkeletonAttachmentController>();
    if (!attachmentController) return;
    attachmentController->SetAttachment(player.skisID, SkinParts::FOOT);
    attachmentController->SetAttachment(player.suitID, SkinParts::TORSO);
    attachmentController->SetHelmet(player.helmetID, static_cast<Globals::GENDER>(player.gender));
}

void PrizeSkeleton::PlayAnimation(const std::string& animationName, bool loop) {
    auto* skeleton = GetComponent<engine::SkeletonAnimation>();
    if (skeleton && skeleton->state()) skeleton->state()->SetAnimation(0, animationName, loop);
}

void PrizeSkeleton::DeactivateSkeleton() { gameObject()->SetActive(false); }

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
    PlayAnimation(idle, true);
}

engine::Routine PrizeSkeleton::DelayedHurray() {
    PlayAnimation(idle, false);
    if (!hurray.empty()) {
        co_await engine::WaitForSeconds(delay);
        PlayAnimation(hurray, false);
        co_await engine::WaitForSeconds(CurrentLength());
    } else {
        co_await engine::WaitForSeconds(CurrentLength() / 2);
    }
    PlayAnimation(idle, true);
}

// ---- PrizesController

void PrizesController::Awake() {
    main = engine::Camera::main();
    if (main) main->orthographic = true;
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (h > 0) transform()->setLocalScale(transform()->localScale() * (w * 0.5625f / h));
    if (GameObject* bg = GameObject::Find("BG_Podium")) bgRenderer = bg->GetComponent<engine::SpriteRenderer>();
    for (PrizeSkeleton* s : gameObject()->GetComponentsInChildren<PrizeSkeleton>(true)) skeletons.push_back(s);
    engine::Rect own = CaluclateBoundsPodium();
    target = {own.width / 2, own.height / 2 - h * 0.0001f, 0};
    UpdatePosition();
}

void PrizesController::UpdatePosition() {
    if (!bgRenderer) return;
    engine::Rect b = bgRenderer->bounds();
    engine::Vector3 p = bgRenderer->transform()->position() - engine::Vector3{b.width / 2, b.height / 2, 0} + target;
    p.z = 0;
    transform()->setPosition(p);
}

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

PrizeSceneController::PrizeSceneController() {
    Slot("ShowPrizes", [this] { StartRevealOnce(); });
    Slot("OnClickNext", [this] { OnClickNext(); });
}

Transform* PrizeSceneController::Find(const std::string& name) const { return engine::FindDeepChild(transform(), name); }

void PrizeSceneController::DefineConnections() {
    globals = Globals::instance();
    camera = engine::Camera::main();
    audioController = engine::FindObjectOfType<AudioController>();
    if (!audioController) audioController = AudioController::instance();
    userPreferences = UserPreferences::FindHolder();
    itemTypeTile = GetComponent<ItemTypeTile>();
    chestTypeTile = GetComponent<ChestTypeTile>();
    auto sprite = [this](const char* name) -> engine::SpriteRenderer* {
        Transform* t = Find(name);
        return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    backgroundBot = sprite("Background_Bot");
    backgroundTop = sprite("Background_Top");
    bgPodium = sprite("BG_Podium");
    podium = Find("Podium");
    if (Transform* bar = Find("RankInfoBar_Image")) {
        rankBg = bar->gameObject()->GetComponent<engine::Image>();
        if (Transform* image = engine::FindDeepChild(bar, "RankImage")) rankImage = image->gameObject()->GetComponent<engine::Image>();
        if (Transform* text = engine::FindDeepChild(bar, "RankText")) rankText = text->gameObject()->GetComponent<engine::Text>();
    }
}

void PrizeSceneController::Awake() {
    DefineConnections();
    if (camera) currentScreenRatio = camera->aspect();
    SetTransformScale(backgroundBot ? backgroundBot->transform() : nullptr, true);
    if (backgroundBot) {
        engine::Rect b = backgroundBot->bounds();
        SetPosition(backgroundBot->transform(), b.width / 2, b.height / 2);
    }
    float s = camera ? camera->orthographicSize : 0;
    SetTransformScale(backgroundTop ? backgroundTop->transform() : nullptr, true);
    if (backgroundTop) {
        engine::Rect b = backgroundTop->bounds();
        SetPosition(backgroundTop->transform(), currentScreenRatio * s, 2 * s - b.height / 2);
    }
    if (bgPodium) {
        engine::Rect b = bgPodium->bounds();
        SetPosition(bgPodium->transform(), b.width / 2, 2 * s - b.height / 2);
    }
    SetPositionForPodium();
    SetScaler();
    // Only with a record to show: the podium is dressed from it.
    if (globals && globals->prizeDataDTO) SetSkinsOnPodium(&globals->prizeDataDTO->players);
}

void PrizeSceneController::SetTransformScale(Transform* t, bool canBeMoreThan1scale) {
    if (!t || defaultScreenRatio <= 0) return;
    engine::Vector3 scale = t->localScale() * (currentScreenRatio / defaultScreenRatio);
    if (scale.x <= 1 || canBeMoreThan1scale) t->setLocalScale(scale);
}

void PrizeSceneController::SetPosition(Transform* t, float x, float y) {
    if (!t || !camera) return;
    engine::Vector3 own = transform()->position();
    engine::Vector3 a = camera->ViewportToWorldPoint({own.x, own.y, 0});
    engine::Vector3 p = t->position();
    t->setPosition({a.x + x, a.y + y, p.z});
}

void PrizeSceneController::SetPositionForPodium() {
    if (!podium) return;
    engine::Vector3 p = podium->position();
    SetTransformScale(podium, false);
    engine::Vector3 scale = podium->localScale();
    if (scale.x != 0 && scale.y != 0) podium->setPosition({p.x / scale.x, p.y / scale.y, p.z});
}

void PrizeSceneController::SetScaler() {
    if (scaler) scaler->matchWidthOrHeight = currentScreenRatio >= defaultScreenRatio ? 1.0f : 0.0f;
}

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

const char* PrizeSceneController::VictorySound(int place) {
    switch (place) {
        case 1: return "victory_1st";
        case 2: return "victory_2nd";
        case 3: return "victory_3rd";
        default: return place >= 30 ? "victory_30th" : "victory_4th";
    }
}

void PrizeSceneController::SetData() {
    if (!globals || !globals->prizeDataDTO) return;
    std::shared_ptr<PrizeDataDTO> dto = globals->prizeDataDTO;
    // The record's picture name stays inside the sprite folder.
    const std::string& picture = dto->backgroundImage;
    if (backgroundTop && !picture.empty() && picture.front() != '/' && picture.find("..") == std::string::npos)
        if (auto sprite = engine::SpriteLibrary::TryLoad(dto->backgroundImage)) backgroundTop->sprite = sprite;
    StartCoroutine(PlaySoundOnPosition(dto->localPlayerPosition));
    if (Transform* t = Find("PlayerName_Text"))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->text = dto->localPlayerName;
    if (Transform* t = Find("PlayerPlace_Text"))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>()) {
            LanguageController* language = LanguageController::instance();
            text->text = std::to_string(dto->localPlayerPosition) +
                         (language ? language->GetStringWithNewLinesAndSpaces("PrizeScene_Place") : "");
        }
    if (dto->localPlayerPosition == 1)
        if (Transform* t = Find("other_place")) t->gameObject()->SetActive(false);
    SetRankBar(*dto);
    SetAllPrizes(*dto);
    SendForgetAboutRoom();
    DeleteLocalNotifications();
    SetLootBoxesNotifications(*dto);
    globals->prizeDataDTO = nullptr;
}

engine::Routine PrizeSceneController::PlaySoundOnPosition(int place) {
    co_await engine::WaitForSeconds(1);
    if (AudioController* audio = audioController.get()) audio->Play(VictorySound(place), nullptr, false, false);
}

void PrizeSceneController::SetRankBar(const PrizeDataDTO& dto) {
    GameObject* bar = rankBg && rankBg->transform()->parent() ? rankBg->transform()->parent()->gameObject() : nullptr;
    if (dto.gainedRankingPoints == kNoRanking) {
        Show(bar, false);
        return;
    }
    std::string label = rankText ? rankText->text : "";
    Show(bar, true);
    int points = dto.gainedRankingPoints;
    if (rankBg) rankBg->color = points >= 1 ? rankPositiveColor : rankNegativeColor;
    if (rankText) rankText->text = (points >= 1 ? "+" : "") + std::to_string(points) + " " + label;
    auto* ranked = engine::FindObjectOfType<RankedDataController>();
    if (rankImage && ranked && userPreferences)
        rankImage->sprite = ranked->GetRankIconForRank(true, ranked->GetCurrentRank(userPreferences->playerData.rankedPoints));
}

void PrizeSceneController::SetAllPrizes(const PrizeDataDTO& dto) {
    int n = static_cast<int>(dto.prizesItems.size() + dto.prizesLootBoxes.size());
    if (n == 0) {
        if (Transform* panel = Find("Panel_Prizes_Image")) panel->gameObject()->SetActive(false);
        return;
    }
    Transform* gridTransform = Find("Grid");
    Transform* first = Find("slot_1");
    if (!gridTransform || !first) return;
    auto* grid = gridTransform->gameObject()->GetComponent<UIBiasGrid>();
    if (grid && n > 4) {
        grid->horizontalCells = 3;
        grid->rightOffset = 35;
        gridTransform->setLocalScale({0.75f, 0.75f, 0.75f});
    } else if (grid && n == 1) {
        grid->horizontalCells = 1;
    }
    std::vector<GameObject*> slots{first->gameObject()};
    for (int i = 2; i <= n; ++i) {
        GameObject* copy = engine::Instantiate(first->gameObject(), gridTransform);
        copy->setName("slot_" + std::to_string(i));
        slots.push_back(copy);
    }
    objectsToAnimate.clear();
    for (GameObject* slot : slots) objectsToAnimate.emplace_back(slot);
    int items = SetDataPrizesItems(dto, slots);
    SetDataPrizesLootBoxes(dto, slots, items);
    if (grid) StartCoroutine(DisableUIBiasGrid(grid));
}

int PrizeSceneController::SetDataPrizesItems(const PrizeDataDTO& dto, const std::vector<GameObject*>& slots) {
    int placed = 0;
    if (!itemTypeTile) return 0;
    for (const PrizeTypeItem& prize : dto.prizesItems) {
        if (placed >= static_cast<int>(slots.size())) break;
        auto tileSprite = itemTypeTile->GetTileSprite(prize.itemType);
        auto picture = itemTypeTile->GetItemSprite(prize.itemType, prize.value);
        Transform* slot = slots[static_cast<size_t>(placed)]->transform();
        GameObject* tile = ItemTypeTile::IsTileWithText(prize.itemType)
                               ? itemTypeTile->CreateTileWithText(tileSprite, picture, prize.value, prize.itemType, slot)
                               : itemTypeTile->CreateTileNoText(tileSprite, picture, prize.itemType, slot);
        ++placed;
        if (!tile) continue;
        tile->rectTransform()->pivot = {0, 1};
        tile->rectTransform()->setLocalPosition({0, 0, 0});
        if (!prize.grantItem) PlayAnimationAlternativePrize(tile, prize.alternativePrize);
        engine::Debug::LogWarning("==================================");
        engine::Debug::LogWarning("Item type: " + ItemTypeName(prize.itemType));
        engine::Debug::LogWarning("Created tile: " + tile->name());
        engine::Debug::LogWarning("Tile sprite name: " + (tileSprite ? tileSprite->name : std::string()));
        engine::Debug::LogWarning("Item sprite name: " + (picture ? picture->name : std::string()));
    }
    return placed;
}

void PrizeSceneController::SetDataPrizesLootBoxes(const PrizeDataDTO& dto, const std::vector<GameObject*>& slots,
                                                  int firstSlot) {
    if (!itemTypeTile || !chestTypeTile) return;
    for (size_t i = 0; i < dto.prizesLootBoxes.size(); ++i) {
        size_t index = static_cast<size_t>(firstSlot) + i;
        if (index >= slots.size()) break;
        const PrizeTypeLootBox& chest = dto.prizesLootBoxes[i];
        GameObject* tile = itemTypeTile->CreateTileWithText(chestTypeTile->GetChestTileSprite(),
                                                            ChestTypeTile::GetChestTypeSprite(chest.lootBoxType), 1,
                                                            chest.lootBoxType, slots[index]->transform());
        if (!tile) continue;
        tile->rectTransform()->pivot = {0, 1};
        tile->rectTransform()->setLocalPosition({0, 0, 0});
        if (chest.granted) continue;
        // No free slot: the chest is shown grey, without its count, under the no-slot bar.
        if (Transform* image = engine::FindDeepChild(tile->transform(), "ItemImage")) {
            if (auto* picture = image->gameObject()->GetComponent<engine::Image>()) picture->material = grayScaleMaterial;
            auto* rect = image->gameObject()->rectTransform();
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {0, 0};
            if (chest.lootBoxType == LootBoxType::COMMON || chest.lootBoxType == LootBoxType::EPIC)
                rect->setLocalScale(rect->localScale() + engine::Vector3{0.1f, 0.1f, 0});
        }
        if (Transform* count = engine::FindDeepChild(tile->transform(), "ItemCount")) count->gameObject()->SetActive(false);
        engine::Instantiate("Podium/no_slots_bar", tile->transform());
    }
}

void PrizeSceneController::PlayAnimationAlternativePrize(GameObject* createdTile, int money) {
    GameObject* label = engine::Instantiate("Podium/DuplicateLabel", createdTile->transform());
    if (auto* animator = label ? label->GetComponent<PrizeDuplicateAnimator>() : nullptr) animator->SetMoney(money);
}

engine::Routine PrizeSceneController::DisableUIBiasGrid(UIBiasGrid* grid) {
    engine::Ref<UIBiasGrid> live(grid);
    co_await engine::WaitForEndOfFrame{};
    if (!live) co_return;
    live->UpdateLayout();
    live->setEnabled(false);
    auto* rect = live->gameObject()->rectTransform();
    // The grid's own size follows the slots laid out, so centring it centres them.
    float width = 0, height = 0;
    for (Transform* t : rect->children())
        if (auto* slot = dynamic_cast<engine::RectTransform*>(t)) {
            width = std::max(width, slot->anchoredPosition.x + slot->sizeDelta.x);
            height = std::max(height, slot->sizeDelta.y - slot->anchoredPosition.y);
        }
    if (width > 0 && height > 0) rect->sizeDelta = {width, height};
    rect->pivot = {0.5f, 0.5f};
    rect->setLocalPosition({0, 0, 0});
}

void PrizeSceneController::SendForgetAboutRoom() {
    if (!globals || !globals->gameInfo) return;
    if (globals->gameInfo->gameType == GameType::FRIENDS_GAME) SendForgetFriendsRoom();
    if (globals->gameInfo->gameType == GameType::ONLINE_TOURNAMENT) SendForgetTournamentRoom();
}

void PrizeSceneController::SendForgetFriendsRoom() {
    if (auto& forget = PrizeSceneServices::Get().forgetFriendsRoom) forget(*gameObject());
}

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

void PrizeSceneController::DeleteLocalNotifications() {
    if (!globals || !globals->gameInfo || globals->gameInfo->gameType != GameType::ONLINE_TOURNAMENT) return;
    auto& id = PrizeSceneServices::Get().finishedTournamentId;
    std::optional<int> tournament = id ? id() : std::nullopt;
    if (tournament && globals->localPushNotificationsController)
        globals->localPushNotificationsController->RemoveTournamentRewardWhenFinished(*tournament);
}

void PrizeSceneController::SetLootBoxesNotifications(const PrizeDataDTO& dto) {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return;
    for (const PrizeTypeLootBox& chest : dto.prizesLootBoxes)
        if (chest.granted) ++holder->playerData.chestsButtonNotifications;
    holder->Save(false);
}

void PrizeSceneController::OnClickNext() {
    if (AudioController* audio = audioController.get()) audio->Play("snd_button", nullptr, true, false);
    auto* change = GameObject::Create("ChangeSceneScript")->AddComponent<ChangeSceneScript>();
    change->Start();
    change->ChangeScene("MainMenu");
}

void PrizeSceneController::StartRevealOnce() {
    if (revealStarted_) return;
    revealStarted_ = true;
    StartCoroutine("ShowPrizes", ShowPrizes());
}

void PrizeSceneController::RunRevealTween(GameObject* target) {
    engine::Tweens::Stop(target);
    engine::SendMessage(target, "OnAnimationStart");
    engine::Tweens::Value(target, 0, 1, 0.3f).setEase(engine::Ease::linear).onUpdate("OnAnimationUpdate");
}

void PrizeSceneController::Update() {
    if (revealStarted_) return;
    // After the curtain has slid out, or at once in a scene without one.
    auto* curtain = engine::FindObjectOfType<LoadingCanvasController>();
    if (!curtain || !curtain->isAnimating) StartRevealOnce();
}

engine::Routine PrizeSceneController::ShowPrizes() {
    while (!objectsToAnimate.empty()) {
        engine::Ref<GameObject> slot = objectsToAnimate.front();
        if (slot) {
            RunRevealTween(slot.get());
            co_await engine::WaitForSeconds(0.3f);
            if (slot && slot->transform()->childCount() > 0)
                engine::Instantiate("Podium/BarShineMask", slot->transform()->GetChild(0));
            co_await engine::WaitForSeconds(0.5f);
        }
        objectsToAnimate.erase(objectsToAnimate.begin());
    }
    co_await engine::WaitForSeconds(0.2f);
    if (GameObject* next = GameObject::Find("Next_Button")) RunRevealTween(next);
}
