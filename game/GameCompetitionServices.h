// The competition's binding to the game: the global state's competition, the player's save record,
// the hill records, the awards, the language and sound services of core, and the jump scene's jumper,
// record line and pause.
#pragma once
#include "jump/competition/CompetitionServices.h"

class UserPreferences;

class GameCompetitionServices : public CompetitionServices {
public:
    std::string GetLocalizedString(const std::string& key) override;
    std::string GetLanguage() override;
    void PlaySound(const std::string& clip) override;

    std::shared_ptr<GameInfo> CurrentGameInfo() override;
    void SetCurrentGameInfo(std::shared_ptr<GameInfo> game) override;

    float LocalRecord(const std::string& hillId) override;
    bool setNewLocalRecord(const std::string& hillId, float length) override;
    float getBestScore(const std::string& hillId) override;

    CompetitionPlayer Player() override;
    void SetDifficultyLevel(int level) override;
    void AddTravelDistance(float metres) override;
    void SavePlayer() override;

    std::optional<int> PlaceBossExp(int position) override;
    void addExp(int place, bool isBossGame) override;
    void addExpTour(int place, int tourId) override;
    int GetBestRankingPosition(const std::string& hillId) override;
    void SetBestRankingPosition(const std::string& hillId, int place) override;
    void SetLastPlayedHillBestRankingPosition(int place) override;

    std::shared_ptr<CompetitionJumper> FindJumper() override;
    void OnHillRecordChanged(float bestScore) override;
    void SetCurrentPlayerSkin() override;
    void SetSkinSet(int set) override;
    void PlayJumperAnimationWithIdle(const std::string& animation, const std::string& idle) override;
    void OnBackButtonPressed() override;
    int TournamentCurrentHill(int tourId) override;
    std::vector<std::shared_ptr<PlayerScore>> TournamentClassification(int tourId) override;

private:
    static UserPreferences* Holder();
};
