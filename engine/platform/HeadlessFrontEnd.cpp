/*
 * Hooks a render step into the application's Render phase for as long as the object lives, and
 * draws only when a capture is pending or every frame is wanted.
 */
#include "engine/platform/HeadlessFrontEnd.h"

#include "engine/Application.h"
#include "engine/render/ArtWarm.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"

namespace engine::platform {
namespace {
constexpr const char* kRenderSystem = "engine.frontend.render";
}

// A step of zero or less becomes 1/60 s, so time still advances.
HeadlessFrontEnd::HeadlessFrontEnd(float frameSeconds)
    : m_frame(frameSeconds > 0 ? frameSeconds : 1.0f / 60.0f), m_target(std::make_shared<sdl::OffscreenTarget>()) {
    sdl::SdlFontMetrics::install();
    ScreenCapture::setSource(m_target);
    // The lambda holds this, so the destructor must remove the system by the same name.
    Application::addSystem(
        Phase::Render, kRenderSystem, [this] { render(); }, 0);
}

HeadlessFrontEnd::~HeadlessFrontEnd() {
    Application::removeSystem(kRenderSystem);
    ScreenCapture::setSource(nullptr);
}

void HeadlessFrontEnd::render() {
    const bool warm = ArtWarm::take();
    if (!m_everyFrame && ScreenCapture::pending() == 0) {
        // Not drawn: the art the game expects to show soon is built on the renderer's workers meanwhile.
        if (warm) m_target->warmWorld();
        return;
    }
    m_target->render();
    ++m_rendered;
}

}  // namespace engine::platform
