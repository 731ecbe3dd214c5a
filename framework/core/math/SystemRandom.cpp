#include "framework/core/math/SystemRandom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time/Clock.h"

namespace TLib {

namespace {

// [min, max) by the shared rules; 64 bits so that any int64 bounds work.
int64_t drawRange(std::mt19937& gen, int64_t min, int64_t max) {
    if (min == max) return min;
    if (min < max) return std::uniform_int_distribution<int64_t>(min, max - 1)(gen);
    return std::uniform_int_distribution<int64_t>(max + 1, min)(gen);
}

// Bounds whose millionths fit in 64 bits with room to spare take the integer draw.
constexpr double MillionthsLimit = 4.0e18;

bool fitsMillionths(float scaled) {
    return std::isfinite(scaled) && std::fabs(static_cast<double>(scaled)) < MillionthsLimit;
}

}  // namespace

uint32_t SystemRandom::seedFromTicks(int64_t ticks) {
    // The low 32 bits as a signed int plus 1, wrapping at the top of the int range.
    return static_cast<uint32_t>(ticks) + 1u;
}

std::mt19937& SystemRandom::random() {
    static std::mt19937 gen(seedFromTicks(engine::Clock::now().ticks()));
    return gen;
}

int SystemRandom::range(int min, int max) { return static_cast<int>(drawRange(random(), min, max)); }

int SystemRandom::range(int max) { return range(0, max); }

int SystemRandom::value() {
    return std::uniform_int_distribution<int>(0, std::numeric_limits<int>::max() - 1)(random());
}

float SystemRandom::range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return min;
    // The products are single precision, as the millionths have always been taken.
    float sm = min * 1000000.f, sn = max * 1000000.f;
    if (fitsMillionths(sm) && fitsMillionths(sn)) {
        int64_t m = static_cast<int64_t>(sm), n = static_cast<int64_t>(sn);
        float v = static_cast<float>(drawRange(random(), m, n)) / 1000000.f;
        // Turning millionths back into a float can round onto the excluded upper bound.
        if (min < max) return std::clamp(v, min, std::nextafter(max, min));
        return v;
    }
    // Far beyond any millionth step a float can show: a plain draw in [min, max).
    if (min == max) return min;
    double lo = std::min(min, max), hi = std::max(min, max);
    double v = lo + (hi - lo) * std::uniform_real_distribution<double>(0.0, 1.0)(random());
    float result = static_cast<float>(v);
    if (min < max) return result < max ? std::max(result, min) : std::nextafter(max, min);
    return result > max ? std::min(result, min) : std::nextafter(max, min);
}

}  // namespace TLib
