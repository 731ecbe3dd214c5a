/*
 * Holds one pixel source and a queue of file paths for the whole process, and turns the queue into
 * PNG files when flush runs. captureScreenshot only records a path; the pixels are read in flush,
 * so a path queued earlier gets whatever the source returns at that later moment.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/testing/ResetRegistry.h"
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"

namespace engine {
namespace {
struct CaptureState {
    std::shared_ptr<PixelSource> source;
    std::vector<std::filesystem::path> queued;
};
CaptureState& st() {
    // Allocated on first use and not deleted, so the state stays usable while other statics are
    // destroyed at exit.
    static auto* s = new CaptureState;
    return *s;
}
}  // namespace

std::optional<PixelRows> PixelSource::readRows(int channels) {
    auto tex = readPixels();
    if (!tex) return std::nullopt;
    return PixelRows{tex->width(), tex->height(), channels, tex->toBytesTopDown(channels)};
}

void ScreenCapture::setSource(std::shared_ptr<PixelSource> source) { st().source = std::move(source); }
bool ScreenCapture::hasSource() { return st().source != nullptr; }

std::shared_ptr<Texture2D> ScreenCapture::readScreenPixels() {
    return st().source ? st().source->readPixels() : nullptr;
}

void ScreenCapture::captureScreenshot(const std::filesystem::path& path) { st().queued.push_back(path); }

int ScreenCapture::flush() {
    // The queue is emptied before any writing, so a failed path is logged and dropped, not tried
    // again at the next flush.
    auto queued = std::move(st().queued);
    st().queued.clear();
    int written = 0;
    for (auto& path : queued) {
        auto rows = st().source ? st().source->readRows(4) : std::nullopt;
        if (!rows) {
            Log::error("Screenshot not written (no frame to read): " + path.string());
            continue;
        }
        if (PngWriter::write(path, rows->width, rows->height, 4, rows->bytes)) ++written;
        else Log::error("Screenshot not written: " + path.string());
    }
    return written;
}

size_t ScreenCapture::pending() { return st().queued.size(); }
void ScreenCapture::reset() { st() = CaptureState{}; }
WM_HARNESS_RESET(ScreenCapture, [] { ScreenCapture::reset(); });

}  // namespace engine
