#pragma once
// PNG decoding on libpng: art files straight into the renderers' ARGB8888
// surfaces, downloads into textures. Palette, grey, 16-bit, transparency
// chunks and interlacing all come out as 8-bit colour with alpha.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class PngDecoder {
public:
    // Pictures larger than this a side are refused before anything is allocated for their pixels.
    static constexpr int kMaxSide = 16384;

    // Reads the header; the bytes must outlive the decoder.
    PngDecoder(const uint8_t* bytes, size_t size);
    explicit PngDecoder(const std::filesystem::path& file);
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    // False when the header was not a PNG's, or the picture is empty or too large.
    bool ok() const { return m_ok; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // One 32-bit word 0xAARRGGBB a pixel, straight alpha, rows `pitch` bytes apart (at least width * 4),
    // top row first. False on a broken stream; the pixels are then undefined. Reads once.
    bool readArgb(void* pixels, size_t pitch);
    // Bytes R, G, B, A, rows packed, bottom row first (as textures count them). Reads once.
    bool readRgbaBottomUp(uint8_t* pixels);

private:
    bool finish(uint32_t format, void* pixels, ptrdiff_t rowStride);

    struct Image;
    std::unique_ptr<Image> m_image;
    bool m_ok = false;
    int m_width = 0, m_height = 0;
};

// A PNG as an RGBA texture; null when the bytes are not a readable PNG.
std::shared_ptr<Texture2D> decodeImage(const std::vector<uint8_t>& bytes);

}  // namespace engine
