#pragma once
// Frame time, read by everything; written by the application's frame.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();  // scaled; fixedDeltaTime inside fixed steps
    static float unscaledDeltaTime();
    static float timeScale();  // 0 while a TimeStop is held
    // The speed of game time while nothing stops it (TimeStop counts who
    // stops it); negative values are taken as 0.
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);
    static float maximumDeltaTime();  // a longer frame is taken as this long
    static double time();  // scaled time since start-up
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static bool inFixedTimeStep();

    // For the application and the harness.
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.f / 3.f;
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, fixedAccumulator = 0;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
    static void reset();
};

}  // namespace engine
