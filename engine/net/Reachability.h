// The device's network reachability: whether any non-loopback interface is up with an address.
#pragma once
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Reachability {
public:
    static NetworkReachability Current();
    // Tests and the offline setting: a fixed answer; none returns to the device's.
    static void SetOverride(std::optional<NetworkReachability> value);
};

}  // namespace engine
