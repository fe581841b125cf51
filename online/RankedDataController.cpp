/*
 * Turns points into ranks through an ascending list of thresholds: the rank is the number of
 * thresholds at or below the points, and name, icon and progress follow from it. Start requests
 * the list, loads the stored one meanwhile, and then requests the points; replies arrive in
 * OnMessageReceived. A valid reply goes to the cache file or the preferences, while an unusable
 * one is dropped and the last values stay. The rank queries read ranksRange, so it must be filled
 * first: with an empty list any score is rank 0 and also counts as the top.
 */
#include "online/RankedDataController.h"

#include <climits>

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "engine/io/DataFolder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "online/NetworkRankingRecords.h"

namespace {

// The thresholds of a reply: none unless it is a non-empty list of positive whole numbers in
// strictly ascending order (anything else would mix or break the ranks).
std::optional<std::vector<int>> ReceivedThresholds(const std::string& body) {
    auto tree = engine::Json::Parse(body);
    // An unreadable body, a missing member and a member that is no list all end in the same
    // refusal.
    const engine::Json::Tree* list = tree ? engine::Json::Member(*tree, "ranksRange") : nullptr;
    if (!list || !list->is_array()) {
        engine::Debug::LogError("RankedDataController: the rank ranges reply carries no list");
        return std::nullopt;
    }
    std::vector<int> out;
    for (const auto& element : *list) {
        // Anything but a number becomes 0 and so fails the check for positive values below.
        long long value = element.is_number() ? engine::Json::AsInt(&element, 0) : 0;
        // A number written as 250.0 passes as whole, while 250.5 equals no whole number and is
        // refused.
        bool whole =
            element.is_number_integer() || (element.is_number_float() && element.get<double>() == value);
        // One bad element rejects the whole list. Duplicates count as bad too: after 100, a second
        // 100 is not above the last entry. The INT_MAX check must come before the narrowing cast
        // below.
        if (!whole || value <= 0 || value > INT_MAX || (!out.empty() && value <= out.back())) {
            engine::Debug::LogError(
                "RankedDataController: rank ranges not ascending positive whole numbers, ignored");
            return std::nullopt;
        }
        out.push_back(static_cast<int>(value));
    }
    if (out.empty()) {
        engine::Debug::LogError("RankedDataController: empty rank ranges ignored");
        return std::nullopt;
    }
    return out;
}

// Only a readable number counts: a reply without one must not wipe the player's points.
struct ReceivedPoints {
    // Optional, so that a missing value can be told from a real score of 0.
    std::optional<int> playerRankPoints;
};
ENGINE_JSON_RECORD(ReceivedPoints, playerRankPoints)

}  // namespace

// Ranks 1 to 3 are bronze, 4 to 6 silver, 7 to 9 gold and anything from 10 master, in step with
// the order of kRankIcons.
RankedDataController::RankGroup RankedDataController::GroupOf(int rankIndex) {
    if (rankIndex <= 0) return RankGroup::Unranked;
    if (rankIndex < 4) return RankGroup::Bronze;
    if (rankIndex < 7) return RankGroup::Silver;
    if (rankIndex < 10) return RankGroup::Gold;
    return RankGroup::Master;
}

void RankedDataController::Awake() {
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
}

void RankedDataController::Start() {
    // Found before the requests, because UpdateRankPoints reads the platform flag from it.
    globals = engine::FindObjectOfType<Globals>();
    UpdateRankRange();
    ranksRange = GetRankRange();
    UpdateRankPoints();
}

void RankedDataController::UpdateRankRange() {
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest(
            {this, HttpRequestType::GetRankRangeResponse, engine::Json::Write(GameRankedData{})});
}

void RankedDataController::UpdateRankPoints() {
    // Tried again because Awake may have found no holder. If there is still none, the request goes
    // out with an empty user id.
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    PlayerRankedData request;
    request.user_id = userPreferences ? userPreferences->playerData.userId : "";
    request.ios = globals && globals->ios;
    request.playerRankPoints = 0;
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({this, HttpRequestType::GetRankPointsResponse, engine::Json::Write(request)});
}

void RankedDataController::OnMessageReceived(const HttpResponse& response) {
    if (response.requestType == HttpRequestType::GetRankRangeResponse) {
        OnRankRange(response);
    } else if (response.requestType == HttpRequestType::GetRankPointsResponse) {
        OnRankPoints(response);
    }
}

void RankedDataController::OnRankRange(const HttpResponse& response) {
    if (response.IsError()) return;
    auto received = ReceivedThresholds(response.data);
    if (!received) return;
    // Starting from the existing file keeps its other sections when it is saved.
    engine::IniFile cache = ReadCache().value_or(engine::IniFile());
    // The section becomes exactly the received list: stale higher keys would mix two seasons' limits.
    for (const std::string& key : cache.Keys(kSection)) cache.RemoveKey(kSection, key);
    for (size_t i = 0; i < received->size(); ++i) cache.SetInt(kSection, std::to_string(i), (*received)[i]);
    if (cache.SaveToDataFolder(kCacheFileName)) {
        // Read back from the file, so the list in use is the one the next start will load. If the
        // write fails, the received list serves for this session only.
        ranksRange = GetRankRange();
    } else {
        engine::Debug::LogError("RankedDataController: the rank ranges cache could not be written");
        ranksRange = *received;
    }
}

