/*
 * Keeps one competition's state from the first round to the final standings, sharing row pointers
 * between the field, the cut list and the callers. Sorting writes places into the rows, so cuts,
 * predictions, points and awards read what the latest sort left there. In single player the bots'
 * lengths depend on the last human jump entered, so that jump comes first. Humans carry ids from 0
 * up and bots negative ones, which is how rows are matched between hills and with saved tournament
 * standings.
 */
#include "jump/competition/GameInfo.h"

#include <algorithm>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"
#include "jump/competition/BotScore.h"
#include "jump/competition/CalculateKPoints.h"

using engine::Debug;

namespace {
bool IsOfflineCompetition(GameType type) { return type == GameType::SINGLEPLAYER || type == GameType::TOURNAMENT; }
}  // namespace

// The mode decides the first round and the starting hill, the hill list must be in place before
// loadHillData, and the names before addHumanPlayers. A tournament resumes at its saved hill
// index.
GameInfo::GameInfo(GameType gameType_, std::vector<std::string> hillsId_, std::vector<std::string> humanPlayerNames_,
                   bool isBossGame_, int tournamentID) {
    tourID = tournamentID;
    gameType = gameType_;
    roundType = FirstRound();
    hillsId = std::move(hillsId_);
    isBossGame = isBossGame_;
    currentHill = gameType == GameType::TOURNAMENT ? services().TournamentCurrentHill(tourID) : 0;
    loadHillData();
    humanPlayerNames = std::move(humanPlayerNames_);
    addHumanPlayers();
}

RoundType GameInfo::FirstRound() const {
    if (IsOfflineCompetition(gameType)) return RoundType::ELIMINATIONS;
    if (gameType == GameType::HOTSEAT) return RoundType::SERIES1;
    return roundType;
}

// An index outside the list leaves the previous hill's data untouched. An id the catalogue lacks
// has already replaced hillId and the section tag, while the sizes, name and template stay as they
// were.
void GameInfo::loadHillData() {
    if (currentHill < 0 || currentHill >= getMaxMaps()) {
        Debug::LogError("Competition has no hill number " + std::to_string(currentHill + 1));
        return;
    }
    hillId = hillsId[currentHill];
    hillSectionTag = "skocznia_" + hillId;
    auto hill = services().GetHill(hillId);
    if (!hill) {
        Debug::LogError("Hill " + hillId + " is not in the catalogue");
        return;
    }
    hillTemplate = hill->prefab;
    hillSize = hill->hillSize;
    kPoint = hill->constructionPoint;
    hillName = hill->name;
    lineScale = hill->lineScale;
}

// Appends to playersData, so resetGame empties the field first. Row 0 wears the player's own
// skins; later humans take one set for all three parts: k = 1 with a male player gives
// maleSkins[1] = 19 and the look "shop_helmet_19_male".
void GameInfo::addHumanPlayers() {
    humanPlayersOrder.clear();
    CompetitionPlayer player = services().Player();
    bool female = player.gender == static_cast<int>(GENDER::FEMALE);
    GENDER gender = female ? GENDER::FEMALE : GENDER::MALE;
    for (size_t k = 0; k < humanPlayerNames.size(); ++k) {
        int helmet = player.head, suit = player.torso, skis = player.foot;
        if (k > 0) {
            int set = female ? femaleSkins[k % femaleSkins.size()] : maleSkins[k % maleSkins.size()];
            helmet = suit = skis = set;
        }
        std::string avatar = "shop_helmet_" + std::to_string(helmet) + (female ? "_female" : "_male");
        auto row = std::make_shared<PlayerScore>(humanPlayerNames[k], avatar, 0, 0, 0, 0, skis, helmet, suit, gender);
        row->unique_id = static_cast<int>(k);
        playersData.push_back(row);
        humanPlayersOrder.push_back(static_cast<int>(k));
    }
    turnHumanId = 0;
    countHumansPlayers = static_cast<int>(humanPlayerNames.size());
}

void GameInfo::resetGame() {
    currentHill = gameType == GameType::TOURNAMENT ? services().TournamentCurrentHill(tourID) : 0;
    loadHillData();
    roundType = FirstRound();
    playersData.clear();
    globalScore.clear();
    unqualified.clear();
    botsJumpedRound_ = RoundType::SHOW_GLOBAL_DATA;
    addHumanPlayers();
}

// turnHumanId is a position in the jumping order, not a player id: with order 1, 0, 2 and turn 0,
// the row with id 1 is returned. Null when the turn is out of range or that human is no longer in
// the field.
PlayerScoreRef GameInfo::getHumanData() const {
    if (turnHumanId < 0 || turnHumanId >= static_cast<int>(humanPlayersOrder.size())) return nullptr;
    int id = humanPlayersOrder[turnHumanId];
    for (const auto& row : playersData)
        if (!IsBot(*row) && row->unique_id == id) return row;
    return nullptr;
}

