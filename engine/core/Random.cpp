/*
 * Produces floats and integers from one shared state that holds both the generator words and an
 * optional script. Each draw asks nextScripted first and turns to nextBits only on a negative
 * answer, so scripted draws leave the generator where it was. The state has no lock, and seeding
 * leaves a script in place.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {

struct RandomState {
    uint32_t s[4] = {0, 0, 0, 0};
    bool seeded = false;
    std::vector<float> script;
    size_t scriptPos = 0;
};

RandomState& state() {
    static RandomState r;
    return r;
}

// k must be 1 to 31, since a shift by 32 is undefined.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix32 spreads a 32-bit seed over the 128-bit state (never all zero).
uint32_t splitmix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// 24 bits of the draw on a grid from 0 to 1 inclusive, exact in float.
constexpr double UnitGrid = 16777215.0;

}  // namespace

void Random::seed(uint32_t seed) {
    auto& r = state();
    uint32_t x = seed;
    // splitmix32 advances x through its reference, so each word comes from a different step.
    for (auto& word : r.s) word = splitmix32(x);
    // From an all-zero state, the shifts and xors would give zero forever.
    if ((r.s[0] | r.s[1] | r.s[2] | r.s[3]) == 0) r.s[0] = 1;
    r.seeded = true;
}

uint32_t Random::nextBits() {
    auto& r = state();
    if (!r.seeded) seed(std::random_device{}());
    uint32_t* s = r.s;
    uint32_t result = rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

double Random::nextScripted() {
    auto& r = state();
    if (r.scriptPos >= r.script.size()) return -1.0;
    float v = r.script[r.scriptPos++];
    // Dropped with its last value, so the next draw uses the generator.
    if (r.scriptPos == r.script.size()) {
        r.script.clear();
        r.scriptPos = 0;
    }
    // clamp would let NaN through.
    if (std::isnan(v)) return 0.0;
    return std::clamp(static_cast<double>(v), 0.0, 1.0);
}

float Random::value() {
    double scripted = nextScripted();
    if (scripted >= 0) return static_cast<float>(scripted);
    // The top 24 bits give 0 to 16777215, so both 0 and 1 can occur.
    return static_cast<float>((nextBits() >> 8) / UnitGrid);
}

float Random::range(float min, float max) {
    double u = nextScripted();
    if (u < 0) u = (nextBits() >> 8) / UnitGrid;
    // Weighted form, so u = 0 and u = 1 give exactly min and max.
    double v = static_cast<double>(min) * (1.0 - u) + static_cast<double>(max) * u;
    float result = static_cast<float>(v);
    float lo = std::min(min, max), hi = std::max(min, max);
    // Guards the ends against rounding.
    return std::clamp(result, lo, hi);
}

int Random::range(int min, int max) {
    // Returns before drawing, so no scripted value is used up.
    if (min == max) return min;
    // Width in 64 bits: INT_MIN..INT_MAX does not overflow.
    int64_t width = min < max ? int64_t(max) - min : int64_t(min) - max;
    int64_t step;
    double u = nextScripted();
    // u = 1 would give width itself, so it is capped: range(0, 10) then yields 9.
    if (u >= 0) step = std::min(static_cast<int64_t>(u * static_cast<double>(width)), width - 1);
    else step = static_cast<int64_t>((static_cast<uint64_t>(nextBits()) * static_cast<uint64_t>(width)) >> 32);
    // Reversed bounds count down from min: range(10, 0) yields 10 to 1.
    return static_cast<int>(min < max ? int64_t(min) + step : int64_t(min) - step);
}

void Random::setScript(std::vector<float> draws) {
    auto& r = state();
    r.script = std::move(draws);
    r.scriptPos = 0;
}

void Random::clearScript() {
    auto& r = state();
    r.script.clear();
    r.scriptPos = 0;
}

std::size_t Random::scriptRemaining() {
    auto& r = state();
    return r.script.size() - r.scriptPos;
}

}  // namespace engine
