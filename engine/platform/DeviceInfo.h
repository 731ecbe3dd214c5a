#pragma once
// The operating system's description ("Linux 6.1.0-13-amd64"), from uname
// unless a test sets another.
#include <optional>
#include <string>

namespace engine::platform {

class DeviceInfo {
public:
    static std::string operatingSystem();
    static void setOperatingSystemOverride(std::optional<std::string> description);
};

}  // namespace engine::platform
