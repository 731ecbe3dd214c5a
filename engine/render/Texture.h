#pragma once
// Pixel images held in memory (screenshots, generated sprites, downloads)
// and sprites cut from them. Named sprites of the art table are looked up by
// the renderer from their name alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24 };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmap = false,
              bool linear = false);

    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFormat format() const { return m_format; }
    bool mipmap() const { return m_mipmap; }
    bool linear() const { return m_linear; }

    // Row by row from the bottom row, as the renderers read them.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    const std::vector<Color>& getPixels() const { return m_pixels; }
    void setPixels(const std::vector<Color>& pixels);
    // Uploads the pixels to the renderer; counts versions so front ends can refresh.
    void apply() { ++m_version; }
    uint64_t version() const { return m_version; }

    // 8-bit channels, rows from the top (as image files store them).
    std::vector<uint8_t> toBytesTopDown(int channels) const;
    std::vector<uint8_t> encodeToPNG() const;

private:
    int m_width, m_height;
    TextureFormat m_format;
    bool m_mipmap, m_linear;
    std::vector<Color> m_pixels;
    uint64_t m_version = 0;
};

class Sprite {
public:
    // A sprite of the art table, drawn by name.
    static std::shared_ptr<Sprite> named(std::string name);
    // A sprite over a rectangle (pixels) of a texture with a pivot in 0..1.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot);

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    Rect rect() const { return m_rect; }
    Vector2 pivot() const { return m_pivot; }

private:
    std::string m_name;
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot{0.5f, 0.5f};
};

}  // namespace engine
