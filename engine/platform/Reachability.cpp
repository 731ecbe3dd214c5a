/*
 * Reports network reachability from an override if one is set, otherwise from a fresh scan of the
 * interfaces. The scan result is not cached, so a change of network shows at the next status()
 * call.
 */
#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>

namespace engine::platform {

namespace {
// -1: no override; otherwise the NetworkReachability value.
std::atomic<int> g_override{-1};
}  // namespace

NetworkReachability Reachability::status() {
    int o = g_override.load();
    // Zero is a real override, NotReachable, so only a negative value falls through to the scan.
    return o >= 0 ? static_cast<NetworkReachability>(o) : fromInterfaces();
}

void Reachability::setOverride(std::optional<NetworkReachability> status) {
    g_override = status ? static_cast<int>(*status) : -1;
}

NetworkReachability Reachability::fromInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface may have no address at all, so the null test must come before sa_family is
        // read below.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING) || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        int family = a->ifa_addr->sa_family;
        if (family == AF_INET) {
            found = true;
        } else if (family == AF_INET6) {
            // A link-local address alone does not reach the internet.
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            found = !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);
        }
    }
    // The loop ends through its condition rather than a return, so the list is freed on both
    // outcomes.
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine::platform
