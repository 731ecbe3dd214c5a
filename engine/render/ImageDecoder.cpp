#include "engine/render/ImageDecoder.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace engine {

struct PngDecoder::Image {
    png_image png;
};

namespace {
// ARGB8888 words in memory: bytes B, G, R, A on little-endian machines, A, R, G, B on big-endian ones.
constexpr uint32_t kArgbWords = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
}  // namespace

PngDecoder::PngDecoder(const uint8_t* bytes, size_t size) : m_image(std::make_unique<Image>()) {
    std::memset(&m_image->png, 0, sizeof m_image->png);
    m_image->png.version = PNG_IMAGE_VERSION;
    if (!bytes || size == 0) return;
    if (!png_image_begin_read_from_memory(&m_image->png, bytes, size)) return;
    m_width = static_cast<int>(std::min<png_uint_32>(m_image->png.width, kMaxSide + 1));
    m_height = static_cast<int>(std::min<png_uint_32>(m_image->png.height, kMaxSide + 1));
    m_ok = m_width > 0 && m_height > 0 && m_width <= kMaxSide && m_height <= kMaxSide;
}

PngDecoder::PngDecoder(const std::filesystem::path& file) : m_image(std::make_unique<Image>()) {
    std::memset(&m_image->png, 0, sizeof m_image->png);
    m_image->png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&m_image->png, file.c_str())) return;
    m_width = static_cast<int>(std::min<png_uint_32>(m_image->png.width, kMaxSide + 1));
    m_height = static_cast<int>(std::min<png_uint_32>(m_image->png.height, kMaxSide + 1));
    m_ok = m_width > 0 && m_height > 0 && m_width <= kMaxSide && m_height <= kMaxSide;
}

PngDecoder::~PngDecoder() { png_image_free(&m_image->png); }

bool PngDecoder::finish(uint32_t format, void* pixels, ptrdiff_t rowStride) {
    if (!m_ok || !pixels) return false;
    m_ok = false;  // the stream is spent either way
    m_image->png.format = format;
    // 16-bit samples are taken as the sRGB values they nearly always are, scaled to 8 bits, rather than as
    // linear light to be re-encoded.
    m_image->png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    return png_image_finish_read(&m_image->png, nullptr, pixels, static_cast<png_int_32>(rowStride), nullptr) != 0;
}

bool PngDecoder::readArgb(void* pixels, size_t pitch) {
    if (pitch < static_cast<size_t>(m_width) * 4 || pitch % 4 != 0 ||
        pitch > static_cast<size_t>(std::numeric_limits<png_int_32>::max()))
        return false;
    return finish(kArgbWords, pixels, static_cast<ptrdiff_t>(pitch));
}

bool PngDecoder::readRgbaBottomUp(uint8_t* pixels) {
    // A negative stride fills the buffer from its last row back.
    return finish(PNG_FORMAT_RGBA, pixels, -static_cast<ptrdiff_t>(m_width) * 4);
}

std::shared_ptr<Texture2D> decodeImage(const std::vector<uint8_t>& bytes) {
    PngDecoder png(bytes.data(), bytes.size());
    if (!png.ok()) return nullptr;
    const size_t count = static_cast<size_t>(png.width()) * png.height();
    std::vector<uint8_t> rgba(count * 4);
    if (!png.readRgbaBottomUp(rgba.data())) return nullptr;
    auto texture = std::make_shared<Texture2D>(png.width(), png.height());
    const uint8_t* p = rgba.data();
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x, p += 4) texture->setPixel(x, y, Color::fromBytes(p[0], p[1], p[2], p[3]));
    texture->apply();
    return texture;
}

}  // namespace engine
