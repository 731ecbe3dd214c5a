#pragma once
// PNG encoding of 8-bit pixel rows (top row first).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class PngWriter {
public:
    // channels 3 (RGB) or 4 (RGBA); empty on bad input.
    static std::vector<uint8_t> encode(int width, int height, int channels, const std::vector<uint8_t>& pixels);
    // Encodes and writes the file (replacing it); false on failure.
    static bool write(const std::filesystem::path& path, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels);
};

}  // namespace engine
