// The rankings panel over the main menu: the best players by rank points and, in a second tab, the
// player among the social-network friends, with the first player's jumper dressed beside the list.
// Both lists are asked for at each opening; nothing is kept between openings.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/server/INetworkReciver.h"
#include "core/ui/IBackAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "online/NetworkRankingRecords.h"

namespace engine {
class CanvasGroup;
}
class AdaptiveTopButton;

// The friends tab as the panel sees it; the social side's controller on "FriendsRankingGrid"
// answers it.
class IFriendsRankingGrid {
public:
    virtual ~IFriendsRankingGrid() = default;
    // Lays out one reply (the reply's list may be used up).
    virtual void InitializeRanking(NetworkFriendsPlayersList& players) = 0;
    // Dresses the panel's jumper as the best friend; nothing before a ranking with entries.
    virtual void SetSkeletonSkin() = 0;
};

// Laying out and dressing, shared by both tabs.
namespace RankingLayout {
inline constexpr const char* kSkeletonObject = "RankingSkeletonCharacter";
// Replaces the rows under `content` by those of `players` in this order: the best row and a spacer,
// places 2 and 3 with a spacer after the third, then one row a place. The first player, if any.
std::optional<NetworkRanksRankingPlayer> LayOut(engine::RectTransform* content,
                                                const std::vector<NetworkRanksRankingPlayer>& players, bool fbMode);
// Dresses the panel's jumper in the player's helmet (for the gender), suit and skis.
void Dress(engine::GameObject* panel, const NetworkRanksRankingPlayer& player);
}  // namespace RankingLayout

class BestPlayersRankingController : public engine::Component {
public:
    void Awake() override;
    void InitializeRanking(const NetworkBestPlayersList& list);
    void SetSkeletonSkin();

    engine::RectTransform* contentTransform = nullptr;
    std::optional<NetworkRanksRankingPlayer> bestPlayerInRanking;
};

class RankingsPanelController : public engine::Component, public INetworkReciver, public IBackAction {
public:
    static constexpr const char* kTemplate = "BestPlayersRanking/BestPlayersRankingsPanel";
    static constexpr float kFadeInTime = 0.2f;
    static constexpr float kFadeOutTime = 0.15f;
    // Where the list starts below the top of the canvas.
    static constexpr float kListTop = 126;

    // The whole panel but the friends tab's controller, which the social side adds.
    static engine::GameObject* BuildPanel(engine::Transform* parent);
    // The rows' templates; the panel's own template is registered where both tabs are known.
    static void RegisterRows();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnGlobalsButtonPressed();
    void OnFriendsButtonPressed();
    void OnBackButtonPressed();
    void OnBackAction() override;
    void OnMessageReceived(const HttpResponse& response) override;

    engine::CanvasGroup* canvasGroup = nullptr;
    BestPlayersRankingController* globalRankingController = nullptr;
    IFriendsRankingGrid* friendsRankingController = nullptr;
    AdaptiveTopButton* globalsButton = nullptr;
    AdaptiveTopButton* friendsButton = nullptr;
    std::function<void()> onConnectionProblemAction;
    // The development preview feeds canned lists and asks no server.
    bool askServer = true;

private:
    void FindParts();
    void SendRequests();
    engine::Routine FirstRun();
    void Fade(float from, float to, float time);
    engine::GameObject* Grid(const char* name) const;
    bool closing_ = false;
    bool registeredBack_ = false;
};
