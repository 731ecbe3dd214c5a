#pragma once
// The device's vibrator. The desktop has none: this service records every
// vibration asked of it, so tests can tell a silent trigger from one that vibrates.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform {

class Vibrator {
public:
    struct Record {
        std::string kind;  // "duration", "pattern", "default", "cancel"
        int64_t milliseconds = 0;
        std::vector<int64_t> pattern;
        int repeat = -1;
    };
    static void vibrate(int64_t milliseconds);
    static void vibrate(const std::vector<int64_t>& pattern, int repeat);
    // The device's own short vibration.
    static void vibrateDefault();
    static void cancel();

    static const std::vector<Record>& recorded();
    static void reset();
};

}  // namespace engine::platform
