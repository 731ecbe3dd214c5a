#pragma once
// The vibration layer, which the game keeps silent.
class VibrationManager {
public:
    static void initialize() {}
    static void triggerWarning() {}
};
