#pragma once
// The game's haptics. On this platform the haptic triggers do not vibrate;
// each is announced on haptics() with whether the player's vibration setting
// is on, so tests can see that the game asked. triggerDefault and
// triggerVibrate, which nothing in the game calls, do vibrate.
#include <string>

#include "engine/core/Tap.h"

class VibrationManager {
public:
    struct Haptic {
        std::string trigger;  // "Selection", "Success", "Warning", "Failure", "LightImpact", ...
        bool settingOn = false;
    };

    static void initialize() {}
    static void triggerDefault();
    static void triggerVibrate();
    static void triggerSelection();
    static void triggerSuccess();
    static void triggerWarning();
    static void triggerFailure();
    static void triggerLightImpact();
    static void triggerMediumImpact();
    static void triggerHeavyImpact();

    static engine::Tap<Haptic>& haptics();
};
