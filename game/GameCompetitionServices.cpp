/*
 * Gives competition code one place to reach the player's record, hill records, experience,
 * tournaments, sound, texts and the jumper in the scene. Each call looks up its target afresh and
 * forwards to it, keeping no state here. Targets found by a search, such as the preferences
 * holder, the scene's controllers and the tournament keeper, may be absent: actions then do
 * nothing and queries return a fallback. Results of instance() are used directly, so those objects
 * must be available before a call. Setters on the player's record change it in memory, and
 * SavePlayer is the separate step that asks the holder to save.
 */
#include "game/GameCompetitionServices.h"

#include "character/SkeletonAttachmentController.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/progress/PlayerExp.h"
#include "core/save/RecordsManagerNew.h"
#include "core/save/UserPreferences.h"
#include "engine/runtime/Log.h"
#include "jump/competition/GameInfo.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperSkeletonAnimationsController.h"
#include "jump/jumper/JumperSkisController.h"
#include "jump/room/GameController.h"
#include "modes/tournaments/Tournaments.h"

UserPreferences* GameCompetitionServices::Holder() { return UserPreferences::FindHolder(); }

std::string GameCompetitionServices::GetLocalizedString(const std::string& key) {
    return LanguageController::instance()->GetLocalizedString(key);
}

std::string GameCompetitionServices::GetLanguage() { return LanguageController::instance()->userLanguageString; }

void GameCompetitionServices::PlaySound(const std::string& clip) {
    if (auto* audio = engine::FindObjectOfType<AudioController>()) audio->Play(clip);
}

// The game is shared through Globals, so callers holding this pointer see each other's changes to
// it, and it stays alive for them after SetCurrentGameInfo replaces it.
std::shared_ptr<GameInfo> GameCompetitionServices::CurrentGameInfo() { return Globals::instance()->gameInfo; }

void GameCompetitionServices::SetCurrentGameInfo(std::shared_ptr<GameInfo> game) {
    Globals::instance()->gameInfo = std::move(game);
}

float GameCompetitionServices::LocalRecord(const std::string& hillId) {
    return RecordsManagerNew::instance()->getRecord(hillId).localRecord;
}

bool GameCompetitionServices::setNewLocalRecord(const std::string& hillId, float length) {
    return RecordsManagerNew::instance()->setNewLocalRecord(hillId, length);
}

float GameCompetitionServices::getBestScore(const std::string& hillId) {
    return RecordsManagerNew::instance()->getBestScore(hillId);
}

// Fills a separate CompetitionPlayer from the saved record; without a holder it comes back with
// its defaults. Assigning to the result's level does not alter the record, which is what
// SetDifficultyLevel is for.
CompetitionPlayer GameCompetitionServices::Player() {
    CompetitionPlayer player;
    UserPreferences* holder = Holder();
    if (!holder) return player;
    const PlayerDataNew& data = holder->playerData;
    player.playerName = data.playerName;
    player.head = data.jumperData.head;
    player.torso = data.jumperData.torso;
    player.foot = data.jumperData.foot;
    player.gender = static_cast<int>(data.playerGender);
    player.characterLevel = data.jumperData.characterLevel;
    player.difficultyLevel = data.jumperData.difficultyLevel;
    return player;
}

// Does not save by itself; SavePlayer has to follow for the holder to be asked to.
void GameCompetitionServices::SetDifficultyLevel(int level) {
    if (UserPreferences* holder = Holder()) holder->playerData.jumperData.difficultyLevel = level;
}

// Adds to the running total, so each jump must be reported once: 100 and then 120 raise it by 220.
void GameCompetitionServices::AddTravelDistance(float metres) {
    if (UserPreferences* holder = Holder()) holder->playerData.jumperData.travelDistance += metres;
}

void GameCompetitionServices::SavePlayer() {
    if (UserPreferences* holder = Holder()) holder->Save(false);
}

// Searches the bonus rows for an exact position and takes the first match. No experience data and
// no matching row both give nullopt, which keeps them distinct from a row whose bonus is 0.
std::optional<int> GameCompetitionServices::PlaceBossExp(int position) {
    auto exp = Globals::instance()->playerExpInfo;
    if (!exp) return std::nullopt;
    for (const PositionBonus& row : exp->positionBonus)
        if (row.position == position) return row.bossExp;
    return std::nullopt;
}

