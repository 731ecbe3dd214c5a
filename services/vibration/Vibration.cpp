/*
 * Passes vibration calls on to the device's vibrator and picks the back end for a platform.
 * Android keeps durations and patterns, while iOS drops them for the default vibration.
 */
#include "services/vibration/Vibration.h"

#include "engine/platform/Vibrator.h"

namespace TLib {

void VibrationAndroidObject::vibrate(int64_t duration) { engine::platform::Vibrator::vibrate(duration); }
void VibrationAndroidObject::vibrate(const std::vector<int64_t>& pattern, int repeat) {
    engine::platform::Vibrator::vibrate(pattern, repeat);
}
void VibrationAndroidObject::cancel() { engine::platform::Vibrator::cancel(); }

void VibrationIos::vibrate(int64_t) { engine::platform::Vibrator::vibrateDefault(); }
void VibrationIos::vibrate(const std::vector<int64_t>&, int) { engine::platform::Vibrator::vibrateDefault(); }

int64_t VibrationManagerCore::intensityDuration(eIntensity intensity) {
    switch (intensity) {
        case eIntensity::High: return 150;
        case eIntensity::Mid: return 80;
        case eIntensity::Low: return 20;
    }
    // Reached only by a number cast to the enum that names no intensity. The 0 returned then fails
    // the manager's duration > 0 test, so nothing vibrates.
    Console::error("Invalid vibration intensity {0}", static_cast<int>(intensity));
    return 0;
}

std::unique_ptr<Vibration> VibrationManagerCore::create(ePlatformKind platform) {
    switch (platform) {
        case ePlatformKind::Android: return std::make_unique<VibrationAndroid>();
        case ePlatformKind::Ios: return std::make_unique<VibrationIos>();
        // Other platforms get the silent base class rather than null.
        default: return std::make_unique<Vibration>();
    }
}

}  // namespace TLib
