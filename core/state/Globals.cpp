#include "core/state/Globals.h"

#include <cctype>

#include "core/state/GlobalActionsObserver.h"
#include "core/save/UserPreferences.h"
#include "core/server/GlobalTimer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"

namespace {
using engine::Setting;

bool SevenDigitsOrEmpty(const std::string& id) {
    if (id.empty()) return true;
    if (id.size() != 7) return false;
    for (char c : id)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

struct Links {
    Setting<std::string> privacyPolicy{"links.privacyPolicy", "https://vellmora.example/privacy-policy"};
    Setting<std::string> ourGames{"links.ourGames", "https://play.google.com/store/apps/developer?id=Vellmora"};
    Setting<std::string> fbFanpage{"links.fbFanpage", "https://www.facebook.com/vellmora"};
    Setting<std::string> fbFanpageApplication{"links.fbFanpageApplication", "fb://page/vellmora"};
    Setting<std::string> rateAppIos{"links.rateAppIos", ""};
    Setting<std::string> rateAppAndroid{"links.rateAppAndroid",
                                        "https://play.google.com/store/apps/details?id=com.vellmora.skijump"};
    // A fixed user id for development only; empty in every real run.
    Setting<std::string> developmentUserId{"development.userId", "", SevenDigitsOrEmpty, true};
};

const Links& links() {
    static Links l;
    return l;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (links(), true);
}  // namespace

GlobalsServices& Globals::services() {
    return engine::Services::Get<GlobalsServices>();
}

void Globals::Awake() { Init(); }

void Globals::Init() {
    if (initialized_) return;
    initialized_ = true;
    // Vertical sync and screen dimming belong to the desktop window; the loop aims at 60 fps.
    engine::Engine::current().targetFrameRate = 60;
    // Seeded once (from the clock), unless a test or a scripted scene has seeded it already.
    if (!engine::Random::seeded()) {
        auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        engine::Random::InitState(
            static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count()));
    }

    const GlobalsServices& make = services();
    auto run = [this](const GlobalsServices::Step& step) {
        if (step) step(*this);
    };
    run(make.teamFlagsData);
    run(make.playerExpInfo);
    run(make.teamExpInfo);
    CheckIfContestEnabled();
    run(make.backManager);
    run(make.rankedDataController);
    run(make.notificationsManager);
    run(make.localPushNotificationsController);
    run(make.additionalPrizesInOnlineTournaments);
    run(make.newItemTagManager);
    run(make.actionMessaging);
    run(make.friendsMessaging);
    run(make.friendsRecordsController);
    run(make.onlineTournamentActiveNotifications);
    run(make.tournaments);
    // The server clock lives as long as the global state; it asks for the time when it starts.
    GlobalTimer::instance();

    // The desktop is neither iPhone nor Android; its store links are the Android ones.
    const Links& l = links();
    privacyPolicyLink = l.privacyPolicy.Get();
    ourGamesLink = l.ourGames.Get();
    fbFanpageLink = l.fbFanpage.Get();
    fbFanpageApplication = l.fbFanpageApplication.Get();
    rateAppLink_iOS = l.rateAppIos.Get();
    rateAppLink_Android = l.rateAppAndroid.Get();
    ios = false;
    rateAppLink = rateAppLink_Android;
    if (std::string devId = l.developmentUserId.Get(); !devId.empty())
        if (UserPreferences* holder = UserPreferences::FindHolder()) holder->playerData.userId = devId;
}

std::string Globals::DevelopmentUserId() { return links().developmentUserId.Get(); }

void Globals::SetServerLoggedIn(bool value) {
    bool was = serverLoggedIn;
    serverLoggedIn = value;
    if (!was && value) GlobalActionsObserver::Rise(GlobalActionsObserver::ActionType::OnServerLogin);
}

void Globals::CheckIfContestEnabled() { CheckIfContestEnabled(std::chrono::system_clock::now()); }

void Globals::CheckIfContestEnabled(std::chrono::system_clock::time_point now) {
    std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(now)};
    contestEnabled = today <= contestToDate;
}

void Globals::OnRodoAccepted() {
    if (auto* ads = gameObject()->GetComponent<IAdsController>())
        ads->InitializeAds();
    else
        engine::Debug::LogWarning("Globals: no advert component to initialise");
}

void Globals::OnRodoConsentWithhold() {
    if (auto* ads = gameObject()->GetComponent<IAdsController>()) ads->Reconfigure(false);
}
