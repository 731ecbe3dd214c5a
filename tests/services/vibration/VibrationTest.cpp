// Vibration: the game's haptics stay silent, the library layer's durations.
#include <gtest/gtest.h>

#include "engine/platform/Vibrator.h"
#include "engine/testing/Harness.h"
#include "services/vibration/Vibration.h"
#include "services/vibration/VibrationManager.h"

using engine::platform::Vibrator;

namespace {
// A manager whose on/off switch the test holds directly, in place of a game setting.
class TestVibrationManager : public TLib::VibrationManager<TestVibrationManager> {
public:
    bool enabled = true;
    bool isEnable() override { return enabled; }
};
}  // namespace

TEST(GameVibration, HapticTriggersAreAskedForButNeverVibrate) {
    engine::testing::Harness h;
    std::vector<std::string> asked;
    auto l =
        VibrationManager::haptics().listen([&](const VibrationManager::Haptic& hp) { asked.push_back(hp.trigger); });
    VibrationManager::initialize();
    VibrationManager::triggerSelection();
    VibrationManager::triggerSuccess();
    VibrationManager::triggerWarning();
    VibrationManager::triggerFailure();
    VibrationManager::triggerLightImpact();
    VibrationManager::triggerMediumImpact();
    VibrationManager::triggerHeavyImpact();
    EXPECT_EQ(asked, (std::vector<std::string>{"Selection", "Success", "Warning", "Failure", "LightImpact",
                                               "MediumImpact", "HeavyImpact"}));
    // All seven triggers reached the listener, yet none got as far as the vibrator.
    EXPECT_TRUE(Vibrator::recorded().empty());
    VibrationManager::triggerVibrate();  // no setting database: vibration counts as off
    EXPECT_TRUE(Vibrator::recorded().empty());
    VibrationManager::triggerDefault();  // whatever the setting
    ASSERT_EQ(Vibrator::recorded().size(), 1u);
    EXPECT_EQ(Vibrator::recorded()[0].kind, "default");
}

TEST(LibraryVibration, IntensitiesBecomeDurationsOnTheChosenBackEnd) {
    engine::testing::Harness h;
    TestVibrationManager m;
    // The platform kind picks the back end; the Android one records a duration in milliseconds.
    m.initialize(TLib::ePlatformKind::Android);
    m.vibrate(TLib::VibrationManagerCore::eIntensity::High);
    m.vibrate(TLib::VibrationManagerCore::eIntensity::Mid);
    m.vibrate(TLib::VibrationManagerCore::eIntensity::Low);
    // The fourth call, made with the switch off, must leave no record, which is why three are
    // expected below.
    m.enabled = false;
    m.vibrate(TLib::VibrationManagerCore::eIntensity::High);
    ASSERT_EQ(Vibrator::recorded().size(), 3u);
    EXPECT_EQ(Vibrator::recorded()[0].milliseconds, 150);
    EXPECT_EQ(Vibrator::recorded()[1].milliseconds, 80);
    EXPECT_EQ(Vibrator::recorded()[2].milliseconds, 20);

    // Switched on again so that the bad value is turned down for itself and not because vibration
    // is off.
    m.enabled = true;
    engine::testing::LogCapture log;
    // 7 matches no intensity, so it ends up as duration 0, which is refused in turn: two log lines
    // and no new record.
    m.vibrate(static_cast<TLib::VibrationManagerCore::eIntensity>(7));
    EXPECT_TRUE(log.contains("Invalid vibration intensity 7"));
    EXPECT_TRUE(log.contains("invalid vibrate duration 0"));
    EXPECT_EQ(Vibrator::recorded().size(), 3u);

    // Both keep the switch at its default of on, so any silence comes from the back end.
    TestVibrationManager ios, other;
    ios.initialize(TLib::ePlatformKind::Ios);
    // The explicit int64_t passes a duration instead of an intensity. The iOS back end does not
    // use the 500 ms as a timed vibration but records a plain "default" one.
    ios.vibrate(int64_t{500});
    EXPECT_EQ(Vibrator::recorded().back().kind, "default");
    other.initialize(TLib::ePlatformKind::Other);
    other.vibrate(int64_t{500});
    // Three Android records and one from iOS make four; the call on the other platform adds
    // nothing.
    EXPECT_EQ(Vibrator::recorded().size(), 4u) << "the silent back end";
}
