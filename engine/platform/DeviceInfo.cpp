/*
 * Answers with the override while one is set and otherwise asks uname() at each call; a mutex
 * guards the override, so it can be set while another thread reads it.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <mutex>

namespace engine::platform {

namespace {
std::mutex g_lock;
std::optional<std::string> g_override;
}  // namespace

std::string DeviceInfo::operatingSystem() {
    {
        std::lock_guard lock(g_lock);
        if (g_override) return *g_override;
    }
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release;
}

void DeviceInfo::setOperatingSystemOverride(std::optional<std::string> description) {
    std::lock_guard lock(g_lock);
    g_override = std::move(description);
}

}  // namespace engine::platform
