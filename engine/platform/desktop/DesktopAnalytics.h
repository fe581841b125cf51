// The desktop's analytics: every custom event appended as one JSON line to a file in the data
// folder; nothing leaves the machine.
#pragma once
#include "engine/platform/Analytics.h"

namespace engine {

class DesktopAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    void CustomEvent(const std::string& name, const EventParameters& parameters) override;
};

}  // namespace engine
