/*
 * Turns the facade's calls into named events with parameters for two services. The composite
 * passes each call to its listeners in the order they were added, and the factory fills it with
 * both back ends. The engine listener sends through Custom without a condition, while the social
 * network's goes through AppEvent, which first checks that the SDK is ready. The listeners keep no
 * state of their own, so an event is sent or dropped at the moment it is reported.
 */
#include "core/analytics/AnalyticsListeners.h"

#include <optional>
#include <string>

#include "engine/platform/Platform.h"

using Event = AnalyticsController;

// Null listeners are left out here because the forwarding loops call through each entry unchecked.
// Code that fills the public vector directly has to keep to the same rule.
void AnalyticsListenersCompact::AddListener(std::shared_ptr<IAnalyticsListener> listener) {
    if (listener) analyticsListeners.push_back(std::move(listener));
}

void AnalyticsListenersCompact::OnLevelUp(int v) {
    for (auto& l : analyticsListeners) l->OnLevelUp(v);
}
void AnalyticsListenersCompact::OnHillUnlocked(int v) {
    for (auto& l : analyticsListeners) l->OnHillUnlocked(v);
}
void AnalyticsListenersCompact::OnChestBought(LootBoxType v) {
    for (auto& l : analyticsListeners) l->OnChestBought(v);
}
void AnalyticsListenersCompact::OnChestOpened(LootBoxType v) {
    for (auto& l : analyticsListeners) l->OnChestOpened(v);
}
void AnalyticsListenersCompact::GameModeEvents(Event::GameModeEvent v) {
    for (auto& l : analyticsListeners) l->GameModeEvents(v);
}
void AnalyticsListenersCompact::PlayerDevelopementEvents(Event::PlayerDevelopementEvent v) {
    for (auto& l : analyticsListeners) l->PlayerDevelopementEvents(v);
}
void AnalyticsListenersCompact::PlayerJumpedEvent(Event::JumpType v) {
    for (auto& l : analyticsListeners) l->PlayerJumpedEvent(v);
}

namespace {
void Custom(const char* name, engine::EventParameters parameters) {
    engine::Platform::analytics().CustomEvent(name, parameters);
}

// Readiness is asked for each event, and nothing is queued: events from before the SDK is
// initialised are lost, later ones go out. An empty valueToSum marks events that carry no number.
void AppEvent(const char* name, std::optional<double> valueToSum, engine::EventParameters parameters) {
    engine::SocialNetwork& sdk = engine::Platform::socialNetwork();
    if (sdk.IsInitialized()) sdk.LogAppEvent(name, valueToSum, parameters);
}

// COMMON becomes Skrzynia_COMMON. Just the engine's events use this prefix; the social network
// gets the bare COMMON.
std::string ChestName(LootBoxType type) { return std::string("Skrzynia_") + Event::Name(type); }
}  // namespace

void EngineAnalyticsListener::OnLevelUp(int v) { Custom("Awans poziomu", {{"Poziom", v}}); }
void EngineAnalyticsListener::OnHillUnlocked(int v) { Custom("Osiagniecie skoczni", {{"Odblokowany poziom", v}}); }
void EngineAnalyticsListener::OnChestBought(LootBoxType v) { Custom("Kupno Skrzyni", {{"Typ", ChestName(v)}}); }
void EngineAnalyticsListener::OnChestOpened(LootBoxType v) { Custom("Otwarcie Skrzyni", {{"Typ", ChestName(v)}}); }
void EngineAnalyticsListener::GameModeEvents(Event::GameModeEvent v) { Custom("Rozgrwyka", {{"Typ", Event::Name(v)}}); }
void EngineAnalyticsListener::PlayerDevelopementEvents(Event::PlayerDevelopementEvent v) {
    Custom("Rozwoj Postaci", {{"Typ", Event::Name(v)}});
}
void EngineAnalyticsListener::PlayerJumpedEvent(Event::JumpType v) { Custom("Wybicie", {{"Typ", Event::Name(v)}}); }

// Enumeration values travel as their names.
void FacebookAnalyticsListener::OnLevelUp(int v) { AppEvent("player_level_up", v, {{"level", v}}); }
// The number travels twice, as the value to sum and as a parameter: hill 7 gives a sum value of 7
// and hill = 7. Level-ups do the same.
void FacebookAnalyticsListener::OnHillUnlocked(int v) { AppEvent("hill_unlocked", v, {{"hill", v}}); }
void FacebookAnalyticsListener::OnChestBought(LootBoxType v) {
    AppEvent("chest_bought", std::nullopt, {{"chest_type", Event::Name(v)}});
}
void FacebookAnalyticsListener::OnChestOpened(LootBoxType v) {
    AppEvent("chest_opened", std::nullopt, {{"chest_type", Event::Name(v)}});
}
void FacebookAnalyticsListener::GameModeEvents(Event::GameModeEvent v) {
    AppEvent("game_mode", std::nullopt, {{"event_type", Event::Name(v)}});
}
void FacebookAnalyticsListener::PlayerDevelopementEvents(Event::PlayerDevelopementEvent v) {
    AppEvent("player_development", std::nullopt, {{"event_type", Event::Name(v)}});
}
void FacebookAnalyticsListener::PlayerJumpedEvent(Event::JumpType v) {
    AppEvent("player_jump", std::nullopt, {{"jump_type", Event::Name(v)}});
}

// Called by AnalyticsController when an event arrives and no listener has been installed. A
// listener set before that event keeps these two from being made.
std::shared_ptr<IAnalyticsListener> AnalyticsListenerFactory::Create() {
    auto compact = std::make_shared<AnalyticsListenersCompact>();
    compact->AddListener(std::make_shared<EngineAnalyticsListener>());
    compact->AddListener(std::make_shared<FacebookAnalyticsListener>());
    return compact;
}
