/*
 * Stores an image as float colours in one vector, bottom row first, and converts it to 8-bit rows,
 * top row first, for the PNG encoder. Pixel (x, y) sits at y * width + x, so (1, 2) in a texture 4
 * wide is element 9.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/render/PngWriter.h"

namespace engine {

// Negative sizes become 0. m_pixels is sized from the clamped members, which relies on their being
// declared before it.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmap, bool linear)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_format(format),
      m_mipmap(mipmap),
      m_linear(linear),
      m_pixels(static_cast<size_t>(m_width) * m_height, Color::clear()) {}

Color Texture2D::getPixel(int x, int y) const {
    if (m_width == 0 || m_height == 0) return Color::clear();
    // Out-of-range reads clamp to the edge, as the samplers do.
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Texture2D::setPixel(int x, int y, Color c) {
    // Writes outside the image are dropped, whereas getPixel clamps its reads to the edge.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<size_t>(y) * m_width + x] = c;
}

void Texture2D::setPixels(const std::vector<Color>& pixels) {
    // The shorter length wins: a short input leaves the remaining pixels unchanged, and a long one
    // never resizes the image.
    size_t n = std::min(pixels.size(), m_pixels.size());
    std::copy_n(pixels.begin(), n, m_pixels.begin());
}

std::vector<uint8_t> Texture2D::toBytesTopDown(int channels) const {
    std::vector<uint8_t> out(static_cast<size_t>(m_width) * m_height * channels);
    // Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps the value within what a
    // byte can hold.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    size_t o = 0;
    for (int y = m_height - 1; y >= 0; --y)
        for (int x = 0; x < m_width; ++x) {
            const Color& c = m_pixels[static_cast<size_t>(y) * m_width + x];
            out[o++] = byte(c.r);
            out[o++] = byte(c.g);
            out[o++] = byte(c.b);
            if (channels == 4) out[o++] = byte(c.a);
        }
    return out;
}

std::vector<uint8_t> Texture2D::encodeToPNG() const {
    int ch = m_format == TextureFormat::RGB24 ? 3 : 4;
    return PngWriter::encode(m_width, m_height, ch, toBytesTopDown(ch));
}

std::shared_ptr<Sprite> Sprite::named(std::string name) {
    auto s = std::make_shared<Sprite>();
    s->m_name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->m_texture = std::move(texture);
    s->m_rect = rect;
    s->m_pivot = pivot;
    return s;
}

}  // namespace engine