void GameInfo::shuffleHumanPlayerOrder(bool global) {
    if (gameType != GameType::HOTSEAT) return;
    const auto& rows = global ? globalScore : playersData;
    // An empty list would leave nobody to jump; the order stays as it was.
    if (rows.empty()) return;
    humanPlayersOrder.clear();
    // The rows must already be sorted best first; walking them backwards lets the last-placed
    // human jump first. Ids 2, 0, 1 from the top give the order 1, 0, 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) humanPlayersOrder.push_back((*it)->unique_id);
}

void GameInfo::setSkin() {
    if (gameType != GameType::HOTSEAT) {
        services().SetCurrentPlayerSkin();
        return;
    }
    if (turnHumanId < 0 || turnHumanId >= static_cast<int>(humanPlayersOrder.size())) return;
    int id = humanPlayersOrder[turnHumanId];
    if (id == 0) {
        services().SetCurrentPlayerSkin();
        return;
    }
    bool female = services().Player().gender == static_cast<int>(GENDER::FEMALE);
    int set = female ? femaleSkins[id % femaleSkins.size()] : maleSkins[id % maleSkins.size()];
    services().SetSkinSet(set);
}

bool GameInfo::setHumanScore(float playerJumpLength, float playerScore) {
    Debug::Log("Last Jump Distance: " + engine::Culture::FloatToString(playerJumpLength));
    if (auto row = getHumanData()) {
        if (roundType == RoundType::ELIMINATIONS || roundType == RoundType::SERIES1) {
            row->dist1 = playerJumpLength;
            row->score = playerScore;
        } else if (roundType == RoundType::SERIES2) {
            row->dist2 = playerJumpLength;
            // Replaces the score, while bots add their second jump in StoreJump, so the value
            // passed in has to include the first series for the two to compare.
            row->score = playerScore;
        }
    } else {
        Debug::LogWarning("No human row for the jump being entered");
    }
    SaveUserRecord(playerJumpLength);
    services().OnHillRecordChanged(services().getBestScore(hillId));
    lastPlayerJumpLength = playerJumpLength;
    lastPlayerScore = playerScore;
    if (++turnHumanId >= countHumansPlayers) {
        turnHumanId = 0;
        return true;
    }
    return false;
}

void GameInfo::SaveUserRecord(float playerJumpLength) {
    if (!jumperController) {
        Debug::Log("In Set Human Score Jumper Controller null");
        jumperController = services().FindJumper();
    }
    // setNewLocalRecord stores the length as it tests it, so the fall check has to come first. The
    // player is saved only for a new record.
    if (jumperController && !jumperController->LastLandingWasFall() &&
        services().setNewLocalRecord(hillId, playerJumpLength))
        services().SavePlayer();
}

bool GameInfo::IsLastHumanJumpAccepted() const { return jumperController && !jumperController->LastLandingWasFall(); }

void GameInfo::setJumperController(std::shared_ptr<CompetitionJumper> jumper) { jumperController = std::move(jumper); }

// After the second series the last hill ends the game; an earlier one returns to the first round,
// raises nextMapFlag and books the hill's points before nextMap clears the scores. The last hill's
// points are not booked here.
RoundType GameInfo::setNextRound() {
    switch (roundType) {
        case RoundType::ELIMINATIONS: roundType = RoundType::SERIES1; break;
        case RoundType::SERIES1: roundType = RoundType::SERIES2; break;
        case RoundType::SERIES2:
            if (currentHill + 1 >= getMaxMaps()) {
                roundType = RoundType::END_GAME;
            } else {
                roundType = FirstRound();
                nextMapFlag = true;
                calculateGlobalScore(true);
            }
            break;
        default: break;
    }
    return roundType;
}

bool GameInfo::getNextMapFlag() {
    bool flag = nextMapFlag;
    nextMapFlag = false;
    return flag;
}

// Call it after the hill's points are booked, as lengths and scores are wiped. The bots' round
// mark is reset so a round jumped on the old hill cannot hold them back on the new one.
void GameInfo::nextMap() {
    for (auto& row : playersData) row->dist1 = row->dist2 = row->score = 0;
    ++currentHill;
    botsJumpedRound_ = RoundType::SHOW_GLOBAL_DATA;
    loadHillData();
}

// Replaces the bots, keeps the humans and relies on the hill data already loaded. In single
// player, building the generator can also move the player's stored difficulty step, so an extra
// call is not neutral.
void GameInfo::generateBotData() {
    if (!IsOfflineCompetition(gameType)) return;
    std::erase_if(playersData, [](const PlayerScoreRef& row) { return row->unique_id < 0; });
    botDataGenerator =
        std::make_shared<GenerateBotData>(hillId, hillSectionTag, gameType == GameType::SINGLEPLAYER);
    for (auto& bot : botDataGenerator->generateNewBotsData()) playersData.push_back(bot);
    botsJumpedRound_ = RoundType::SHOW_GLOBAL_DATA;
}

