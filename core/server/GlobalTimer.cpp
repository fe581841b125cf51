/*
 * Keeps the registered listeners supplied with elapsed seconds and corrects them by the server's
 * clock. A request goes out at start and on return from a pause; a good reply sets or corrects the
 * time base, a bad one schedules a retry. Between replies Update feeds frame time and adds it to
 * secondsElapsedInGame, which Resynchronise later subtracts from the server's own span. Nothing is
 * fed by Update until a first valid reply has arrived.
 */
#include "core/server/GlobalTimer.h"

#include <algorithm>

#include "core/server/NetworkReplies.h"
#include "engine/runtime/WallClock.h"
#include "engine/scene/Engine.h"

namespace {
constexpr const char* kRetry = "retry time query";

double Seconds(std::chrono::milliseconds span) { return static_cast<double>(span.count()) / 1000.0; }
}  // namespace

void GlobalTimer::Start() { SendRequestTime(); }

void GlobalTimer::SendRequestTime() {
    // At most one request is under way; the flag falls when its reply arrives, good or bad.
    if (sendWebRequest) return;
    sendWebRequest = true;
    if (!httpRequest) httpRequest = ::HttpRequest{this, HttpRequestType::GetServerTime, ""};
    HttpNetworkManager::instance()->HttpRequest(*httpRequest);
}

void GlobalTimer::OnMessageReceived(const HttpResponse& response) {
    if (response.requestType != HttpRequestType::GetServerTime) return;
    sendWebRequest = false;
    std::string text;
    std::optional<LocalDateTime> server;
    if (!response.IsError() && !response.data.empty()) {
        text = engine::Json::Read<NetworkServerTime>(response.data).server_time;
        if (!text.empty()) server = DeviceClock::Parse(text);
    }
    // An unreadable time is as bad as no reply: the clock must never jump on it.
    if (!server) {
        ScheduleRetry();
        return;
    }
    currentSecondsRequestDelay = minSecondsRequestDelay;
    // The first valid reply has no earlier server time to compare with, so it only sets the base.
    if (lastKnowServerTime.empty()) {
        SetNewTime(text, *server);
        updateTimers = true;
    } else {
        Resynchronise(text, *server);
    }
}

// Replaces a retry still waiting, then lengthens the next delay by one second up to the maximum. A
// valid reply resets it to the minimum.
void GlobalTimer::ScheduleRetry() {
    StopCoroutine(kRetry);
    StartCoroutine(kRetry, Retry(static_cast<float>(currentSecondsRequestDelay)));
    currentSecondsRequestDelay = std::min(currentSecondsRequestDelay + 1, maxSecondsRequestDelay);
}

engine::Routine GlobalTimer::Retry(float delay) {
    // Real seconds as well: on the fixed clock of a headless run frames pass far faster than time.
    double until = engine::WallClock::Seconds() + delay;
    co_await engine::WaitForSecondsRealtime(delay);
    co_await engine::WaitUntil([until] { return engine::WallClock::Seconds() >= until; });
    SendRequestTime();
}

// The offset is device time minus server time, so it holds the zone and any error of the device's
// clock: 14:00:05 here against 12:00:00 there gives 2 h 5 s.
void GlobalTimer::SetNewTime(const std::string& serverTime, LocalDateTime server) {
    lastKnowServerTime = serverTime;
    lastKnowClientTime = DeviceClock::Format(DeviceClock::LocalNow());
    // Both texts go through the same reader, so the offset is in whole seconds.
    timeZone = *DeviceClock::Parse(lastKnowClientTime) - server;
}

void GlobalTimer::Resynchronise(const std::string& serverTime, LocalDateTime server) {
    LocalDateTime last = DeviceClock::Parse(lastKnowServerTime).value_or(server);
    // The time the listeners have not had yet: if the server moved on 100 s and frames fed 70,
    // they get 30 more. The value is negative when frames fed more than the server's span.
    double lost = Seconds(server - last) - secondsElapsedInGame;
    Feed(lost);
    SetNewTime(serverTime, server);
    // Counting restarts from the new base; otherwise the next correction would subtract the same
    // seconds again.
    secondsElapsedInGame = 0;
    updateTimers = true;
}

void GlobalTimer::Update() {
    if (!updateTimers) return;
    // Unscaled, so slowing or stopping game time does not slow the timers.
    double d = engine::Time::unscaledDeltaTime();
    Feed(d);
    secondsElapsedInGame += d;
}

void GlobalTimer::Feed(double seconds) {
    // A copy: listeners may register or leave while being fed.
    for (const auto& timer : std::vector(timers))
        if (ITimeElapsed* listener = timer.get()) listener->TimeElapsed(seconds);
}

// While its flag is set, one call is swallowed and only clears it. A pause stops the feeding until
// the next valid reply, whose correction then covers the time away. On return the waiting retry is
// dropped, as a request is made at once.
void GlobalTimer::OnApplicationPause(bool paused) {
    if (isStartAppPauseMethod) {
        isStartAppPauseMethod = false;
        return;
    }
    if (paused) {
        updateTimers = false;
    } else {
        StopCoroutine(kRetry);
        SendRequestTime();
    }
}

// Refuses null and a listener already present, which would otherwise be fed twice per frame.
bool GlobalTimer::RegisterTimer(ITimeElapsed* listener) {
    if (!listener) return false;
    for (const auto& timer : timers)
        if (timer.get() == listener) return false;
    timers.emplace_back(listener);
    return true;
}

bool GlobalTimer::UnregisterTimer(ITimeElapsed* listener) {
    // Goes backwards so that erasing does not shift entries still to be visited. Dead entries met
    // before the match are removed on the way.
    for (size_t i = timers.size(); i-- > 0;) {
        ITimeElapsed* live = timers[i].get();
        if (!live) {
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (live == listener) {
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

// Rounds to the nearest full minute after adding the offset: 12:00:29 becomes 12:00:00 and
// 12:00:30 becomes 12:01:00. Before the first valid reply the offset is not yet measured.
std::optional<LocalDateTime> GlobalTimer::ConvertServerTimeToLocalTime(const std::string& serverTime) const {
    std::optional<LocalDateTime> server = DeviceClock::Parse(serverTime);
    if (!server) return std::nullopt;
    LocalDateTime local = *server + timeZone;
    auto intoMinute = local - std::chrono::floor<std::chrono::minutes>(local);
    auto seconds = std::chrono::floor<std::chrono::seconds>(intoMinute);
    if (seconds >= std::chrono::seconds(30)) return local + (std::chrono::seconds(60) - seconds);
    return local - seconds;
}
