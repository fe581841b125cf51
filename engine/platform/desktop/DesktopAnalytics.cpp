#include "engine/platform/desktop/DesktopAnalytics.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/platform/desktop/DateText.h"

namespace engine {

namespace {
nlohmann::json ToJson(const EventValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v.value);
}
}  // namespace

void DesktopAnalytics::CustomEvent(const std::string& name, const EventParameters& parameters) {
    nlohmann::json line{{"time", UtcDateText(std::chrono::system_clock::now())}, {"event", name}, {"parameters", nlohmann::json::object()}};
    for (const auto& [key, value] : parameters) line["parameters"][key] = ToJson(value);
    // A line appended in one write: a crash can cut at most the last line, never an earlier one.
    DataFolder::AppendText(kFileName, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace engine
