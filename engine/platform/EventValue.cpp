/*
 * Turns an event value into text by visiting its variant.
 */
#include "engine/platform/EventValue.h"

#include "engine/runtime/Culture.h"

namespace engine {

std::string EventValue::ToString() const {
    // The visitor must accept every type the variant can hold, or std::visit does not compile; a
    // text passes through unchanged.
    struct Text {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(long long n) const { return std::to_string(n); }
        std::string operator()(double d) const { return Culture::FloatToString(d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
    };
    return std::visit(Text{}, value);
}

}  // namespace engine
