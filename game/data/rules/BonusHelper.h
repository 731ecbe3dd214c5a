#pragma once
// A value raised by a buff, in whole numbers. A buff is held as a fraction
// (0.15 for 15 %); multiplying that float by a price and rounding up would
// turn 0.15 x 100 = 15.000001 into 16. The fraction is taken as whole
// percent first, so 15 % of 100 is exactly 15.
#include <cstdint>

class BonusHelper {
public:
    // The fraction as whole percent, to the nearest.
    static int64_t percent(float fraction);
    // The bonus on value: percent x value / 100, rounded up; 0 for no or a negative buff.
    static int64_t bonus(int64_t value, float fraction);
};
