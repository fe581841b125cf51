// Facts about the device and the application: language, region, platform, version, network
// reachability; quitting and opening an address with the platform's handler.
#pragma once
#include <string>
#include <string_view>

#include "engine/net/Reachability.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhone, Editor };

class Device {
public:
    virtual ~Device() = default;
    // Read afresh at every call.
    virtual SystemLanguage systemLanguage() const = 0;
    // Two letters in upper case ("PL"), or "" when the device tells none.
    virtual std::string region() const = 0;
    virtual RuntimePlatform platform() const = 0;
    virtual std::string version() const = 0;
    virtual NetworkReachability internetReachability() const = 0;
    virtual void Quit() = 0;
    // Only http and https addresses are opened; false (and nothing run) for anything else.
    virtual bool OpenURL(const std::string& address) = 0;
};

// An absolute http or https address with a host and no spaces or control characters.
bool IsOpenableAddress(std::string_view address);

// The process's resident memory in MiB, as the system counts it; 0 where it tells none.
double ResidentMemoryMiB();

}  // namespace engine
