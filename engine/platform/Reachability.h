#pragma once
// Internet reachability as the device reports it: read from the network
// interfaces (an interface that is up, not loopback, with an address counts
// as a local network), or the value a test or the launcher sets.
#include <optional>

namespace engine::platform {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Reachability {
public:
    static NetworkReachability status();
    // Replaces the interface reading until cleared with nullopt.
    static void setOverride(std::optional<NetworkReachability> status);
    static NetworkReachability fromInterfaces();
};

}  // namespace engine::platform
