// The engine's analytics service: custom events with a map of parameters.
#pragma once
#include <string>

#include "engine/platform/EventValue.h"

namespace engine {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void CustomEvent(const std::string& name, const EventParameters& parameters) = 0;
};

}  // namespace engine
