/*
 * Enlarges the camera's orthographic size in awake when the screen is relatively narrower than the
 * scaler's reference resolution.
 */
#include "framework/core/graphics/AutoOrthographicSizeMatch.h"

#include "engine/world/Camera.h"
#include "engine/platform/Screen.h"
#include "framework/core/console/Console.h"

namespace TLib {

void AutoOrthographicSizeMatch::awake() {
    Console::assertion(static_cast<bool>(m_mainCanvasScaler));
    auto* scaler = m_mainCanvasScaler.get();
    auto* camera = getComponent<engine::Camera>();
    if (!scaler || !camera) return;
    engine::Vector2 ref = scaler->referenceResolution();
    if (ref.x <= 0 || ref.y <= 0) return;
    // Reference 1080x1920 gives 0.5625 and a 1080x2400 screen 0.45, so ratio is 0.8 and a size of
    // 5 becomes 6.25.
    float ratio =
        (static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())) / (ref.x / ref.y);
    if (ratio < 1.f) camera->setOrthographicSize(camera->orthographicSize() / ratio);
}

}  // namespace TLib
