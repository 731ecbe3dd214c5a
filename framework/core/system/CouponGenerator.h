#pragma once
// Random coupon codes: 12 of the 62 letters and digits in random order,
// upper-cased (so a letter may occur twice), never starting with '0'.
#include <optional>
#include <string>
#include <vector>

namespace TLib {

class CouponGenerator {
public:
    // Nothing when the draw starts with the digit 0.
    static std::optional<std::string> generateCouponUUID();
    // count codes, each drawn again until it is not empty; not compared with each other.
    static std::vector<std::string> generateCouponUUIDs(int count);
};

}  // namespace TLib
