// Device facts set by the test; opened addresses and quitting are recorded (with the same refusal
// of non-http(s) addresses as the desktop).
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Device.h"

namespace engine {

class ScriptedDevice : public Device {
public:
    SystemLanguage systemLanguage() const override { return language; }
    std::string region() const override { return regionCode; }
    RuntimePlatform platform() const override { return runtimePlatform; }
    std::string version() const override { return versionText; }
    NetworkReachability internetReachability() const override { return reachability; }
    void Quit() override { ++quitRequests; }
    bool OpenURL(const std::string& address) override {
        if (!IsOpenableAddress(address)) return false;
        openedAddresses.push_back(address);
        return true;
    }

    SystemLanguage language = SystemLanguage::English;
    std::string regionCode = "US";
    RuntimePlatform runtimePlatform = RuntimePlatform::Desktop;
    std::string versionText = "1.0.0";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int quitRequests = 0;
    std::vector<std::string> openedAddresses;
};

}  // namespace engine
