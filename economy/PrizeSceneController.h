// The prize scene after every competition: the podium in the jumpers' skins, the player's name and
// place, the rank change, the prizes as tiles revealed one by one and Next back to the main menu.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"
#include "economy/PrizeSceneBase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "jump/competition/PlayerScore.h"

class AudioController;
class ChestTypeTile;
class Globals;
class ItemTypeTile;
class PrizeDataDTO;
class SkeletonAttachmentController;
class UIBiasGrid;
class UserPreferences;

// What the online rooms give the prize scene: forgetting a finished friends room and the id of a
// finished online tournament. Bound by the online and social folders; until then nothing is sent.
struct PrizeSceneServices {
    std::function<void(engine::GameObject& controller)> forgetFriendsRoom;
    std::function<std::optional<int>()> finishedTournamentId;
    static PrizeSceneServices& Get();
};

// A prize slot or the Next button: fades in while sliding leftwards into place.
class PrizesAnimatedObject : public engine::Cloneable<PrizesAnimatedObject>, public engine::Slots {
  public:
    float PosXAnimatePadding = 50;
    float PosXStart = 0;
    engine::RectTransform* rect = nullptr;

    PrizesAnimatedObject();
    // The slots are copied with their object: the copy answers for itself.
    PrizesAnimatedObject(const PrizesAnimatedObject& other);
    void Awake() override;
    void OnAnimationStart();
    void OnAnimationUpdate(float progress);
};

// Laid over a tile whose skin was owned already: its wording and the coins given instead, in turn.
class PrizeDuplicateAnimator : public engine::Component, public engine::Slots {
  public:
    static constexpr float kHold = 2;
    static constexpr float kFade = 0.3f;

    int money = 0;
    bool showingMoneyText = false;
    engine::Text* duplicateText = nullptr;
    engine::CanvasGroup* moneyCanvasGroup = nullptr;

    PrizeDuplicateAnimator();
    void Awake() override;
    void Start() override;
    void SetMoney(int money_);
    void WaitToChangeText();
    void ChangeText();
    void FadeInDuplicateText();
    void FadeInMoneyText();
    void FadeOutDuplicateText();
    void FadeOutMoneyText();
    void DuplicateTextAlphaTween(float alpha);
    void MoneyTextAlphaTween(float alpha);

  private:
    engine::Routine WaitingToChangeText(float waitingTime);
};

// One jumper on the podium, dressed in a row's skins, cheering once and then standing.
class PrizeSkeleton : public engine::Component {
  public:
    std::string idle = "stand_idle";
    std::string hurray = "happy";
    float delay = 0;
    SkeletonAttachmentController* attachmentController = nullptr;

    void Awake() override;
    void Start() override;
    void setAttachments(const PlayerScore& player);
    void PlayAnimation(const std::string& animationName, bool loop);
    void DeactivateSkeleton();

  private:
    engine::Routine IdleAfterHurray();
    engine::Routine DelayedHurray();
    float CurrentLength() const;
};

// A podium placer that follows the podium background; no scene of the game uses it.
class PrizesController : public engine::Component {
  public:
    engine::Camera* main = nullptr;
    engine::Vector3 target{};
    engine::SpriteRenderer* bgRenderer = nullptr;
    std::vector<PrizeSkeleton*> skeletons;

    void Awake() override;
    void chooseAttachments(const std::vector<PlayerScoreRef>& players);
    engine::Rect CaluclateBoundsPodium() const;
    void UpdatePosition();
};

class PrizeSceneController : public PrizeSceneBase {
  public:
    static constexpr const char* kSceneName = "PrizeScene";
    static constexpr int kNoRanking = 2147483647;

    engine::Image* rankBg = nullptr;
    engine::Image* rankImage = nullptr;
    engine::Text* rankText = nullptr;
    engine::Color rankPositiveColor{0.18f, 0.62f, 0.35f, 1};
    engine::Color rankNegativeColor{0.80f, 0.18f, 0.16f, 1};

    void Awake() override;
    void Start() override;

    void DefineConnections() override;
    void SetSkinsOnPodium(const std::vector<PlayerScoreRef>* players);
    void SetData();
    void SendForgetAboutRoom();
    void SendForgetFriendsRoom();
    void SendForgetTournamentRoom();
    void DeleteLocalNotifications();

  private:
    void SetRankBar(const PrizeDataDTO& dto);
};
