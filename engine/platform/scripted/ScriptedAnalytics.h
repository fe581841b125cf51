// Analytics that records every custom event.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

// Appends a copy of each event's name and parameters to a public list, in call order, for a test
// to read back.
class ScriptedAnalytics : public Analytics {
public:
    struct Sent {
        std::string name;
        EventParameters parameters;
    };
    void CustomEvent(const std::string& name, const EventParameters& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<Sent> events;
};

}  // namespace engine
