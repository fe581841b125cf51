// What a competition needs of the rest of the game (hill catalogue and assets, hill records, the
// player's record, awards, tournaments' progress, the jump scene), behind one replaceable object.
// Hills and assets default to the packaged catalogue; the other answers are neutral until the game
// installs its binding at start (tests install their own).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameInfo;
class PlayerScore;

// A hill as the catalogue gives it to a competition.
struct CompetitionHill {
    std::string prefab;
    int hillSize = 0;
    int constructionPoint = 0;
    std::string name;
    float lineScale = 1;
};

// The player's own look and what the bots and the summary read of the player.
struct CompetitionPlayer {
    std::string playerName;
    int head = 1;
    int torso = 1;
    int foot = 1;
    int gender = 0;  // 0 male, 1 female
    int characterLevel = 1;
    int difficultyLevel = 0;
};

// The scene's jumper as the competition reads it.
class CompetitionJumper {
public:
    virtual ~CompetitionJumper() = default;
    virtual bool LastLandingWasFall() const = 0;
};

class CompetitionServices {
public:
    virtual ~CompetitionServices() = default;

    static CompetitionServices& Current();
    // Replaces the binding (the game at start, tests per case); null restores the neutral one.
    static void Install(std::shared_ptr<CompetitionServices> services);

    // Hill catalogue and packaged INI assets (read once per asset).
    virtual std::optional<CompetitionHill> GetHill(const std::string& hillId);
    virtual bool HasIniSection(const std::string& asset, const std::string& section);
    virtual std::optional<std::string> FindIniValue(const std::string& asset, const std::string& section,
                                                    const std::string& key);
    virtual std::string GetLocalizedString(const std::string& key) { return key; }
    // The language's name as the language service gives it ("English", "Russian", ...).
    virtual std::string GetLanguage() { return "English"; }
    virtual void PlaySound(const std::string& /*clip*/) {}

    // The competition being played (the global state's).
    virtual std::shared_ptr<GameInfo> CurrentGameInfo() { return current_; }
    virtual void SetCurrentGameInfo(std::shared_ptr<GameInfo> game) { current_ = std::move(game); }

    // Hill records.
    virtual float LocalRecord(const std::string& /*hillId*/) { return 0; }
    // True when the length is a new (strictly longer) local record, which is then stored.
    virtual bool setNewLocalRecord(const std::string& /*hillId*/, float /*length*/) { return false; }
    virtual float getBestScore(const std::string& hillId) { return LocalRecord(hillId); }

    // The player's save record.
    virtual CompetitionPlayer Player() { return {}; }
    virtual void SetDifficultyLevel(int /*level*/) {}
    virtual void AddTravelDistance(float /*metres*/) {}
    virtual void SavePlayer() {}

    // Awards: the boss column of the place bonuses doubles as classification points.
    virtual std::optional<int> PlaceBossExp(int /*position*/) { return std::nullopt; }
    virtual void addExp(int /*place*/, bool /*isBossGame*/) {}
    virtual void addExpTour(int /*place*/, int /*tourId*/) {}
    virtual int GetBestRankingPosition(const std::string& /*hillId*/) { return 2147483647; }
    virtual void SetBestRankingPosition(const std::string& /*hillId*/, int /*place*/) {}
    virtual void SetLastPlayedHillBestRankingPosition(int /*place*/) {}

    // Offline tournaments' saved progress.
    virtual int TournamentCurrentHill(int /*tourId*/) { return 0; }
    virtual std::vector<std::shared_ptr<PlayerScore>> TournamentClassification(int /*tourId*/) { return {}; }

    // The jump scene: its jumper, its record line and the jumper's skins.
    virtual std::shared_ptr<CompetitionJumper> FindJumper() { return nullptr; }
    virtual void OnHillRecordChanged(float /*bestScore*/) {}
    virtual void SetCurrentPlayerSkin() {}
    virtual void SetSkinSet(int /*set*/) {}
    virtual void PlayJumperAnimationWithIdle(const std::string& /*animation*/, const std::string& /*idle*/) {}
    // The jump scene's back-button road (to the pause).
    virtual void OnBackButtonPressed() {}

private:
    std::shared_ptr<GameInfo> current_;
};
