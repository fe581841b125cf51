// Plays six jumps on every hill of the catalogue and prints one line per hill and case:
// hill id, K, HS, case, distance, landing type, distance points, take-off speed (km/h), flight
// time (s), the flight's highest point above the slope (m), the place of the jump in the
// level-1 qualification (the 74 bots seeded by the hill id), and the drawn jumper's length (px on a
// 1280x720 screen) at the flight's highest point. The cases early50 and late30 press 50 ms before
// and 30 ms after the moment the jumper reaches the ideal point, as a person's press lands around it.
// A closing line `summary` gives the share of hills meeting each tuning goal (docs/jump-feel.md).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/CalculateNotes.h"
#include "jump/competition/GameInfo.h"
#include "jump/drivers/JumpDriver.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/RegionsManager.h"

namespace {
const char* LandTypeName(LandType type) {
    switch (type) {
        case LandType::Landfall: return "Landfall";
        case LandType::LandfallWeak: return "LandfallWeak";
        case LandType::Telemark: return "Telemark";
        case LandType::TelemarkWeak: return "TelemarkWeak";
        case LandType::FallDown: return "FallDown";
    }
    return "?";
}

struct Case {
    const char* name;
    JumpPlan plan;
};

struct Qualification {
    int place = 0;
    int bots = 0;
    int botsBeyondHillSize = 0;
};

// The human's jump with the notes the game gives it, then the 74 bots of a new player's first
// competition on the hill; the place after the qualification.
Qualification Qualify(const Hill& hill, const PlayedJump& jump) {
    engine::Engine engine;
    engine::Random::InitState(static_cast<uint32_t>(hill.id));
    auto* notes = engine::GameObject::Create("Notes")->AddComponent<CalculateNotes>();
    GameInfo info(GameType::SINGLEPLAYER, {std::to_string(hill.id)}, {"Player"}, false, 0);
    info.generateBotData();
    float points = CalculateKPoints::getKPoints(hill.hillSize, hill.constructionPoint, jump.distance) +
                   notes->calculateNotes(jump.jumpStrength, jump.jumpQuality, jump.landType);
    points = std::max(0.0f, engine::Mathf::Round(points * 10) / 10);
    info.setHumanScore(jump.distance, points);
    info.generateJumpForBots();
    info.getScore();
    Qualification q;
    for (const auto& row : info.playersData) {
        if (row->unique_id >= 0) {
            q.place = row->position;
        } else {
            ++q.bots;
            if (row->dist1 > static_cast<float>(hill.hillSize)) ++q.botsBeyondHillSize;
        }
    }
    return q;
}

// Take-off speed band of the sport for a hill of this K (km/h); none below K 45.
bool SpeedInBand(int k, float kmh) {
    if (k < 45) return true;
    if (k < 75) return kmh >= 70 && kmh <= 85;
    if (k < 100) return kmh >= 82 && kmh <= 90;
    if (k < 170) return kmh >= 86 && kmh <= 96;
    return kmh >= 95 && kmh <= 106;
}

float WindEffect(engine::Vector2 direction) {
    JumpDriverOptions options;
    options.windDirection = direction;
    options.windSpeed = 2;
    JumpDriver driver(options);
    return driver.Play(JumpPlan{}).distance;
}
}  // namespace

