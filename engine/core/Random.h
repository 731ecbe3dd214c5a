#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The engine's global pseudo-random generator (xoshiro128**), main thread
// only. Deterministic for a given seed; seeded from the system's entropy on
// first use when nobody seeded it. Tests may script the unit draws: while a
// script is set, each draw takes the next scripted value in [0, 1] and maps
// it into the asked range, so exact ends (0, the total) can be forced.
class Random {
public:
    static void seed(uint32_t seed);

    // Uniform in [0, 1], both ends possible.
    static float value();
    // Uniform in [min, max], both ends possible; computed in double, so a
    // range wider than the float range does not overflow. min > max draws
    // from [max, min].
    static float range(float min, float max);
    // Uniform in [min, max): max is never returned unless min == max, which
    // gives min. With min > max the draw is in (max, min].
    static int range(int min, int max);

    // Scripted unit draws, used in order; values are clamped to [0, 1].
    // When the script runs out, draws come from the generator again.
    static void setScript(std::vector<float> draws);
    static void clearScript();
    static std::size_t scriptRemaining();

private:
    static uint32_t nextBits();
    // The next scripted draw, or a negative value when no script is active.
    static double nextScripted();
};

}  // namespace engine
