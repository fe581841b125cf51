/*
 * Runs a team competition as plain data. The constructor copies the hill's figures and builds the
 * player's team, and GenerateBotData appends the bot teams. Each jump then goes through
 * setHumanScore, which stores the result, moves the bots with the same member index and recounts
 * sums and places. PrepareNextJump advances that shared index and, after the last member, the
 * series. Rows and teams are shared pointers, so a place written while sorting a list is seen by
 * everyone who holds the row. IsFinished has to be asked before PrepareNextJump wraps the index.
 */
#include "team/TeamGameInfo.h"

#include <algorithm>
#include <climits>

#include "character/SkeletonAttachmentController.h"
#include "character/SkinsManager.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "team/TeamExp.h"
#include "team/TeamModeBotData.h"

namespace {

CompetitionServices& services() { return CompetitionServices::Current(); }

// A bot team's member: a random normal set, the asset's name, zone and note range.
std::shared_ptr<TeamBotScore> GenerateTeamMemberAI(const GenerateBotData& generator, int teamId, int playerId, const TeamBot& bot) {
    // Without a skins service or a set, the avatar uses helmet 1 and the row gets no skin.
    const SetSkin* set = SkinsManager::instance() ? SkinsManager::instance()->GetRandomSetSkin(false) : nullptr;
    // The index is clamped because the list may be shorter than the asset expects. With no names
    // at all, player -7 becomes "Jumper 7". Zone and judges are picked the same way, with a
    // default record for an empty list.
    std::string name = generator.names.empty() ? "Jumper " + std::to_string(-playerId)
                                               : generator.names[static_cast<size_t>(std::clamp<int>(bot.nameId, 0, static_cast<int>(generator.names.size()) - 1))];
    std::string avatar = "shop_helmet_" + std::to_string(set ? set->helmetSkin.id : 1) + "_male";
    ZoneInfo zone = generator.zones.empty() ? ZoneInfo{}
                                            : generator.zones[static_cast<size_t>(std::clamp<int>(bot.zone, 0, static_cast<int>(generator.zones.size()) - 1))];
    JudgesInfo judges = generator.judges.empty()
                            ? JudgesInfo{}
                            : generator.judges[static_cast<size_t>(std::clamp<int>(bot.judges, 0, static_cast<int>(generator.judges.size()) - 1))];
    auto row = std::make_shared<TeamBotScore>(playerId, teamId, name, avatar, zone, judges);
    if (set) row->SetSkin(*set);
    // Until the bot jumps, both distances lie below any real length, so at equal points its row
    // sorts under one that has jumped.
    row->dist1 = row->dist2 = -1;
    return row;
}

float SeriesDistance(const PlayerScore& row, RoundType round) { return round == RoundType::SERIES1 ? row.dist1 : row.dist2; }

}  // namespace

TeamGameInfo::TeamGameInfo(std::vector<std::string> hillsId_) : hillsId(std::move(hillsId_)) {
    // With no hill the game has no local team either, so methods must test localPlayerTeam before
    // they use it.
    if (hillsId.empty()) {
        engine::Debug::LogError("TeamGameInfo: no hill given");
        return;
    }
    hillId = hillsId[static_cast<size_t>(currentHill)];
    hillSectionTag = "skocznia_" + hillId;
    if (auto hill = services().GetHill(hillId)) {
        hillKnown_ = true;
        hillPrefab = hill->prefab;
        hillSize = hill->hillSize;
        kPoint = hill->constructionPoint;
        hillName = hill->name;
        lineScale = hill->lineScale;
    } else {
        engine::Debug::LogError("TeamGameInfo: hill " + hillId + " is not in the catalogue");
    }
    // An unknown hill still gets its team; Create is what turns such a game away.
    AddLocalTeam();
}

std::shared_ptr<TeamGameInfo> TeamGameInfo::Create(const std::string& hill) {
    auto game = std::make_shared<TeamGameInfo>(std::vector<std::string>{hill});
    return game->hillKnown() ? game : nullptr;
}

