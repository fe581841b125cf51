// A recording stand-in for the game around a competition: extra hills and INI values over the
// packaged ones, records held in a map, and a log of what the competition asked of the player's record.
#pragma once
#include "engine/scene/Engine.h"
#include <memory>
#include <map>

#include "jump/competition/CompetitionServices.h"
#include "engine/io/Resources.h"
#include "jump/competition/PlayerScore.h"

// A test sets the flag before it hands in a score, to make that jump count as a fall.
struct FakeJumper : CompetitionJumper {
    bool fall = false;
    bool LastLandingWasFall() const override { return fall; }
};

// A test fills the public containers beforehand and reads the counters and lists afterwards. Hills
// and INI assets that are not set here come from the base class. Records, player and tournament
// data have no such fallback, so an unset one reads as its default.
struct CompetitionFake : CompetitionServices {
    std::map<std::string, CompetitionHill> hills;
    // Nested as asset, section, key; the values stay text, as in an INI file.
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> ini;
    std::map<std::string, float> localRecords;
    // Points by finishing place. A place that is not listed gives nullopt from PlaceBossExp.
    std::map<int, int> bossExp;
    CompetitionPlayer player;
    std::shared_ptr<FakeJumper> jumper = std::make_shared<FakeJumper>();
    std::map<int, int> tournamentHill;
    std::map<int, std::vector<std::shared_ptr<PlayerScore>>> tournamentClassification;
    int saves = 0;
    float travelled = 0;
    std::vector<std::pair<int, bool>> expGiven;
    std::vector<std::pair<int, int>> tourExpGiven;
    std::map<std::string, int> bestPlaces;
    int lastPlayedBest = 0;
    std::vector<int> skinSets;
    int ownSkinDressed = 0;

    // A large hill HS 140, K 120 with zones 100/110/120/130 (+5), world record 150.
    void AddHill(const std::string& id, int hs = 140, int k = 120) {
        hills[id] = {"Hill_" + id, hs, k, "Hill " + id, 1.5f};
        // The first hill added creates the asset in ini, and from then on the packaged asset of
        // that name is hidden as a whole. GetHill still finds packaged hills, but an INI lookup
        // for one of their sections finds nothing.
        auto& s = ini["Hills/hills"]["skocznia_" + id];
        s = {{"zone1", "100"}, {"zone2", "110"}, {"zone3", "120"}, {"zone4", "130"}, {"zone5", "5"},
             {"worldRecord", "150"}, {"hillSize", std::to_string(hs)}, {"constructionPoint", std::to_string(k)}};
    }
    // Section zone_i runs from 13 + i to 15 + i, so from 14 to 16 for zone_1 up to 18 to 20 for
    // zone_5.
    void AddJudges() {
        for (int i = 1; i <= 5; ++i)
            ini["Judges"]["zone_" + std::to_string(i)] = {{"min", std::to_string(13 + i)}, {"max", std::to_string(15 + i)}};
    }

    std::optional<CompetitionHill> GetHill(const std::string& id) override {
        auto it = hills.find(id);
        return it == hills.end() ? CompetitionServices::GetHill(id) : std::optional(it->second);
    }
    // An asset named here replaces the packaged one.
    bool HasIniSection(const std::string& asset, const std::string& section) override {
        auto a = ini.find(asset);
        return a == ini.end() ? CompetitionServices::HasIniSection(asset, section) : a->second.count(section) > 0;
    }
    // Falls back to the packaged file only when the whole asset is absent from ini. With the asset
    // present, a missing section or key is nullopt, which keeps this in step with HasIniSection.
    std::optional<std::string> FindIniValue(const std::string& asset, const std::string& section,
                                            const std::string& key) override {
        auto a = ini.find(asset);
        if (a == ini.end()) return CompetitionServices::FindIniValue(asset, section, key);
        auto s = a->second.find(section);
        if (s == a->second.end()) return std::nullopt;
        auto it = s->second.find(key);
        return it == s->second.end() ? std::nullopt : std::optional(it->second);
    }
    // operator[] enters 0 for a hill without a record, so the first jump of more than 0 m there is
    // a record.
    float LocalRecord(const std::string& id) override { return localRecords[id]; }
    bool setNewLocalRecord(const std::string& id, float length) override {
        // An equal length is no new record: after 130, another 130 returns false and changes
        // nothing.
        if (length <= localRecords[id]) return false;
        localRecords[id] = length;
        return true;
    }
    CompetitionPlayer Player() override { return player; }
    void SetDifficultyLevel(int level) override { player.difficultyLevel = level; }
    void AddTravelDistance(float metres) override { travelled += metres; }
    void SavePlayer() override { ++saves; }
    std::optional<int> PlaceBossExp(int position) override {
        auto it = bossExp.find(position);
        return it == bossExp.end() ? std::nullopt : std::optional(it->second);
    }
    void addExp(int place, bool boss) override { expGiven.push_back({place, boss}); }
    void addExpTour(int place, int tour) override { tourExpGiven.push_back({place, tour}); }
    int GetBestRankingPosition(const std::string& id) override {
        auto it = bestPlaces.find(id);
        // The largest int stands for a hill without a place yet, so that every real place compares
        // as better.
        return it == bestPlaces.end() ? 2147483647 : it->second;
    }
    void SetBestRankingPosition(const std::string& id, int place) override { bestPlaces[id] = place; }
    void SetLastPlayedHillBestRankingPosition(int place) override { lastPlayedBest = place; }
    // A zero-based index into the tournament's list of hills; a tour that was not set starts at 0.
    int TournamentCurrentHill(int tour) override { return tournamentHill[tour]; }
    std::vector<std::shared_ptr<PlayerScore>> TournamentClassification(int tour) override {
        return tournamentClassification[tour];
    }
    // Hands out the same object on each call, so a test can change the fall flag between two jumps
    // without installing another jumper.
    std::shared_ptr<CompetitionJumper> FindJumper() override { return jumper; }
    void SetCurrentPlayerSkin() override { ++ownSkinDressed; }
    void SetSkinSet(int set) override { skinSets.push_back(set); }
};

// Installs a fresh fake for the life of a test, in the running engine (or an engine of its own for
// tests of the model alone).
struct InstalledFake {
    // Members are initialised in this order, so an engine is running before the constructor body
    // installs the fake. The pointer stays null when an engine already existed, and that one is
    // left to its owner.
    std::unique_ptr<engine::Engine> ownEngine = engine::Engine::exists() ? nullptr : std::make_unique<engine::Engine>();
    std::shared_ptr<CompetitionFake> fake = std::make_shared<CompetitionFake>();
    InstalledFake() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        // Install gets a share of the same object that operator-> reaches, so what a test sets
        // later is seen by the competition too.
        CompetitionServices::Install(fake);
    }
    CompetitionFake* operator->() { return fake.get(); }
};
