/*
 * Grants the local player's reward for a finished online tournament and formats the start time of
 * a coming hill. The player's final position picks a prize from the tournament data, or a money
 * prize from the extra prizes table when the data lists none for that place. Each reward is then
 * granted through the modes services, and the outcome is stored in the globals as one prize
 * record. Granting happens while that record is built, so building it is not a free, repeatable
 * step.
 */
#include "online/SummaryScreenInGameControllerOnlineTournament.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/server/GlobalTimer.h"
#include "core/state/CoreServices.h"
#include "core/state/Globals.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "jump/competition/GameInfo.h"
#include "modes/IRankingGainSource.h"
#include "modes/ModesServices.h"
#include "modes/PrizeDataDTO.h"
#include "modes/SummaryScreenInGameFactory.h"
#include "online/AdditionalPrizesOnlineTournament.h"
#include "online/GameInfoMultiplayerFriends.h"

using engine::Debug;

namespace {
std::string Upper(std::string text) {
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // unsigned cast.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Gives null when the game is empty or of another kind, so callers check before reading
// tournamentData.
const GameInfoMultiplayerOnlineTournament* TournamentModel(const std::shared_ptr<GameInfo>& game) {
    return dynamic_cast<const GameInfoMultiplayerOnlineTournament*>(game.get());
}
}  // namespace

void SummaryScreenInGameControllerOnlineTournament::Register() {
    SummaryScreenInGameFactory::Register(GameType::ONLINE_TOURNAMENT, [](engine::GameObject* o) -> SummaryScreenInGameController* {
        return o->AddComponent<SummaryScreenInGameControllerOnlineTournament>();
    });
}

void SummaryScreenInGameControllerOnlineTournament::SetGameModeText() { SetTranslatedText(gameModeText, ""); }

std::optional<ItemType> SummaryScreenInGameControllerOnlineTournament::ItemTypeNamed(const std::string& name) {
    const std::string upper = Upper(name);
    // Only the input is uppercased, so an item type is found only if ItemTypeName spells it in
    // capitals.
    for (ItemType type : kItemTypes)
        if (ItemTypeName(type) == upper) return type;
    return std::nullopt;
}

// The first entry for the place wins and is returned unchanged, without the negotiation bonus that
// the fallback prize gets.
NetworkOnlineTournamentPrize SummaryScreenInGameControllerOnlineTournament::GetPrizesForPlace(
    const NetworkOnlineTournament& tournament, int pos) {
    for (const auto& prize : tournament.client_data.tournament_prizes)
        if (prize.Place == pos) return prize;
    return CreatePrizeForOutOfPodiumPlayer(pos);
}

NetworkOnlineTournamentPrize SummaryScreenInGameControllerOnlineTournament::CreatePrizeForOutOfPodiumPlayer(int place) {
    NetworkOnlineTournamentPrize prize;
    prize.Place = place;
    AdditionalPrizesOnlineTournament extra;
    std::optional<AdditionalPrizeDTO> row = extra.GetPrize(place);
    if (!row) {
        // No row for the place: no reward at all.
        Debug::LogWarning("online tournament: no extra prize for place " + std::to_string(place));
        return prize;
    }
    int level = 0;
    if (UserPreferences* holder = UserPreferences::FindHolder()) level = holder->playerData.jumperData.negotiationsLevel;
    auto& ratio = CoreServices::Get().statisticRatio;
    // With no save holder or no ratio function the share is 0 and the base money stands. For
    // example, money 50, level 5 and ratio 0.01 give a share of 2.5, which rounds to 2, so 52 is
    // paid.
    float share = static_cast<float>(row->money) * static_cast<float>(level) * (ratio ? ratio("Negotiation") : 0.0f);
    // Halves go to the even neighbour (the default rounding mode).
    int money = row->money + static_cast<int>(std::nearbyint(share));
    prize.Rewards.push_back({ItemTypeName(ItemType::MONEY), money, 0});
    return prize;
}

// Experience comes from the extra prizes table for listed places too; a place without a row earns
// none.
void SummaryScreenInGameControllerOnlineTournament::AddExpForOnlineTournament(int place) {
    AdditionalPrizesOnlineTournament extra;
    std::optional<AdditionalPrizeDTO> row = extra.GetPrize(place);
    if (!row) return;
    if (auto exp = Globals::instance()->playerExpInfo) exp->AddClearExp(row->exp);
}

void SummaryScreenInGameControllerOnlineTournament::CreatePrizeDataDTO(const std::vector<PlayerScoreRef>& podiumPlayers) {
    if (!gameInfo) return;
    PlayerScoreRef human = gameInfo->getHumanData();
    // Without a human player the position is 0, and the lookups still run with it.
    const int pos = human ? human->position : 0;
    NetworkOnlineTournament none;
    const GameInfoMultiplayerOnlineTournament* model = TournamentModel(gameInfo);
    NetworkOnlineTournamentPrize prize = GetPrizesForPlace(model ? model->tournamentData : none, pos);

    std::vector<PrizeTypeItem> items;
    std::vector<PrizeTypeLootBox> chests;
    for (const NetworkOnlineTournamentReward& reward : prize.Rewards) {
        if (Upper(reward.Type) == "CHEST") {
            // For a chest, Value is the LootBoxType number, so it is checked before the cast.
            if (reward.Value < 1 || reward.Value > 3) {
                Debug::LogError("online tournament: no chest of type " + std::to_string(reward.Value) + ", skipped");
                continue;
            }
            auto type = static_cast<LootBoxType>(reward.Value);
            chests.push_back({type, ModesServices::Current().AddLootBoxToInventory(type)});
            continue;
        }
        std::optional<ItemType> type = ItemTypeNamed(reward.Type);
        if (!type) {
            Debug::LogError("online tournament: a reward of unknown type \"" + reward.Type + "\", skipped");
            continue;
        }
        std::optional<int> skinId;
        // An empty result means nothing was granted and the reward is left out. A false result
        // still enters the record, together with the alternative price.
        std::optional<bool> granted =
            ModesServices::Current().AddPrizeToPlayer(*type, reward.Value, reward.AlternativePrice, skinId);
        if (!granted) {
            Debug::LogWarning("online tournament: a reward of type " + reward.Type + " cannot be granted");
            continue;
        }
        // A skin id set by the grant replaces the raw reward value in the record.
        items.push_back({*type, skinId.value_or(reward.Value), *granted, reward.AlternativePrice});
    }
    AddExpForOnlineTournament(pos);

    auto record = std::make_shared<PrizeDataDTO>(podiumPlayers, human ? human->EntityName() : "",
                                                 LastHillBackground(), items, chests);
    // Game infos without this interface leave the record's ranking points at their default.
    if (auto* source = dynamic_cast<IRankingGainSource*>(gameInfo.get()))
        record->gainedRankingPoints = source->GetUserGainedRanking();
    if (globals) globals->prizeDataDTO = record;
}

std::string SummaryScreenInGameControllerOnlineTournament::GetDateNextHill(int indexHillIdInGameInfo) {
    const GameInfoMultiplayerOnlineTournament* model = TournamentModel(gameInfo);
    if (!model || indexHillIdInGameInfo < 0) return "";
    const auto& times = model->tournamentData.series_times;
    // Each hill takes two consecutive entries, one per series, so hill index 2 starts at entry 4.
    // The negative check above must come before this unsigned cast.
    const size_t series = 2 * static_cast<size_t>(indexHillIdInGameInfo);
    if (series >= times.size()) return "";
    GlobalTimer* timer = GlobalTimer::instance();
    // Without a timer the server time is parsed as it stands, with no shift to local time.
    std::optional<LocalDateTime> local = timer ? timer->ConvertServerTimeToLocalTime(times[series].startTime)
                                               : DeviceClock::Parse(times[series].startTime);
    if (!local) return "";
    // Flooring to the day leaves the time since midnight: 7 March 18:05:40 becomes "18:05" above
    // "07.03", with the seconds cut off.
    auto day = std::chrono::floor<std::chrono::days>(*local);
    std::chrono::year_month_day date{day};
    std::chrono::hh_mm_ss clock{std::chrono::duration_cast<std::chrono::minutes>(*local - day)};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d\n%02u.%02u", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()));
    return text;
}