void TeamGameInfo::AddLocalTeam() {
    UserPreferences* holder = UserPreferences::FindHolder();
    CompetitionTeamData team;
    int gender = 0;
    if (holder) {
        // This is a copy, so normalizing the members below leaves the saved record's member list
        // as it is.
        team = holder->playerData.teamData;
        gender = holder->playerData.playerGender;
    } else {
        engine::Debug::LogError("TeamGameInfo: no player record; a default team jumps");
        team.InitializeDefaultTeamData();
    }
    team.NormalizeMembers();
    TeamFlag flag = team.teamFlag ? team.teamFlag->type : TeamFlag::USA;
    // The player's team has id 0, while the teams read from the asset count from 1.
    localPlayerTeam = std::make_shared<Team>(0, flag, team.teamName);
    bool female = gender == static_cast<int>(GENDER::FEMALE);
    for (const CompetitionTeamMemberData& member : team.teamMembers) {
        const JumperData& jumper = member.teamMemberJumperData;
        auto row = std::make_shared<TeamPlayerScore>(0, flag, member.teamMemberName,
                                                     "shop_helmet_" + std::to_string(jumper.head) + (female ? "_female" : "_male"), 0, 0, 0,
                                                     0, jumper.foot, jumper.head, jumper.torso, female ? GENDER::FEMALE : GENDER::MALE);
        row->unique_id = 1;
        localPlayerTeam->AddPlayer(row);
        playersData.push_back(row);
    }
    teamsData = {localPlayerTeam};
}

void TeamGameInfo::GenerateBotData() {
    TeamModeBotData* data = TeamModeBotData::instance();
    if (!data) return;
    data->EnsureLoaded();
    GenerateBotData(data->TeamModeBotsTeams());
}

void TeamGameInfo::GenerateBotData(const std::vector<TeamModeBotTeam>& botTeams) {
    // The leading :: is needed because the method of the same name hides the class here.
    botDataGenerator = std::make_shared<::GenerateBotData>(hillId, hillSectionTag, false);
    // Bot ids run downwards across all teams: with four bots each, the first team gets -1 to -4
    // and the second -5 to -8. Teams are appended, so a second call would enter them twice.
    int id = -1;
    for (const TeamModeBotTeam& botTeam : botTeams) {
        auto team = std::make_shared<Team>(botTeam.TeamId(), botTeam.Flag(), botTeam.Name());
        for (const TeamBot& bot : botTeam.Bots()) {
            auto row = GenerateTeamMemberAI(*botDataGenerator, team->ID(), id--, bot);
            team->AddPlayer(row);
            playersData.push_back(row);
        }
        teamsData.push_back(team);
    }
}

bool TeamGameInfo::IsLastJumpInSeries() const {
    return localPlayerTeam && currentTeamPlayerID + 1 == static_cast<int>(localPlayerTeam->Players().size());
}

TeamRef TeamGameInfo::FirstPlaceTeam() const {
    for (const TeamRef& team : teamsData)
        if (team->Position() == 1) return team;
    return nullptr;
}

PlayerScoreRef TeamGameInfo::GetCurrentHumanPlayer() const {
    return localPlayerTeam ? localPlayerTeam->GetPlayer(currentTeamPlayerID) : nullptr;
}

JumperData TeamGameInfo::GetCurrentHumanPlayerJumperData() const {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return {};
    const auto& members = holder->playerData.teamData.teamMembers;
    // The index follows the normalized team, while this list is the saved one and may differ in
    // length; an index outside it gives a default jumper.
    if (currentTeamPlayerID < 0 || static_cast<size_t>(currentTeamPlayerID) >= members.size()) return {};
    return members[static_cast<size_t>(currentTeamPlayerID)].teamMemberJumperData;
}

void TeamGameInfo::SetSkin() {
    auto* jumper = engine::FindObjectOfType<SkeletonAttachmentController>();
    if (jumper) jumper->SetJumperSkin(GetCurrentHumanPlayerJumperData());
}

