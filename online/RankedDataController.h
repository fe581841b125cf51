// The ranks of ranked play: the thresholds between the eleven ranks (from the game server, kept in
// a cache file so they show before it answers and offline), the refresh of the player's rank
// points, and any number of points as a rank index, name, icon and progress through the rank.
// It lives on the object of Globals.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/server/HttpNetworkManager.h"
#include "engine/io/IniFile.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Globals;
class UserPreferences;

class RankedDataController : public engine::Component, public INetworkReciver {
  public:
    static constexpr const char* kCacheFileName = "/RankedData.txt";
    static constexpr const char* kPackagedAsset = "RankedData";
    static constexpr const char* kSection = "RankRanges";
    static constexpr int kRanksNumber = 11;
    static constexpr std::array<const char*, kRanksNumber> kRankIcons = {
        "rank_unranked", "rank_bronze_3", "rank_bronze_2", "rank_bronze_1", "rank_silver_3", "rank_silver_2",
        "rank_silver_1", "rank_gold_3",   "rank_gold_2",   "rank_gold_1",   "rank_master"};
    // What colours or labels a rank elsewhere.
    enum class RankGroup { Unranked, Bronze, Silver, Gold, Master };
    static RankGroup GroupOf(int rankIndex);

    void Awake() override;
    // First run: the thresholds asked for, the cached ones shown at once, then the points asked for.
    void Start() override;

    void UpdateRankRange();
    void UpdateRankPoints();
    void OnMessageReceived(const HttpResponse& response) override;

    // The thresholds of the cache file, else of the packaged asset, up to the first missing key or 0.
    std::vector<int> GetRankRange();
    int GetCurrentRank(int playerRankPoints) const;
    int PlayerRankedScore() const;
    // None for an index outside 0 to 10.
    std::shared_ptr<engine::Sprite> GetRankIconForRank(bool smallImage, int rankIndex) const;
    std::shared_ptr<engine::Sprite> GetRankIcon(bool smallImage, int rankPoints) const;
    std::shared_ptr<engine::Sprite> GetRankIcon(bool smallImage) const;
    // "" without a language service.
    std::string GetRankNameByPoints(int rankPoints) const;
    std::string GetRankNameByIndex(int index) const;
    std::string GetCurrentRankName() const;
    // 0 at the top rank.
    int GetPointsToNextRank() const;
    int GetPointsToNextRank(int rankPoints) const;
    // Slightly below 0 at the lowest points of a rank, 1 at the top rank; the ring clamps it.
    float GetCurrentRankProgress() const;
    float GetRankProgress(int rankPoints) const;

    engine::Ref<Globals> globals;
    engine::Ref<UserPreferences> userPreferences;
    std::vector<int> ranksRange;
    std::string ranksImagesFolder = "RanksImages/";

  private:
    void OnRankRange(const HttpResponse& response);
    void OnRankPoints(const HttpResponse& response);
    // The cache file as a table; none when there is none, and none (the file moved aside) when it
    // is no INI text.
    std::optional<engine::IniFile> ReadCache();
};
