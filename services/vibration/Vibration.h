#pragma once
// The library's vibration layer: a back end per phone platform and a
// manager that turns intensities into durations. The game itself uses the
// game's VibrationManager, not this layer.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base/PlainSingleton.h"
#include "framework/core/console/Console.h"

namespace TLib {

// The silent back end of platforms without a vibrator.
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void vibrate(int64_t /*duration*/) {}
    virtual void vibrate(const std::vector<int64_t>& /*pattern*/, int /*repeat*/) {}
    virtual void cancel() {}
};

// The vibrator service of the device, obtained once.
class VibrationAndroidObject {
public:
    static void vibrate(int64_t duration);
    static void vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void cancel();
};

class VibrationAndroid : public Vibration {
public:
    void vibrate(int64_t duration) override { VibrationAndroidObject::vibrate(duration); }
    void vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        VibrationAndroidObject::vibrate(pattern, repeat);
    }
    void cancel() override { VibrationAndroidObject::cancel(); }
};

// One default vibration of the device, whatever the duration or pattern.
class VibrationIos : public Vibration {
public:
    void vibrate(int64_t duration) override;
    void vibrate(const std::vector<int64_t>& pattern, int repeat) override;
};

enum class ePlatformKind { Android, Ios, Other };

class VibrationManagerCore {
public:
    enum class eIntensity : int { High = 0, Mid = 1, Low = 2 };
    static int64_t intensityDuration(eIntensity intensity);
    static std::unique_ptr<Vibration> create(ePlatformKind platform);
};

// Generic over the game's subclass, which says when vibration is allowed.
template <class T>
class VibrationManager : public PlainSingleton<T> {
public:
    using eIntensity = VibrationManagerCore::eIntensity;

    virtual ~VibrationManager() = default;
    virtual void Dispose() {}
    virtual bool isEnable() = 0;
    virtual void initialize(ePlatformKind platform) { m_vibration = VibrationManagerCore::create(platform); }
    virtual void vibrate(eIntensity intensity) { vibrate(getIntensityDuration(intensity)); }
    virtual void vibrate(int64_t duration) {
        Console::assertion(duration > 0, "invalid vibrate duration {0}", duration);
        // An invalid duration stops at the assertion: the device refuses one anyway.
        if (duration > 0 && isEnable() && m_vibration) m_vibration->vibrate(duration);
    }
    virtual int64_t getIntensityDuration(eIntensity intensity) {
        return VibrationManagerCore::intensityDuration(intensity);
    }
    void createDefault() { m_vibration = std::make_unique<Vibration>(); }

protected:
    std::unique_ptr<Vibration> m_vibration;
};

}  // namespace TLib
