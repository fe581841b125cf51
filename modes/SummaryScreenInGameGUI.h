// The standings list of the series summary: keeps the rows and how to show them, drives the
// recycling list so the highlighted player is in view, and answers the cells about their rows.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "jump/competition/GameType.h"
#include "jump/competition/PlayerScore.h"
#include "jump/competition/RoundType.h"

namespace engine {
class RecyclingListView;
class VerticalLayoutGroup;
class Sprite;
}  // namespace engine

class SummaryScreenInGameGUI : public engine::Component {
public:
    // Found by name in Awake and null when the child is missing; the rows are still stored then.
    engine::RecyclingListView* scroll = nullptr;
    engine::VerticalLayoutGroup* group = nullptr;
    // Holds its own leading space, so a cell can append it straight to the number.
    std::string unitType;
    // Keyed by the bare avatar name, without the folder used for loading.
    std::map<std::string, std::shared_ptr<engine::Sprite>> headSprites;
    // The vector is a copy of the caller's list, but its entries refer to the same score rows.
    std::vector<PlayerScoreRef> players;
    std::string playerName;
    int maxWiningPosition = 0;
    RoundType roundType = RoundType::ELIMINATIONS;
    GameType gameType = GameType::SINGLEPLAYER;

    void Awake() override;
    void OnDisable() override;

    // A null list changes nothing, while an empty one replaces the old rows. The position argument
    // is not used.
    void AddBars(const std::vector<PlayerScoreRef>* players, const std::string& playerName, int maxWiningPosition,
                 RoundType roundType, GameType gameType, int position = 0);
    // Returns null for an index outside the stored rows, so a cell has to check the result.
    PlayerScoreRef GetPlayerScore(int index) const;
    const std::vector<PlayerScoreRef>& GetAllPlayerScore() const { return players; }
    const std::string& GetPlayerName() const { return playerName; }
    int GetMaxWiningPosition() const { return maxWiningPosition; }
    RoundType GetRoundType() const { return roundType; }
    GameType GetGameType() const { return gameType; }
    const std::string& GetUnitType() const { return unitType; }
    std::shared_ptr<engine::Sprite> GetPlayerHead(const std::string& avatar);
    void ScrollToPosition(const std::vector<PlayerScoreRef>& players, const std::string& playerName);
    static int GetOffsetPosition(const std::vector<PlayerScoreRef>& players, const std::string& playerName);
    void ClearAll() {}

private:
    void StopList();
    // Marks that a list was accepted before, so that even a first empty list resets the scroll.
    bool hasList_ = false;
};
