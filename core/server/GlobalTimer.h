// The server clock: the offset between the device clock and the game server's, the conversion of
// server time texts into device time, and the real seconds fed to every registered timer (each
// frame, and after a return from the background the seconds that passed meanwhile).
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/server/DeviceClock.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/ITimeElapsed.h"
#include "engine/scene/Singleton.h"

class GlobalTimer : public engine::Singleton<GlobalTimer>, public INetworkReciver {
public:
    static constexpr int minSecondsRequestDelay = 1;
    static constexpr int maxSecondsRequestDelay = 5;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnMessageReceived(const HttpResponse& response) override;

    bool RegisterTimer(ITimeElapsed* listener);
    bool UnregisterTimer(ITimeElapsed* listener);
    // The server's time text in device time, to the nearest whole minute; none for a bad text.
    std::optional<LocalDateTime> ConvertServerTimeToLocalTime(const std::string& serverTime) const;
    std::chrono::milliseconds GetTimeZone() const { return timeZone; }
    // Asks the server for its time unless a query is in flight.
    void SendRequestTime();

    std::string lastKnowServerTime;
    std::string lastKnowClientTime;
    double secondsElapsedInGame = 0;
    std::chrono::milliseconds timeZone{0};  // device clock minus server clock
    bool sendWebRequest = false;
    bool updateTimers = false;
    bool isStartAppPauseMethod = true;
    int currentSecondsRequestDelay = minSecondsRequestDelay;

private:
    void SetNewTime(const std::string& serverTime, LocalDateTime server);
    void Resynchronise(const std::string& serverTime, LocalDateTime server);
    void Feed(double seconds);
    void ScheduleRetry();
    engine::Routine Retry(float delay);

    std::optional<::HttpRequest> httpRequest;
    std::vector<WeakListener<ITimeElapsed>> timers;
};
