/*
 * Builds the friends' ranking from a server reply and dresses the jumper as its best player.
 * Register attaches the component to the grid inside the panel template, Awake gathers the parts,
 * and InitializeRanking sorts and lays out the rows. SetSkeletonSkin uses the player
 * InitializeRanking kept, so before that it does nothing.
 */
#include "social/FriendsPlayersRankingController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Mask.h"

void FriendsPlayersRankingController::Register() {
    RankingsPanelController::RegisterRows();
    engine::Engine::RegisterTemplate(RankingsPanelController::kTemplate, [](engine::Transform* parent) {
        engine::GameObject* root = RankingsPanelController::BuildPanel(parent);
        if (engine::GameObject* grid = engine::FindDeepChildObject(root, "FriendsRankingGrid"))
            grid->AddComponent<FriendsPlayersRankingController>();
        return root;
    });
}

void FriendsPlayersRankingController::Awake() {
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content")) contentTransform = content->rectTransform();
    scrollImage = GetComponent<engine::Image>();
    scrollMask = GetComponent<engine::Mask>();
    noFriendsText = engine::FindDeepChildObject(gameObject(), "NoFriendsText");
}

void FriendsPlayersRankingController::InitializeRanking(NetworkFriendsPlayersList& players) {
    if (!IsAnyFriend(players)) {
        if (noFriendsText) noFriendsText->SetActive(true);
        if (scrollImage) scrollImage->setEnabled(false);
        if (scrollMask) scrollMask->setEnabled(false);
        return;
    }
    // Sorting moves the entries out, so the caller's list is empty from here on.
    NetworkFriendsPlayersList sorted = SortPlayersList(players);
    bestPlayerInRanking = RankingLayout::LayOut(contentTransform, sorted.friends_ranking, true);
}

// Repeatedly moves the greatest remaining entry to the result. The >= lets a later equal win:
// scores 5, 9, 9 come out as the third, the second, then the first.
NetworkFriendsPlayersList FriendsPlayersRankingController::SortPlayersList(NetworkFriendsPlayersList& playersList) {
    NetworkFriendsPlayersList sorted;
    auto& rest = playersList.friends_ranking;
    while (!rest.empty()) {
        size_t greatest = 0;
        for (size_t i = 1; i < rest.size(); ++i)
            if (rest[i].rank_score >= rest[greatest].rank_score) greatest = i;
        sorted.friends_ranking.push_back(std::move(rest[greatest]));
        // The moved-from slot must go, or the loop would never end.
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(greatest));
    }
    return sorted;
}

void FriendsPlayersRankingController::SetSkeletonSkin() {
    if (!bestPlayerInRanking) return;
    engine::Transform* root = transform()->root();
    RankingLayout::Dress(root ? root->gameObject() : nullptr, *bestPlayerInRanking);
}