void GameInfo::generateJumpForBots() {
    Debug::Log("Generate jump for bots, round " + ToString(roundType));
    if (!IsOfflineCompetition(gameType) || !botDataGenerator) return;
    // A retried human jump resets the scene again; the bots keep the jump they made in this round.
    if (botsJumpedRound_ == roundType) {
        Debug::Log("The bots have already jumped in this round");
        return;
    }
    for (auto& row : playersData) {
        auto* bot = dynamic_cast<BotScore*>(row.get());
        if (!bot) continue;
        if (gameType == GameType::TOURNAMENT)
            botDataGenerator->getNextScoreForBotTournament(*bot, roundType);
        else
            botDataGenerator->getNextScoreForBot(*bot, lastPlayerJumpLength, roundType);
    }
    botsJumpedRound_ = roundType;
}

// Limited to these rounds because in the second series the score also holds the first series'
// points, which wiping would lose.
void GameInfo::clearHumanPlayerData() {
    if (!IsOfflineCompetition(gameType)) return;
    if (roundType != RoundType::ELIMINATIONS && roundType != RoundType::SERIES1) return;
    for (auto& row : playersData)
        if (!IsBot(*row)) row->dist1 = row->score = 0;
}

bool GameInfo::SharesPlace(const PlayerScore& a, const PlayerScore& b) const {
    switch (roundType) {
        case RoundType::ELIMINATIONS:
        case RoundType::SERIES1: return a.score == b.score && a.dist1 == b.dist1;
        case RoundType::SERIES2: return a.score == b.score && a.dist2 == b.dist2;
        case RoundType::END_GAME: return a.score == b.score;
        default: return false;
    }
}

// The returned list is new but its rows are shared, so places are written into the caller's rows.
// Tied rows share a place and the next one skips: scores 250, 240, 240, 230, with equal lengths in
// the middle pair, give places 1, 2, 2, 4.
std::vector<PlayerScoreRef> GameInfo::sortPlayersByScore(const std::vector<PlayerScoreRef>& players) const {
    std::vector<PlayerScoreRef> sorted = players;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PlayerScoreRef& a, const PlayerScoreRef& b) { return a->score > b->score; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i]->position = static_cast<int>(i) + 1;
        if (i > 0 && SharesPlace(*sorted[i], *sorted[i - 1])) sorted[i]->position = sorted[i - 1]->position;
    }
    return sorted;
}

std::vector<PlayerScoreRef>& GameInfo::getScore() {
    playersData = sortPlayersByScore(playersData);
    return playersData;
}

int GameInfo::getMaxWiningPosition() const {
    switch (roundType) {
        case RoundType::ELIMINATIONS: return 50;
        case RoundType::SERIES1: return 30;
        case RoundType::SERIES2:
        case RoundType::END_GAME: return 75;
        default: return 0;
    }
}

// Compares stored places, so getScore has to run first. A tie on the limit survives whole: with a
// cut of 50, two rows sharing place 50 both stay. Cut rows are kept because calculateGlobalScore
// brings them back in a tournament.
void GameInfo::deletePlayersFromList() {
    int cut = getMaxWiningPosition();
    std::vector<PlayerScoreRef> kept;
    for (auto& row : playersData) (row->position > cut ? unqualified : kept).push_back(row);
    playersData = std::move(kept);
}

int GameInfo::predictHumanPosition(float playerJumpLength, float playerScore) {
    auto human = getHumanData();
    if (!human) {
        Debug::LogWarning("No human row to predict a place for");
        return 0;
    }
    std::vector<PlayerScoreRef> candidates;
    for (const auto& row : playersData)
        if (row->position >= human->position) candidates.push_back(row);
    return PlaceWithTrialJump(candidates, playerJumpLength, playerScore);
}

int GameInfo::PlaceWithTrialJump(const std::vector<PlayerScoreRef>& candidates, float playerJumpLength,
                                 float playerScore) {
    auto human = getHumanData();
    if (!human) return 0;
    std::vector<int> positions;
    // The trial sort overwrites places in the shared rows, so they are saved here and put back
    // below. With rivals on 110 and 90, a trial score of 105 gives place 2, counted among the
    // candidates only; 0 means the human is not one of them.
    for (const auto& row : candidates) positions.push_back(row->position);
    PlayerScore saved = *human;
    if (roundType == RoundType::ELIMINATIONS || roundType == RoundType::SERIES1) {
        human->dist1 = playerJumpLength;
        human->score = playerScore;
    } else if (roundType == RoundType::SERIES2) {
        human->dist2 = playerJumpLength;
        human->score = playerScore;
    }
    int predicted = 0;
    for (const auto& row : sortPlayersByScore(candidates))
        if (row == human) predicted = row->position;
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i]->position = positions[i];
    human->score = saved.score;
    human->dist1 = saved.dist1;
    human->dist2 = saved.dist2;
    human->position = saved.position;
    return predicted;
}