int main(int argc, char** argv) {
    engine::Resources::SetRoot(argc > 1 ? argv[1] : SKIJUMP_DATA_DIR);
    // Optional K range, so a tuning pass can play one size class.
    int kMin = argc > 2 ? std::atoi(argv[2]) : 0, kMax = argc > 3 ? std::atoi(argv[3]) : 1000;
    engine::Debug::SetConsoleEnabled(false);
    JumpPlan good;
    JumpPlan ideal;
    ideal.exactTiming = true;
    JumpPlan early;
    early.takeOffShift = -0.4f;
    JumpPlan oneFinger;
    oneFinger.oneFinger = true;
    JumpPlan early50 = ideal;
    early50.pressOffset = -0.05;
    JumpPlan late30 = ideal;
    late30.pressOffset = 0.03;
    const Case cases[] = {{"good", good},           {"ideal", ideal},     {"early", early},
                          {"onefinger", oneFinger}, {"early50", early50}, {"late30", late30}};
    constexpr int caseCount = 6;

    // Hills sharing a template jump alike: play each template once.
    std::map<std::string, PlayedJump> played[caseCount];
    // Copied: every driver's engine forgets the catalogue.
    const std::vector<Hill> hills = HillsManager().GetAllHills();
    std::string firstRegion;
    {
        engine::Engine engine;
        auto regions = RegionsManager(GameMode::Story).GetSortedRegionsById();
        if (!regions.empty()) firstRegion = regions.front().worldName;
    }
    int n = 0, goodInWindow = 0, idealShort = 0, ordered = 0, topTen = 0, neverCut = 0, idealWins = 0,
        lower = 0, speedOk = 0, heightOk = 0, bots = 0, botsBeyond = 0, firstRegionBeyond = 0,
        humanWindow = 0, weakLanded = 0, drawnOk = 0;
    float drawnMin = 1e9f, heightMax = 0;
    for (const Hill& hill : hills) {
        if (hill.constructionPoint < kMin || hill.constructionPoint > kMax) continue;
        PlayedJump r[caseCount];
        Qualification q[caseCount];
        for (int c = 0; c < caseCount; ++c) {
            auto found = played[c].find(hill.prefab);
            if (found == played[c].end()) {
                JumpDriverOptions options;
                options.hill = hill.prefab;
                JumpDriver driver(options);
                found = played[c].emplace(hill.prefab, driver.Play(cases[c].plan)).first;
            }
            r[c] = found->second;
            q[c] = Qualify(hill, r[c]);
            std::printf("%d %d %d %s %.1f %s %.1f %.1f %.2f %.1f %d %.0f\n", hill.id, hill.constructionPoint,
                        hill.hillSize, cases[c].name, r[c].distance, LandTypeName(r[c].landType), r[c].points,
                        r[c].takeOffSpeed * 3.6f, r[c].flightTime, r[c].maxHeight, q[c].place,
                        r[c].drawnLength);
        }
        float k = static_cast<float>(hill.constructionPoint), hs = static_cast<float>(hill.hillSize);
        ++n;
        goodInWindow += r[0].landType == LandType::Telemark && r[0].distance >= k && r[0].distance <= hs;
        idealShort += r[1].distance <= hs * 1.03f;
        ordered += r[2].distance < r[0].distance && r[3].distance < r[2].distance;
        topTen += q[0].place <= 10;
        neverCut += q[0].place <= 50;
        idealWins += q[1].place == 1;
        lower += q[2].place > q[0].place && q[3].place > q[0].place;
        speedOk += SpeedInBand(hill.constructionPoint, r[0].takeOffSpeed * 3.6f);
        heightOk += r[0].maxHeight <= 12 && r[1].maxHeight <= 12;
        heightMax = std::max({heightMax, r[0].maxHeight, r[1].maxHeight});
        // A person's press: 50 ms early or 30 ms late still lands a telemark from 0.9 K and qualifies.
        auto humanOk = [&](int c) {
            return r[c].landType == LandType::Telemark && r[c].distance >= 0.9f * k && q[c].place <= 50;
        };
        humanWindow += humanOk(4) && humanOk(5);
        weakLanded += r[2].landType != LandType::FallDown && r[3].landType != LandType::FallDown;
        drawnOk += r[0].drawnLength >= 60;
        drawnMin = std::min(drawnMin, r[0].drawnLength);
        // The bots' field of the well-timed jump.
        bots += q[0].bots;
        botsBeyond += q[0].botsBeyondHillSize;
        if (hill.worldName == firstRegion) firstRegionBeyond += q[0].botsBeyondHillSize;
    }
    // The flight's wind is a push along its direction and the lift comes from the body's own sink,
    // so what a head wind does for a real jumper, lifting him, this wind does by blowing up; a push
    // backwards only brakes (a wind up and back, (-0.5, 1), moves the jump by a metre whatever its force).
    float head = WindEffect({0, 1}), tail = WindEffect({0, -1}), calm = 0;
    {
        JumpDriver driver;
        calm = driver.Play(JumpPlan{}).distance;
    }
    auto share = [n](int count) { return n ? static_cast<float>(count) / static_cast<float>(n) : 0.0f; };
    std::printf(
        "summary hills=%d good_in_K_HS=%.3f ideal_within_HS+3%%=%.3f early_onefinger_shorter=%.3f "
        "good_top10=%.3f "
        "good_qualified=%.3f ideal_wins=%.3f early_onefinger_placed_lower=%.3f speed_in_band=%.3f "
        "height_12m=%.3f "
        "bots_beyond_HS=%.4f first_region_bots_beyond_HS=%d wind_K120_head=%+.1f wind_K120_tail=%+.1f "
        "human_window=%.3f weak_landed=%.3f drawn_60px=%.3f drawn_min=%.0f height_max=%.1f\n",
        n, share(goodInWindow), share(idealShort), share(ordered), share(topTen), share(neverCut),
        share(idealWins), share(lower), share(speedOk), share(heightOk),
        bots ? static_cast<float>(botsBeyond) / static_cast<float>(bots) : 0.0f, firstRegionBeyond,
        head - calm, tail - calm, share(humanWindow), share(weakLanded), share(drawnOk), n ? drawnMin : 0.0f,
        heightMax);
    return 0;
}