// The row is written before GenerateBotsMoves, whose recount needs the new points. The score
// replaces the old one and is not added to it, so the second series must pass both jumps together.
bool TeamGameInfo::setHumanScore(float playerJumpLength, float playerScore) {
    if (PlayerScoreRef row = GetCurrentHumanPlayer()) {
        if (roundType == RoundType::SERIES1)
            row->dist1 = playerJumpLength;
        else
            row->dist2 = playerJumpLength;
        row->score = playerScore;
    }
    SaveUserRecord(playerJumpLength);
    // The callback runs after the record is stored, so it receives the new best when this jump has
    // set one.
    if (onRecordChanged) onRecordChanged(services().getBestScore(hillId));
    GenerateBotsMoves();
    return IsLastJumpInSeries();
}

void TeamGameInfo::GenerateBotsMoves() {
    if (botDataGenerator) {
        // Called once per turn, before any bot jumps, so the whole turn works from the same
        // update.
        botDataGenerator->UpdateLastZone();
        for (const TeamRef& team : teamsData) {
            if (team == localPlayerTeam) continue;
            auto bot = std::dynamic_pointer_cast<BotScore>(team->GetPlayer(currentTeamPlayerID));
            if (bot) botDataGenerator->getNextScoreForBotTournament(*bot, roundType);
        }
    }
    // The recount also runs without a generator, so the player's own sum stays current when no
    // bots were loaded.
    RecalculateTeamsScore();
}

void TeamGameInfo::RecalculateTeamsScore() {
    for (const TeamRef& team : teamsData) {
        double sum = 0;
        for (const PlayerScoreRef& row : team->Players()) sum += row->score;
        team->Score(static_cast<float>(sum));
    }
    // The sort is stable, so teams with equal sums keep their earlier order and do not swap
    // between recounts.
    std::stable_sort(teamsData.begin(), teamsData.end(), [](const TeamRef& a, const TeamRef& b) { return a->Score() > b->Score(); });
    for (size_t i = 0; i < teamsData.size(); ++i) {
        teamsData[i]->Position(static_cast<int>(i) + 1);
        // Equal sums share the upper place and the next team skips ahead: 300, 280, 280, 250 give
        // places 1, 2, 2, 4. Going from the top down carries a shared place through longer ties.
        if (i > 0 && teamsData[i]->Score() == teamsData[i - 1]->Score()) teamsData[i]->Position(teamsData[i - 1]->Position());
    }
}

std::vector<TeamScore> TeamGameInfo::GetTeamsScores() {
    RecalculateTeamsScore();
    std::vector<TeamScore> rows;
    for (const TeamRef& team : teamsData) {
        TeamScore row;
        row.unique_id = team->ID();
        row.teamName = team->Name();
        row.score = team->Score();
        row.position = team->Position();
        row.flag = team->Flag();
        rows.push_back(row);
    }
    return rows;
}

std::vector<PlayerScoreRef> TeamGameInfo::GetPlayersScores() const {
    // During the first series only the members who have had their turn are listed: at index 1 that
    // is members 0 and 1 of each team. From the last jump of that series on, indices 0 to 3 are
    // taken, and GetPlayer's null results are skipped.
    int k = IsLastJumpInSeries() || roundType != RoundType::SERIES1 ? 3 : currentTeamPlayerID;
    std::vector<PlayerScoreRef> list;
    for (int m = 0; m <= k; ++m)
        for (const TeamRef& team : teamsData)
            if (PlayerScoreRef row = team->GetPlayer(m)) list.push_back(row);
    return SortPlayersScores(std::move(list));
}

std::vector<PlayerScoreRef> TeamGameInfo::SortPlayersScores(std::vector<PlayerScoreRef> list) const {
    RoundType round = roundType;
    std::stable_sort(list.begin(), list.end(), [round](const PlayerScoreRef& a, const PlayerScoreRef& b) {
        // Points decide first, and the distance of the current series only breaks ties.
        if (a->score != b->score) return a->score > b->score;
        return SeriesDistance(*a, round) > SeriesDistance(*b, round);
    });
    for (size_t i = 0; i < list.size(); ++i) list[i]->position = static_cast<int>(i) + 1;
    for (size_t i = 1; i < list.size(); ++i) {
        const PlayerScore& upper = *list[i - 1];
        const PlayerScore& lower = *list[i];
        bool same = SeriesDistance(upper, round) == SeriesDistance(lower, round) && upper.score == lower.score;
        // A place is shared when both points and distance match. Two rows with zero points share
        // it whatever their distances.
        if (same || (upper.score == 0 && lower.score == 0)) list[i]->position = upper.position;
    }
    return list;
}

