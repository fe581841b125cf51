// The rankings panel's friends tab: the player and the social-network friends by rank points, the
// best of them dressed on the panel's jumper when the tab is chosen; a text when there are none.
#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "online/rankings/RankingsPanelController.h"

namespace engine {
class Mask;
}

class FriendsPlayersRankingController : public engine::Component, public IFriendsRankingGrid {
public:
    // The panel's template with this tab in it.
    static void Register();

    void Awake() override;
    void InitializeRanking(NetworkFriendsPlayersList& players) override;
    void SetSkeletonSkin() override;

    static bool IsAnyFriend(const NetworkFriendsPlayersList& friends) { return !friends.friends_ranking.empty(); }
    // Highest points first; among equal points the later entry of the reply first. The reply's
    // list is left empty.
    static NetworkFriendsPlayersList SortPlayersList(NetworkFriendsPlayersList& playersList);

    engine::RectTransform* contentTransform = nullptr;
    engine::Image* scrollImage = nullptr;
    engine::Mask* scrollMask = nullptr;
    engine::GameObject* noFriendsText = nullptr;
    std::optional<NetworkRanksRankingPlayer> bestPlayerInRanking;
};
