// The trail effects of the trail skins: one template "Trails/UserTrail_<id>" per trail of the
// catalogue (1-8 normal, 9-12 elite, 30 the VIP trail), each a few particle systems in the skin's
// colours that hang in the air behind a flying jumper.
#pragma once
#include <vector>

class TrailEffects {
public:
    // The ids with an effect.
    static std::vector<int> Ids();
    // Offers every trail template (a test's own template of the same path stays).
    static void Register();
};