void GameCompetitionServices::addExp(int place, bool isBossGame) {
    if (auto exp = Globals::instance()->playerExpInfo) exp->addExp(place, isBossGame);
}

void GameCompetitionServices::addExpTour(int place, int tourId) {
    if (auto exp = Globals::instance()->playerExpInfo) exp->addExpTour(place, tourId);
}

// Without a holder the answer is the largest 32-bit int, so a lower-is-better comparison treats
// any real place as an improvement.
int GameCompetitionServices::GetBestRankingPosition(const std::string& hillId) {
    UserPreferences* holder = Holder();
    return holder ? holder->playerData.unlockedLevels.GetBestRankingPosition(hillId) : 2147483647;
}

void GameCompetitionServices::SetBestRankingPosition(const std::string& hillId, int place) {
    if (UserPreferences* holder = Holder()) holder->playerData.unlockedLevels.SetBestRankingPosition(hillId, place);
}

// Kept in Globals for the last played hill, apart from the per-hill places that
// SetBestRankingPosition stores in the player's record.
void GameCompetitionServices::SetLastPlayedHillBestRankingPosition(int place) {
    Globals::instance()->lastPlayedHillBestRankingPosition = place;
}

// The search result is passed on unchecked, so CompetitionJumperOf also receives null when the
// scene has no jumper.
std::shared_ptr<CompetitionJumper> GameCompetitionServices::FindJumper() {
    return GameController::CompetitionJumperOf(engine::FindObjectOfType<JumperController>());
}

void GameCompetitionServices::OnHillRecordChanged(float bestScore) {
    if (auto* controller = engine::FindObjectOfType<GameController>()) controller->MoveRecordLine(bestScore);
}

namespace {
// Shared by both skin setters, which return early on null because they need the object to reach
// its attachments and skis.
engine::GameObject* SceneJumperObject() {
    auto* jumper = engine::FindObjectOfType<JumperController>();
    return jumper ? jumper->gameObject() : nullptr;
}
}  // namespace

// Dresses the jumper as the player. Body and skis are set by separate components, so both must be
// changed together; a jumper without a skis controller still gets its skin.
void GameCompetitionServices::SetCurrentPlayerSkin() {
    engine::GameObject* jumper = SceneJumperObject();
    if (!jumper) return;
    SkeletonAttachmentController::On(*jumper)->SetCurrentPlayerSkin();
    if (auto* skis = jumper->GetComponentInChildren<JumperSkisController>(true)) skis->SetSkisId(true, 1);
}

// The counterpart for a numbered set: the same number goes to body and skis, and SetSkisId gets
// false where the player's own skin passes true.
void GameCompetitionServices::SetSkinSet(int set) {
    engine::GameObject* jumper = SceneJumperObject();
    if (!jumper) return;
    SkeletonAttachmentController::On(*jumper)->SetSkinSet(set);
    if (auto* skis = jumper->GetComponentInChildren<JumperSkisController>(true)) skis->SetSkisId(false, set);
}

void GameCompetitionServices::PlayJumperAnimationWithIdle(const std::string& animation, const std::string& idle) {
    if (auto* animations = engine::FindObjectOfType<JumperSkeletonAnimationsController>())
        animations->PlayAnimationWithIdle(animation, idle);
}

void GameCompetitionServices::OnBackButtonPressed() {
    if (auto* controller = engine::FindObjectOfType<GameController>()) controller->OnBackButtonPressed();
}

// An absent keeper or unknown tour gives 0, which reads the same as a tour whose currentHill is 0.
int GameCompetitionServices::TournamentCurrentHill(int tourId) {
    Tournaments* keeper = Tournaments::Find();
    TourData* tour = keeper ? keeper->Tour(tourId) : nullptr;
    return tour ? tour->currentHill : 0;
}

// The returned list is a copy, so reordering it leaves the tour's own order alone, but its entries
// point to the same PlayerScore objects, and changing a score changes it in the tour too.
std::vector<std::shared_ptr<PlayerScore>> GameCompetitionServices::TournamentClassification(int tourId) {
    Tournaments* keeper = Tournaments::Find();
    TourData* tour = keeper ? keeper->Tour(tourId) : nullptr;
    return tour ? tour->classification : std::vector<std::shared_ptr<PlayerScore>>{};
}