void RankedDataController::OnRankPoints(const HttpResponse& response) {
    if (response.IsError()) return;
    auto received = ReadNetworkRecord<ReceivedPoints>(response.data, "PlayerRankedData").playerRankPoints;
    if (!received) {
        engine::Debug::LogError("RankedDataController: the rank points reply holds no points");
        return;
    }
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    if (!userPreferences) {
        engine::Debug::LogError("RankedDataController: no player record to keep the rank points");
        return;
    }
    // Both ranks must be taken before the stored points are overwritten. With thresholds 100 and
    // 200, going from 90 to 120 points moves rank 0 to 1 and sets RankUp; a change within a rank
    // sets neither flag, and no flag is cleared here.
    int before = GetCurrentRank(PlayerRankedScore());
    int after = GetCurrentRank(*received);
    Globals* g = globals ? globals.get() : engine::FindObjectOfType<Globals>();
    if (g && after > before) g->RankUp = true;
    if (g && after < before) g->RankDown = true;
    userPreferences->playerData.rankedPoints = *received;
    userPreferences->Save(false);
}

std::optional<engine::IniFile> RankedDataController::ReadCache() {
    if (!engine::DataFolder::Exists(kCacheFileName)) return std::nullopt;
    auto text = engine::DataFolder::ReadText(kCacheFileName);
    auto ini = text ? engine::IniFile::TryParse(*text) : std::nullopt;
    // Also reached when the text cannot be read at all. With the file out of the way, the next
    // read falls back to the packaged table.
    if (!ini) engine::DataFolder::MoveAside(kCacheFileName, "is no table of rank ranges");
    return ini;
}

std::vector<int> RankedDataController::GetRankRange() {
    std::optional<engine::IniFile> table = ReadCache();
    // The packaged table steps in only when there is no readable cache file. A readable one
    // without the section gives an empty list.
    if (!table) table = engine::IniFile::FromResource(kPackagedAsset);
    std::vector<int> list;
    for (int i = 0;; ++i) {
        std::string key = std::to_string(i);
        // A gap ends the list: keys 0, 1 and 3 give two thresholds.
        if (!table->HasKey(kSection, key)) break;
        int value = table->GetInt(kSection, key, 0);  // a value that is no whole number reads as 0
        if (value == 0) break;
        list.push_back(value);
    }
    return list;
}

// A threshold belongs to the rank above it: with 100 and 200, 99 points are rank 0, 100 points
// rank 1 and 200 points rank 2, the top.
int RankedDataController::GetCurrentRank(int playerRankPoints) const {
    for (size_t i = 0; i < ranksRange.size(); ++i)
        if (ranksRange[i] > playerRankPoints) return static_cast<int>(i);
    return static_cast<int>(ranksRange.size());
}

int RankedDataController::PlayerRankedScore() const {
    return userPreferences ? userPreferences->playerData.rankedPoints : 0;
}

std::shared_ptr<engine::Sprite> RankedDataController::GetRankIconForRank(bool smallImage,
                                                                         int rankIndex) const {
    // A threshold list longer than ten entries can yield ranks beyond the icon table, so the index
    // is checked before use.
    if (rankIndex < 0 || rankIndex >= kRanksNumber) return nullptr;
    // Gives names such as "RanksImages/rank_gold_3_small".
    return engine::SpriteLibrary::Load(ranksImagesFolder + kRankIcons[rankIndex] +
                                       (smallImage ? "_small" : ""));
}

std::shared_ptr<engine::Sprite> RankedDataController::GetRankIcon(bool smallImage, int rankPoints) const {
    return GetRankIconForRank(smallImage, GetCurrentRank(rankPoints));
}

std::shared_ptr<engine::Sprite> RankedDataController::GetRankIcon(bool smallImage) const {
    return GetRankIcon(smallImage, PlayerRankedScore());
}

std::string RankedDataController::GetRankNameByPoints(int rankPoints) const {
    return GetRankNameByIndex(GetCurrentRank(rankPoints));
}

std::string RankedDataController::GetRankNameByIndex(int index) const {
    auto* language = engine::FindObjectOfType<LanguageController>();
    // The ids run "Rank0" to "Rank10".
    const std::string id = "Rank" + std::to_string(index);
    return language ? language->GetLocalizedString(id) : "";
}

std::string RankedDataController::GetCurrentRankName() const {
    return GetRankNameByPoints(PlayerRankedScore());
}

int RankedDataController::GetPointsToNextRank() const {
    return GetPointsToNextRank(PlayerRankedScore());
}

int RankedDataController::GetPointsToNextRank(int rankPoints) const {
    int rank = GetCurrentRank(rankPoints);
    // At the top rank there is no further threshold to index.
    if (rank >= static_cast<int>(ranksRange.size())) return 0;
    return ranksRange[rank] - rankPoints + 1;
}

float RankedDataController::GetCurrentRankProgress() const {
    return GetRankProgress(PlayerRankedScore());
}

float RankedDataController::GetRankProgress(int rankPoints) const {
    int rank = GetCurrentRank(rankPoints);
    if (rank >= static_cast<int>(ranksRange.size())) return 1;
    // Rank 0 has no threshold below it, so its span is counted from 0 points.
    int span = rank > 0 ? ranksRange[rank] - ranksRange[rank - 1] : ranksRange[0];
    if (span <= 0) return 1;  // a hand-edited list out of order
    // With thresholds 100 and 200, 150 points have 51 to go by GetPointsToNextRank, which gives 49
    // / 100 = 0.49.
    return static_cast<float>(span - GetPointsToNextRank(rankPoints)) / static_cast<float>(span);
}
