// Plays three jumps on every hill of the catalogue and prints one line per hill and case:
// hill id, K, HS, case, distance, landing type, distance points.
#include <cstdio>
#include <map>
#include <string>

#include "engine/runtime/Log.h"
#include "jump/hill/HillsManager.h"
#include "engine/io/Resources.h"
#include "jump/drivers/JumpDriver.h"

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
}  // namespace

int main(int argc, char** argv) {
    engine::Resources::SetRoot(argc > 1 ? argv[1] : SKIJUMP_DATA_DIR);
    engine::Debug::SetConsoleEnabled(false);
    JumpPlan good;
    JumpPlan early;
    early.takeOffShift = -0.4f;
    JumpPlan oneFinger;
    oneFinger.oneFinger = true;
    const Case cases[] = {{"good", good}, {"early", early}, {"onefinger", oneFinger}};

    // Hills sharing a template jump alike: play each template once.
    std::map<std::string, JumpResult> played[3];
    // Copied: every driver's engine forgets the catalogue.
    const std::vector<Hill> hills = HillsManager().GetAllHills();
    for (const Hill& hill : hills) {
        for (int c = 0; c < 3; ++c) {
            auto found = played[c].find(hill.prefab);
            if (found == played[c].end()) {
                JumpDriverOptions options;
                options.hill = hill.prefab;
                JumpDriver driver(options);
                found = played[c].emplace(hill.prefab, driver.Play(cases[c].plan)).first;
            }
            const JumpResult& r = found->second;
            std::printf("%d %d %d %s %.1f %s %.1f\n", hill.id, hill.constructionPoint, hill.hillSize, cases[c].name, r.distance,
                        LandTypeName(r.landType), r.points);
        }
    }
    return 0;
}
