/*
 * Turns a buff fraction into a whole-number bonus on a value.
 */
#include "game/data/rules/BonusHelper.h"

#include <cmath>

int64_t BonusHelper::percent(float fraction) { return std::llround(static_cast<double>(fraction) * 100.0); }

int64_t BonusHelper::bonus(int64_t value, float fraction) {
    const int64_t pct = percent(fraction);
    if (pct <= 0 || value <= 0) return 0;
    // Adding 99 before the division rounds up: 15 % of 10 is (150 + 99) / 100 = 2.
    return (pct * value + 99) / 100;
}
