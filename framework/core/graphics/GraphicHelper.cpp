/*
 * Converts colours to and from hexadecimal text, wraps textures in sprites, and saves or shares
 * screenshots. Sharing runs as a routine on the caller's component: both public share methods
 * start coShare, which builds a path in the data folder, captures through captureScreenShot and
 * then hands the path on. Failures while capturing or sharing are written to the console and do
 * not reach the caller, so the final callback signals the end of the attempt, not its success.
 */
#include "framework/core/graphics/GraphicHelper.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/PngWriter.h"
#include "engine/render/ScreenCapture.h"
#include "framework/core/console/Console.h"

namespace TLib {
namespace {
std::string dataPath(const std::string& filename) {
    return engine::platform::DataFolder::path().string() + "/" + filename;
}

// The share routines: capture at the end of the frame, hand the file over,
// call back, end a frame later.
engine::Routine coShare(bool android, std::string title, std::string description, std::string filename,
                        std::function<void(const std::string&, const std::string&)> shareFunc,
                        std::function<void()> callback) {
    co_await engine::endOfFrame();
    std::string path = dataPath(filename);
    GraphicHelper::captureScreenShot(path);
    // captureScreenShot catches its own errors and returns nothing, so the file's presence decides
    // whether there is something to share.
    if (!std::filesystem::exists(path)) {
        Console::trace("Not exist screen shopt {0}", path);
    } else {
        Console::trace("share exist file {0}", path);
        try {
            if (android) {
                (void)description;
                // The Android activity and its file provider exist only in the Android player.
                throw std::runtime_error("Android share: no Android activity on this platform");
            }
            if (shareFunc) shareFunc(path, title);
        } catch (const std::exception& e) {
            // Catching here keeps a throwing shareFunc from ending the routine before the callback
            // runs.
            Console::exception(e);
        }
    }
    if (callback) callback();
    co_await engine::nextFrame();
}
}  // namespace

const std::string GraphicHelper::hexDigits = "0123456789ABCDEF";

engine::Color GraphicHelper::hexToColor(const std::string& hex) {
    size_t used = 0;
    // stoull throws by itself on empty text or text without a leading number; it stops at the
    // first character that is not a digit of the base, which the comparison of used with the full
    // length turns into an error ("12G4" stops at 2).
    unsigned long long n = std::stoull(hex, &used, 16);
    if (used != hex.size() || n > 0xFFFFFFFFull)
        throw std::invalid_argument("hexToColor: not a base-16 number: " + hex);
    // "FF8000" gives 255, 128 and 0, so about (1, 0.502, 0). With eight digits the top byte is
    // dropped and alpha stays 1: "80FF0000" is opaque red.
    return {((n >> 16) & 255) / 255.f, ((n >> 8) & 255) / 255.f, (n & 255) / 255.f, 1.f};
}

std::string GraphicHelper::colorToHex(engine::Color c) {
    std::string out;
    for (float v : {c.r, c.g, c.b}) {
        // Truncates rather than rounds: 0.5 gives 127.5, then 127, written "7F". The mask keeps
        // both digit indexes within 0 to 15; components are expected in 0 to 1, as 2 would give
        // 510 and wrap to 254.
        int b = static_cast<int>(v * 255.f) & 255;
        out += hexDigits[static_cast<size_t>(b >> 4)];
        out += hexDigits[static_cast<size_t>(b & 15)];
    }
    return out;
}

engine::Color GraphicHelper::randColor() {
    // Separate statements fix the order of the three draws taken from the shared random source.
    float r = engine::Random::range(0.f, 1.f);
    float g = engine::Random::range(0.f, 1.f);
    float b = engine::Random::range(0.f, 1.f);
    return {r, g, b, 1.f};
}

std::shared_ptr<engine::Sprite> GraphicHelper::texture2DToSprite(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    // The last argument is {0.5, 0.5} here but {0, 0} in colorToSprite, so sprites from the two
    // are not interchangeable in placement.
    return engine::Sprite::create(
        texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> GraphicHelper::colorToSprite(int width, int height,
                                                             const std::vector<engine::Color>& colors,
                                                             engine::TextureFormat format, bool mipmap, bool linear) {
    auto tex = std::make_shared<engine::Texture2D>(width, height, format, mipmap, linear);
    // The pixels go in and are applied before the sprite is made over the whole texture.
    tex->setPixels(colors);
    tex->apply();
    return engine::Sprite::create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                                  {0, 0});
}

void GraphicHelper::captureScreenShot(const std::string& fullPathFileName) {
    try {
        // Both failures below are thrown so that the single handler reports them. The channel
        // count given to the writer must match the one given to toBytesTopDown, or the rows would
        // be misread.
        auto screen = engine::ScreenCapture::readScreenPixels();
        if (!screen) throw std::runtime_error("no screen pixels to read");
        // 24-bit RGB, as the capture texture is made.
        if (!engine::PngWriter::write(fullPathFileName, screen->width(), screen->height(), 3,
                                      screen->toBytesTopDown(3)))
            throw std::runtime_error("cannot write " + fullPathFileName);
        Console::trace("Screenshot to: {0}", fullPathFileName);
    } catch (const std::exception& e) {
        Console::error("Fail CaptureScreenShot");
        Console::exception(e);
    }
}

// Takes a file name relative to the data folder, unlike captureScreenShot, which wants the full
// path. The returned path is not checked for a file here.
std::string GraphicHelper::screenCapture(const std::string& filename) {
    std::string path = dataPath(filename);
    engine::ScreenCapture::captureScreenshot(path);
    Console::trace("Screenshot location=" + path);
    return path;
}

void GraphicHelper::shareScreenShotAndroid(engine::Component* component, std::string title, std::string description,
                                           std::string filename, std::function<void()> callback) {
    // Without a component no routine starts, so the callback is not called either.
    if (!component) return;
    component->startRoutine(
        coShare(true, std::move(title), std::move(description), std::move(filename), nullptr, std::move(callback)));
}

void GraphicHelper::shareScreenShotIos(engine::Component* component, std::string title, std::string description,
                                       std::string filename,
                                       std::function<void(const std::string&, const std::string&)> shareFunc,
                                       std::function<void()> callback) {
    if (!component) return;
    component->startRoutine(coShare(false, std::move(title), std::move(description), std::move(filename),
                                    std::move(shareFunc), std::move(callback)));
}

}  // namespace TLib
