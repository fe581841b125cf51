/*
 * Compares each finished level with two fixed numbers and, on a match, posts a small JSON event to
 * an address taken from the settings. Without a requester instance the milestone is dropped and
 * not kept for later.
 */
#include "core/analytics/NearEndOfGameAnalytics.h"

#include "core/texts/LanguageController.h"
#include "core/server/LittleHttpNetworkRequester.h"
#include "engine/io/Json.h"
#include "engine/runtime/Settings.h"

namespace {
// Accepts a web address that ends in the logger's script path, which is 29 characters long. The
// size test must come first: with a shorter string the unsigned subtraction would wrap and compare
// would throw.
bool IsEventLoggerAddress(const std::string& v) {
    return (v.rfind("https://", 0) == 0 || v.rfind("http://", 0) == 0) &&
           v.size() >= 29 && v.compare(v.size() - 29, 29, "EventsLogger/EventsLogger.php") == 0;
}

const engine::Setting<std::string>& AddressSetting() {
    static engine::Setting<std::string> s("analytics.eventLogger", "https://events.vellmora.example/EventsLogger/EventsLogger.php",
                                          IsEventLoggerAddress);
    return s;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (AddressSetting(), true);
}  // namespace

// The address is copied here, so a later change of the setting does not reach an existing object.
NearEndOfGameAnalytics::NearEndOfGameAnalytics() : address(AddressSetting().Get()) {}

std::string NearEndOfGameAnalytics::EventBody(const std::string& milestone) const {
    LanguageController* language = LanguageController::instance();
    std::string languageName = language ? language->userLanguageString : "English";
    engine::Json::Tree body = engine::Json::Tree::object();
    // Level 129 in English gives gameName followed by _English-first_level_last_world-129. The
    // number comes from the levelId field, so OnLevelFinished stores it before building the body.
    body["event"] = gameName + "_" + languageName + "-" + milestone + "-" + std::to_string(levelId);
    return engine::Json::Dump(body);
}

void NearEndOfGameAnalytics::OnLevelFinished(int level) {
    levelId = level;
    const char* milestone = level == kFirstLevelOfLastWorld ? "first_level_last_world"
                            : level == kLastLevel           ? "last_level_last_world"
                                                            : nullptr;
    if (!milestone) return;
    if (auto* requester = LittleRequester::LittleHttpNetworkRequester::instance())
        requester->SendRequest({address, EventBody(milestone), nullptr});
}
