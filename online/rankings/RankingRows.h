// The rows of both rankings: the first place (large, with its title), places 2 and 3 (podium) and
// every later place, each filled from one server row; and the empty spacer between the groups.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "online/NetworkRankingRecords.h"

struct RankingRowTemplates {
    static constexpr const char* kBest = "BestPlayersRanking/BestPlayerInRankingElement";
    static constexpr const char* kPodium = "BestPlayersRanking/PodiumPlayerInRankingElement";
    static constexpr const char* kNormal = "BestPlayersRanking/PlayerInRankingElement";
    static constexpr const char* kSpace = "BestPlayersRanking/RankingGridSpace";
    static void Register();
};

// What every row shows the same way: the name, the points and the local player's look.
class RankingRowElement : public engine::Component {
public:
    bool isLocalPlayer = false;

    // The row's player is the local one when the nickname matches exactly.
    static bool IsLocal(const NetworkRanksRankingPlayer& player);
    // Friends mode names players as the social network does (the server's name when it knows none).
    static std::string ShownName(const NetworkRanksRankingPlayer& player, bool fbMode, bool local);

protected:
    void Fill(const NetworkRanksRankingPlayer& player, bool fbMode, const std::shared_ptr<engine::Sprite>& panel);
    void SetRankIcon(const std::shared_ptr<engine::Sprite>& icon);
};

class BestPlayerInRankingElement : public RankingRowElement {
public:
    void InitializePanel(const NetworkRanksRankingPlayer& player, bool fbMode);

    std::shared_ptr<engine::Sprite> globalPlayer, globalLocalPlayer, fbPlayer, fbLocalPlayer;
    std::shared_ptr<engine::Sprite> globalMasterIcon, fbMasterIcon;
};

class PlayerInRankingElement : public RankingRowElement {
public:
    void InitializePanel(int pos, const NetworkRanksRankingPlayer& player, bool fbMode);
    // The helmet's shop picture for the gender; the default head for a helmet the catalogue lacks.
    static std::shared_ptr<engine::Sprite> HeadPicture(int helmetId, int gender);

    std::shared_ptr<engine::Sprite> otherPlayer, localPlayer;
};

class PodiumPlayerInRankingElement : public PlayerInRankingElement {};
