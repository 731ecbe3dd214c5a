/*
 * Offers one conversion for three kinds of source, plus the resampling and row reversal it is
 * built from. The functions are static and keep no state between calls.
 */
#pragma once
// Resampling a texture to a grid of colours (pixel art, colour grids).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::ui {
// Used only through a pointer here, so the UI header is not needed.
class Image;
}

namespace TLib {

// Nearest takes one pixel, Biliner blends four, and Average takes the mean of the source pixels
// under a cell, which suits shrinking.
enum class ImageFilterMode { Nearest = 0, Biliner = 1, Average = 2 };

class Texture2DotColor {
public:
    // A null image, sprite or texture gives nullopt; otherwise the colours run row by row.
    static std::optional<std::vector<engine::Color>> ConvertTexture2Dots(engine::ui::Image* image, int width,
                                                                         int height, ImageFilterMode filter,
                                                                         bool isFlipVertical);
    static std::optional<std::vector<engine::Color>> ConvertTexture2Dots(const std::shared_ptr<engine::Sprite>& sprite,
                                                                         int width, int height, ImageFilterMode filter,
                                                                         bool isFlipVertical);
    static std::optional<std::vector<engine::Color>> ConvertTexture2Dots(
        const std::shared_ptr<engine::Texture2D>& texture, int width, int height, ImageFilterMode filter,
        bool isFlipVertical);
    // The size is cut to whole pixels, and the result is a new texture even when there is nothing
    // to sample.
    static std::shared_ptr<engine::Texture2D> ResizeTexture(const engine::Texture2D& source, engine::Vector2 size,
                                                            ImageFilterMode filterMode);
    static std::vector<engine::Color> FlipVerticalTexColor(const std::vector<engine::Color>& colors, int width,
                                                           int height);
};

}  // namespace TLib
