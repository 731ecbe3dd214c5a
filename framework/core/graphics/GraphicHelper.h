#pragma once
// Colour texts, sprites from textures, screenshot files and their sharing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace TLib {

class GraphicHelper {
public:
    static const std::string hexDigits;  // "0123456789ABCDEF"

    // Base-16 text to an opaque colour (invalid text throws, as the platform's parse does).
    static engine::Color hexToColor(const std::string& hex);
    // Six upper-case digits, each channel truncated; alpha ignored.
    static std::string colorToHex(engine::Color color);
    static engine::Color randColor();
    static std::shared_ptr<engine::Sprite> texture2DToSprite(const std::shared_ptr<engine::Texture2D>& texture);
    static std::shared_ptr<engine::Sprite> colorToSprite(int width, int height,
                                                         const std::vector<engine::Color>& colors,
                                                         engine::TextureFormat format = engine::TextureFormat::RGBA32,
                                                         bool mipmap = false, bool linear = true);
    // Writes the screen as PNG now; failures are logged, never thrown.
    static void captureScreenShot(const std::string& fullPathFileName);
    // Asks the engine for a screenshot after this frame; returns its path in the data folder.
    static std::string screenCapture(const std::string& filename = "ScreenCapture.png");
    static void shareScreenShotAndroid(engine::Component* component, std::string title, std::string description,
                                       std::string filename, std::function<void()> callback);
    static void shareScreenShotIos(engine::Component* component, std::string title, std::string description,
                                   std::string filename,
                                   std::function<void(const std::string&, const std::string&)> shareFunc,
                                   std::function<void()> callback);
};

}  // namespace TLib
