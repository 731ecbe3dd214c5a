#pragma once
// A pair of ints with their product, sum and difference (wrapping like the
// ints they are, never undefined).
#include <cstdint>

namespace TLib {

struct Int2 {
    int x = 0;
    int y = 0;

    int multi() const { return static_cast<int>(static_cast<uint32_t>(x) * static_cast<uint32_t>(y)); }
    int sum() const { return static_cast<int>(static_cast<uint32_t>(x) + static_cast<uint32_t>(y)); }
    int sub() const { return static_cast<int>(static_cast<uint32_t>(x) - static_cast<uint32_t>(y)); }
    bool operator==(const Int2&) const = default;
};

}  // namespace TLib
