/*
 * Registers a scene that builds the real main menu and puts the rankings panel over it with fixed
 * data. Both lists are turned into JSON and passed to the panel's own message handler, so the data
 * takes the path of a server reply. The panel's server switch goes off before the feeds, and the
 * friends tab, if chosen, opens later from a coroutine.
 */
#include "online/rankings/RankingsPreview.h"

#include <string>
#include <vector>

#include "core/save/UserPreferences.h"
#include "core/server/HttpResponse.h"
#include "core/state/Globals.h"
#include "online/RankedDataController.h"
#include "engine/io/Json.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "menu/MainMenuScene.h"
#include "online/rankings/RankingsPanelController.h"

namespace {
engine::Setting<std::string>& tabSetting() {
    // Only "global" and "friends" pass the validator; with nothing set the preview stays on the
    // global tab.
    static engine::Setting<std::string> s("rankingsPreview.tab", "global",
                                          [](const std::string& v) { return v == "global" || v == "friends"; });
    return s;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (tabSetting(), true);

// Shared by the preferences holder and one entry in each list, so the local player's name is the
// same in all three places.
constexpr const char* kLocalName = "Ola";

// The three part numbers go into the profile in the order head, torso, foot.
NetworkRanksRankingPlayer Player(const std::string& name, int points, int head, int torso, int foot, int gender) {
    NetworkRanksRankingPlayer p;
    p.name = name;
    p.rank_score = points;
    p.profile = {head, torso, foot};
    p.gender = gender;
    return p;
}

// Wraps the body as a successful reply; the request type is what tells the panel which of the two
// lists it holds.
void Feed(RankingsPanelController& panel, HttpRequestType type, const std::string& body) {
    HttpResponse reply;
    reply.requestType = type;
    reply.result = HttpResponseResult::Ok;
    reply.data = body;
    panel.OnMessageReceived(reply);
}

// Opens the friends tab once the panel has chosen its first one.
class PreviewTab : public engine::Component {
public:
    // The panel may be destroyed during the wait, so the reference is tested again before the
    // call.
    engine::Routine Open(engine::Ref<RankingsPanelController> panel) {
        co_await engine::WaitForSeconds(0.1f);
        if (panel) panel->OnFriendsButtonPressed();
    }
};
}  // namespace

void RankingsPreview::Register() {
    engine::Engine::RegisterScene(kSceneName, [] {
        UserPreferences* holder = UserPreferences::FindHolder();
        // An existing holder is reused, so its player name is overwritten in memory; nothing is
        // saved here.
        if (!holder) holder = engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
        // Shown only: the canned local player's nickname.
        holder->playerData.playerName = kLocalName;
        MainMenuScene::Build();
        // The thresholds at once (the ranked data reads them at its first run, after the rows).
        if (auto* ranks = Globals::instance()->rankedDataController.get(); ranks && ranks->ranksRange.empty())
            ranks->ranksRange = ranks->GetRankRange();
        engine::GameObject* root = engine::Instantiate(RankingsPanelController::kTemplate);
        auto* panel = root ? root->GetComponent<RankingsPanelController>() : nullptr;
        if (!panel) return;
        panel->askServer = false;
        NetworkBestPlayersList world;
        world.best_players = {Player("Kasia Nowak", 4620, 7, 5, 4, 1), Player("Matti Hautamaki", 4310, 3, 2, 6, 0),
                              Player("Jonas Berg", 3980, 5, 4, 2, 0),   Player("Yuki Tanaka", 3420, 2, 6, 3, 1),
                              Player(kLocalName, 3105, 1, 1, 1, 1),       Player("Anze Lanisek", 2870, 4, 3, 5, 0),
                              Player("Stefan Kraus", 2640, 6, 2, 1, 0),   Player("Eva Pinkelnig", 2410, 8, 7, 2, 1)};
        NetworkFriendsPlayersList friends;
        // Unlike the world list, which falls from 4620 to 2410, these points are out of order
        // (1500, 3105, 2250, 980). The row layout keeps the order it is given, so ranking by
        // points has to happen before it.
        friends.friends_ranking = {Player("Tomek", 1500, 2, 3, 2, 0), Player(kLocalName, 3105, 1, 1, 1, 1),
                                   Player("Marta", 2250, 4, 6, 4, 1), Player("Piotr", 980, 3, 2, 5, 0)};
        Feed(*panel, HttpRequestType::GetRanksRanking, engine::Json::Write(world));
        Feed(*panel, HttpRequestType::GetFriendsRanking, engine::Json::Write(friends));
        if (tabSetting().Get() == "friends") {
            auto* opener = root->AddComponent<PreviewTab>();
            opener->StartCoroutine(opener->Open(panel));
        }
    });
}