// The answer depends on roundType, so the limit for the cut has to be read before PrepareNextJump
// switches to the second series.
int TeamGameInfo::getMaxWiningPosition() const { return roundType == RoundType::SERIES1 ? 8 : 75; }

void TeamGameInfo::RemoveLoserTeams(int winningTeams) {
    std::stable_sort(teamsData.begin(), teamsData.end(), [](const TeamRef& a, const TeamRef& b) { return a->Score() > b->Score(); });
    std::vector<TeamRef> kept;
    for (const TeamRef& team : teamsData) {
        // The cut goes by place and not by count: with a limit of 8 and two teams sharing place 8,
        // nine stay. Places are not recounted here, so they must be current. If the player's team
        // is cut, localPlayerTeam still holds it.
        if (team->Position() <= winningTeams) {
            kept.push_back(team);
            continue;
        }
        for (const PlayerScoreRef& row : team->Players())
            playersData.erase(std::remove(playersData.begin(), playersData.end(), row), playersData.end());
    }
    teamsData = std::move(kept);
}

int TeamGameInfo::PredictPosition(float /*jumpLength*/, float score) const {
    if (!localPlayerTeam) return 1;
    PlayerScoreRef current = GetCurrentHumanPlayer();
    // The member's old points are swapped for the new total: a team at 300 whose jumper had 100
    // and would reach 220 is expected at 420. Only teams strictly above that push the place down,
    // which matches the shared places of the recount.
    float expected = localPlayerTeam->Score() - (current ? current->score : 0) + score;
    int place = 1;
    for (const TeamRef& team : teamsData)
        if (team != localPlayerTeam && team->Score() > expected) ++place;
    return place;
}

void TeamGameInfo::PrepareNextJump() {
    ++currentTeamPlayerID;
    if (localPlayerTeam && currentTeamPlayerID >= static_cast<int>(localPlayerTeam->Players().size())) {
        // The wrap makes IsLastJumpInSeries false again. After the second series the round stays
        // SERIES2.
        currentTeamPlayerID = 0;
        if (roundType == RoundType::SERIES1) roundType = RoundType::SERIES2;
    }
}

bool TeamGameInfo::IsLastHumanJumpAccepted() const { return jumperController && !jumperController->LastLandingWasFall(); }

void TeamGameInfo::SaveUserRecord(float playerJumpLength) {
    if (!jumperController) jumperController = services().FindJumper();
    // The checks run left to right, so a fall never reaches setNewLocalRecord, and the save
    // happens only when a record was set.
    if (jumperController && !jumperController->LastLandingWasFall() && services().setNewLocalRecord(hillId, playerJumpLength))
        if (UserPreferences* holder = UserPreferences::FindHolder()) holder->Save(false);
}

bool TeamGameInfo::IsFinished() const { return localPlayerTeam && roundType == RoundType::SERIES2 && IsLastJumpInSeries(); }

void TeamGameInfo::AddExpAndMoney() {
    if (awarded_) return;
    // The flag is set before any work, so a repeated call cannot grant the award twice.
    awarded_ = true;
    RecalculateTeamsScore();
    // A team cut earlier is no longer in teamsData, so the recount leaves it the place it had at
    // the cut.
    int place = localPlayerTeam ? localPlayerTeam->Position() : INT_MAX;
    Globals* globals = Globals::instance();
    if (globals && globals->teamExpInfo) globals->teamExpInfo->AddExp(place, false);
    if (UserPreferences* holder = UserPreferences::FindHolder()) {
        holder->playerData.unlockedLevels.SetBestRankingPosition(hillId, place);
        holder->Save(false);
    }
}

void TeamGameInfo::ResetGame() {
    // The new game copies hillsId before the global pointer is replaced. That pointer may be the
    // last owner of this object, so nothing may touch members afterwards. Bots, jumper and record
    // callback are not carried over.
    if (Globals* globals = Globals::instance()) globals->teamGameInfo = std::make_shared<TeamGameInfo>(hillsId);
}
