/*
 * Keeps scheduled notifications in a list that is mirrored to a JSON file after each change. The
 * constructor reads the file back, drops what has passed and joins the frame loop if anything is
 * left; scheduling joins it too. Each frame then moves the due entries out of the list, saves, and
 * hands them to the show function. The clock and the show function are injected, so time and
 * display can be replaced.
 */
#include "engine/platform/desktop/DesktopLocalNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/platform/desktop/DateText.h"
#include "engine/platform/desktop/Launcher.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {
using SystemClock = std::chrono::system_clock;

// A missing key or a value of another type reads as "", so a damaged entry cannot make the JSON
// library throw here.
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void ShowDesktopNotification(const LocalNotification& n) {
    if (Launcher::IsOnPath("notify-send")) {
        std::vector<std::string> argv{"notify-send"};
        if (!n.icon.empty()) argv.insert(argv.end(), {"--icon", n.icon});
        // "--" ends the options: a title starting with "-" stays a title.
        argv.insert(argv.end(), {"--", n.title, n.text});
        // A failed start falls through to the log, so the text still appears somewhere.
        if (Launcher::Start(argv)) return;
    }
    Debug::Log("notification: " + n.title + " - " + n.text);
}

DesktopLocalNotifications::DesktopLocalNotifications(Clock clock, Shower show)
    : clock_(clock ? std::move(clock) : Clock(SystemClock::now)),
      show_(show ? std::move(show) : Shower(ShowDesktopNotification)) {
    Load();
    size_t before = pending_.size();
    auto now = clock_();
    // Entries that came due while the game was not running are dropped without being shown. A date
    // equal to now counts as passed, as it does in ShowDue.
    std::erase_if(pending_, [now](const ScheduledNotification& s) { return s.notification.fireDate <= now; });
    if (pending_.size() != before) Save();
    if (!pending_.empty()) JoinFrameLoop();
}

DesktopLocalNotifications::~DesktopLocalNotifications() {
    // The engine may have ended or been replaced since joining. Comparing addresses first means
    // the stored pointer is used only while it is still the current engine.
    if (engine_ && Engine::exists() && &Engine::current() == engine_) engine_->RemoveSystem(this);
}

void DesktopLocalNotifications::JoinFrameLoop() {
    if (!Engine::exists()) return;
    engine_ = &Engine::current();
    engine_->AddSystem(this);
}

std::string DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
    // The id is taken from the counter before saving, so a failed save uses up its number and the
    // next entry gets a higher one.
    ScheduledNotification entry{std::to_string(nextId_++), notification};
    pending_.push_back(entry);
    if (!Save()) {
        // What cannot be kept is not scheduled: the list returns to its former state and the empty
        // id tells the caller.
        pending_.pop_back();
        return "";
    }
    JoinFrameLoop();
    return entry.id;
}

void DesktopLocalNotifications::Cancel(const std::string& id) {
    // An unknown id removes nothing, and then the file is not rewritten.
    if (std::erase_if(pending_, [&](const ScheduledNotification& s) { return s.id == id; })) Save();
}

void DesktopLocalNotifications::ShowDue() {
    if (pending_.empty()) return;
    auto now = clock_();
    std::vector<ScheduledNotification> due;
    // Due entries are copied out while the list is filtered, so the later calls to show_ do not
    // run while pending_ is being walked.
    std::erase_if(pending_, [&](const ScheduledNotification& s) {
        if (s.notification.fireDate > now) return false;
        due.push_back(s);
        return true;
    });
    if (due.empty()) return;
    // Saved before showing: if the game stops during show_, the next start does not find these
    // entries again.
    Save();
    for (const auto& s : due) show_(s.notification);
}

void DesktopLocalNotifications::Load() {
    auto text = DataFolder::ReadText(kFileName);
    if (!text) return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("notifications") || !json["notifications"].is_array()) {
        DataFolder::MoveAside(kFileName, "no notification list");
        return;
    }
    if (auto next = json.find("nextId"); next != json.end() && next->is_number_integer())
        nextId_ = std::max(1LL, next->get<long long>());
    for (const auto& item : json["notifications"]) {
        if (!item.is_object()) continue;
        auto fireDate = ParseUtcDateText(Text(item, "fireDate"));
        std::string id = Text(item, "id");
        if (!fireDate || id.empty()) {
            Debug::LogError("local notifications: skipped an entry without id or date in " + std::string(kFileName));
            continue;
        }
        pending_.push_back({id, {Text(item, "title"), Text(item, "text"), *fireDate, Text(item, "icon"), Text(item, "sound")}});
        // Ids stay unique even when the counter was lost.
        if (auto n = Culture::ParseInt(id); n && *n >= nextId_) nextId_ = *n + 1;
    }
}

bool DesktopLocalNotifications::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& s : pending_)
        list.push_back({{"id", s.id},
                        {"title", s.notification.title},
                        {"text", s.notification.text},
                        {"fireDate", UtcDateText(s.notification.fireDate)},
                        {"icon", s.notification.icon},
                        {"sound", s.notification.sound}});
    nlohmann::json file{{"nextId", nextId_}, {"notifications", list}};
    // The replace handler substitutes invalid UTF-8 in a title or text; the default handler would
    // throw and nothing would be saved.
    return DataFolder::WriteText(kFileName, file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace engine
