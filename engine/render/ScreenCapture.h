#pragma once
// Screenshots. The front end provides the pixels of the last rendered frame
// through a PixelSource; a capture asked for during a frame is written as
// PNG after that frame's render phase.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// 8-bit rows of a frame, top row first (as image files store them).
struct PixelRows {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> bytes;
};

class PixelSource {
public:
    virtual ~PixelSource() = default;
    // The frame's pixels (bottom row first), or none when nothing can be read.
    virtual std::shared_ptr<Texture2D> readPixels() = 0;
    // The same as 8-bit rows of 3 or 4 channels; sources that hold bytes answer without the float copy.
    virtual std::optional<PixelRows> readRows(int channels);
};

class ScreenCapture {
public:
    static void setSource(std::shared_ptr<PixelSource> source);
    static bool hasSource();
    // The screen's pixels now (null without a source).
    static std::shared_ptr<Texture2D> readScreenPixels();
    // Queues a PNG of this frame, written after the render phase (replacing the file).
    static void captureScreenshot(const std::filesystem::path& path);
    // Writes the queued captures (the render phase); returns how many were written.
    static int flush();
    static size_t pending();
    static void reset();
};

}  // namespace engine
