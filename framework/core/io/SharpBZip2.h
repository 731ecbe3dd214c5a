#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TLib {

// bzip2 compression of byte arrays. Errors (data that is not a bzip2
// stream, a truncated stream, text that is not Base64) throw
// std::runtime_error to the caller.
class SharpBZip2 {
public:
    // One bzip2 stream with block size 3 (300 000-byte blocks).
    static std::vector<uint8_t> Compress(const std::vector<uint8_t>& data);
    // The bytes of the first bzip2 stream of data, decompressed.
    static std::vector<uint8_t> Decompress(const std::vector<uint8_t>& data);
    // Base64 text -> bytes -> decompressed -> UTF-8 text.
    static std::string Decompress(std::string_view text);
};

}  // namespace TLib
