/*
 * Turns a picture into a flat, row by row list of colours at a requested grid size. The image and
 * sprite overloads unwrap their argument and pass it on to the texture overload, which resamples,
 * reads the pixels back and reverses the rows on request. A null at one of these stages is logged
 * and ends in nullopt. The source texture is only read, as resampling fills a new one.
 */
#include "framework/core/graphics/Texture2DotColor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace TLib {

std::optional<std::vector<engine::Color>> Texture2DotColor::ConvertTexture2Dots(engine::ui::Image* image, int width,
                                                                                int height, ImageFilterMode filter,
                                                                                bool flip) {
    if (!image) {
        engine::Log::error("image is null");
        return std::nullopt;
    }
    return ConvertTexture2Dots(image->sprite(), width, height, filter, flip);
}

std::optional<std::vector<engine::Color>> Texture2DotColor::ConvertTexture2Dots(
    const std::shared_ptr<engine::Sprite>& sprite, int width, int height, ImageFilterMode filter, bool flip) {
    if (!sprite) {
        engine::Log::error("image is null");
        return std::nullopt;
    }
    return ConvertTexture2Dots(sprite->texture(), width, height, filter, flip);
}

std::optional<std::vector<engine::Color>> Texture2DotColor::ConvertTexture2Dots(
    const std::shared_ptr<engine::Texture2D>& texture, int width, int height, ImageFilterMode filter, bool flip) {
    if (!texture) {
        engine::Log::error("texture2D is null");
        return std::nullopt;
    }
    // From here on the resized texture's own width and height are used, so the flip works with the
    // dimensions the pixels were read at.
    auto resized = ResizeTexture(*texture, {static_cast<float>(width), static_cast<float>(height)}, filter);
    std::vector<engine::Color> colors = resized->getPixels();
    if (flip) colors = FlipVerticalTexColor(colors, resized->width(), resized->height());
    return colors;
}

std::shared_ptr<engine::Texture2D> Texture2DotColor::ResizeTexture(const engine::Texture2D& src, engine::Vector2 size,
                                                                   ImageFilterMode mode) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto out = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    // The sizes are divisors below, so a target without area or an empty source returns the new
    // texture before any pixel is written.
    if (w <= 0 || h <= 0 || src.width() == 0 || src.height() == 0) return out;
    const float sw = static_cast<float>(src.width()), sh = static_cast<float>(src.height());
    // Samples past the right or top edge read the edge pixel (the texture clamps).
    auto P = [&](float x, float y) { return src.getPixel(static_cast<int>(x), static_cast<int>(y)); };
    // Half the source area covered by one target cell, used by Average: 4 source columns onto 2
    // cells give rx = 1.
    const float rx = sw / size.x * 0.5f, ry = sh / size.y * 0.5f;
    std::vector<engine::Color> colors(static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) {
        // The remainder of i is the target column and the quotient its row, both scaled to source
        // coordinates. From 4 columns to 2, cell 1 samples at x = 2.
        float x = std::fmod(static_cast<float>(i), size.x) / size.x * sw;
        float y = std::floor(static_cast<float>(i) / size.x) / size.y * sh;
        engine::Color c;
        switch (mode) {
            case ImageFilterMode::Nearest:
                c = P(std::nearbyint(x), std::nearbyint(y));  // halves to even
                break;
            case ImageFilterMode::Biliner: {
                // Blends the four surrounding pixels, first along x and then along y. On a whole
                // coordinate floor and ceil coincide and the weight is 0, so that pixel is taken
                // as it is.
                float fx = std::floor(x), cx = std::ceil(x), fy = std::floor(y), cy = std::ceil(y);
                engine::Color bottom = engine::Color::lerp(P(fx, fy), P(cx, fy), x - fx);
                engine::Color top = engine::Color::lerp(P(fx, cy), P(cx, cy), x - fx);
                c = engine::Color::lerp(bottom, top, y - fy);
                break;
            }
            case ImageFilterMode::Average: {
                // The box is cut to the source, so border cells average fewer pixels. With rx = 1,
                // x = 0 covers column 0 alone, while x = 2 covers columns 1 and 2.
                int r0 = std::max(static_cast<int>(std::floor(y - ry)), 0);
                int r1 = std::min(static_cast<int>(std::ceil(y + ry)), src.height());
                int c0 = std::max(static_cast<int>(std::floor(x - rx)), 0);
                int c1 = std::min(static_cast<int>(std::ceil(x + rx)), src.width());
                engine::Color sum{0, 0, 0, 0};
                int n = 0;
                for (int row = r0; row < r1; ++row)
                    for (int col = c0; col < c1; ++col) {
                        sum = sum + src.getPixel(col, row);
                        ++n;
                    }
                // Dividing by the pixels really summed, not by the full box, keeps the border from
                // darkening.
                c = n > 0 ? sum * (1.f / static_cast<float>(n)) : P(x, y);
                break;
            }
        }
        colors[static_cast<size_t>(i)] = c;
    }
    out->setPixels(colors);
    out->apply();
    return out;
}

std::vector<engine::Color> Texture2DotColor::FlipVerticalTexColor(const std::vector<engine::Color>& colors, int width,
                                                                  int height) {
    std::vector<engine::Color> out(colors.size());
    // A list too short for the given dimensions comes back unchanged, since the row copies would
    // read past its end.
    if (width <= 0 || height <= 0 || colors.size() < static_cast<size_t>(width) * height) return colors;
    // Output row r comes from row height - 1 - r: of three rows, 0 and 2 change places and 1
    // stays.
    for (int r = 0; r < height; ++r)
        std::copy_n(colors.begin() + static_cast<ptrdiff_t>(height - 1 - r) * width, width,
                    out.begin() + static_cast<ptrdiff_t>(r) * width);
    return out;
}

}  // namespace TLib
