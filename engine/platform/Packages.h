#pragma once
// The phone's package services: whether another app is installed and
// launching it. The desktop has no other apps: this stand-in answers from
// the set of packages a test (or the launcher) marks installed, records the
// launches, and can be told to fail every query.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine::platform {

class Packages {
public:
    // Whether the package can be launched; throws std::runtime_error while failing.
    static bool isInstalled(const std::string& packageName);
    // Launches an installed package; throws std::runtime_error when it cannot be launched.
    static void launch(const std::string& packageName);

    static void setInstalled(const std::string& packageName, bool installed);
    // Every query fails with this message (nullopt: answers again).
    static void setFailure(std::optional<std::string> message);
    static const std::vector<std::string>& launched();
    static void reset();
};

}  // namespace engine::platform
