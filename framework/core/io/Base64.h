#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TLib {

// Standard Base64 (alphabet with "+" and "/", "=" padding). Decoding is
// strict: the length must be a multiple of 4, padding only at the end, no
// whitespace or other characters.
class Base64 {
public:
    static std::string encode(const std::vector<uint8_t>& bytes);
    static std::string encode(std::string_view bytes);
    static std::optional<std::vector<uint8_t>> decode(std::string_view text);
};

}  // namespace TLib
