#pragma once
// One shared generator of the standard library, apart from the engine's:
// created on first use and seeded from the local clock, never reseeded.
// Main thread only.
#include <cstdint>
#include <random>

namespace TLib {

class SystemRandom {
public:
    // [min, max); equal bounds give min; inverted bounds draw from (max, min].
    static int range(int min, int max);
    // [0, max), by the same rules.
    static int range(int max);
    // A non-negative int below the largest int.
    static int value();
    // Steps of 0.000001 in [min, max), by the integer rules over min and max
    // times 1000000, taken in 64 bits so wide ranges do not overflow; bounds
    // beyond about 4e12 draw plainly in [min, max). A bound that is not
    // finite gives min.
    static float range(float min, float max);

    // The seed taken from a clock reading: its low 32 bits as a signed int, plus 1 (wrapping).
    static uint32_t seedFromTicks(int64_t ticks);

private:
    static std::mt19937& random();
};

}  // namespace TLib