// Works back from the best rival score to a length: a best of 250 against an own 120 leaves 250 -
// 120 - 52.5 = 77.5 points to earn by distance. Other humans count wherever they stand, bots only
// when placed at or below the human.
float GameInfo::predictFirstPlace() const {
    auto human = getHumanData();
    if (!human) return 0;
    float own = human->score;
    float best = std::numeric_limits<float>::lowest();
    bool any = false;
    for (const auto& row : playersData) {
        bool counts = IsBot(*row) ? row->position >= human->position : row != human;
        if (counts) {
            best = std::max(best, row->score);
            any = true;
        }
    }
    if (!any) return 0;
    if (CalculateKPoints::getPointsPerMeter(hillSize, kPoint) == 0) {
        Debug::LogWarning("Hill " + hillId + " has no points per metre: no first-place distance");
        return 0;
    }
    // The judges' notes can bring at most 52.5 points.
    float needed = best - own - 52.5f;
    float length = CalculateKPoints::getJumpLengthFromPoints(hillSize, kPoint, needed);
    // Rounds to half metres: 123.3 doubles to 246.6, rounds to 247 and gives 123.5.
    length = static_cast<float>(engine::Mathf::RoundAwayFromZero(length * 2.0)) / 2.0f;
    return length > 0 ? length : 0;
}

// A tournament rebuilds the classification from the saved standings plus this hill, emptying the
// list first so saved points count once; other modes accumulate from hill to hill. With
// calcScoreForHuman false only bots earn this hill's points. Cut rows return and are sorted in
// before any points are given, as points follow the place.
void GameInfo::calculateGlobalScore(bool calcScoreForHuman) {
    bool tournament = gameType == GameType::TOURNAMENT;
    if (tournament) {
        playersData.insert(playersData.end(), unqualified.begin(), unqualified.end());
        playersData = sortPlayersByScore(playersData);
        unqualified.clear();
        globalScore.clear();
        if (!calcScoreForHuman) roundType = RoundType::ELIMINATIONS;
    }
    std::vector<PlayerScoreRef> saved;
    if (tournament) saved = services().TournamentClassification(tourID);
    for (const auto& row : playersData) {
        PlayerScoreRef entry;
        // Matching goes by id: generated bots are numbered from -1 again on each hill, so the same
        // number keeps feeding one entry.
        for (const auto& e : globalScore)
            if (e->unique_id == row->unique_id) {
                entry = e;
                break;
            }
        if (!entry) {
            entry = std::make_shared<PlayerScore>(row->playerName, row->avatar, 0, 0, 0, 0, row->skisID, row->helmetID,
                                                  row->suitID, row->gender);
            entry->unique_id = row->unique_id;
            globalScore.push_back(entry);
        }
        if (calcScoreForHuman || entry->unique_id < 0) setGlobalScore(*entry, *row);
        for (const auto& s : saved)
            if (s && s->unique_id == row->unique_id) {
                entry->score += s->score;
                break;
            }
    }
}

void GameInfo::setGlobalScore(PlayerScore& toSetObject, const PlayerScore& orginalObject) const {
    if (auto points = services().PlaceBossExp(orginalObject.position)) toSetObject.score += static_cast<float>(*points);
}

std::vector<PlayerScoreRef>& GameInfo::getGlobalData() {
    globalScore = sortPlayersByScore(globalScore);
    return globalScore;
}

void GameInfo::addExpAndMoney() {
    if (gameType == GameType::SINGLEPLAYER) {
        PlayerScoreRef human;
        for (const auto& row : playersData)
            if (!IsBot(*row)) human = row;
        if (!human) return;
        int place = human->position;
        services().addExp(place, isBossGame);
        // The former best place is handed on before the new one is submitted, which could replace
        // it.
        services().SetLastPlayedHillBestRankingPosition(services().GetBestRankingPosition(hillId));
        services().SetBestRankingPosition(hillId, place);
        services().SavePlayer();
    } else if (gameType == GameType::TOURNAMENT) {
        // The best-placed human of the freshly sorted classification gets the award, so
        // calculateGlobalScore must have booked the last hill before this. Without a human entry
        // nothing is given.
        for (const auto& row : getGlobalData())
            if (row->unique_id >= 0) {
                services().addExpTour(row->position, tourID);
                return;
            }
    }
}
