#pragma once
// The front end without a display: frames advance by a fixed step, nothing
// is drawn unless a screenshot is asked for (or every frame when asked),
// and then the frame is rendered into an off-screen software surface that
// is also the screen capture's pixel source. Audio stays silent.
#include <memory>

#include "engine/platform/FrontEnd.h"

namespace engine::sdl {
class OffscreenTarget;
}

namespace engine::platform {

class HeadlessFrontEnd : public FrontEnd {
public:
    explicit HeadlessFrontEnd(float frameSeconds = 1.0f / 60.0f);
    ~HeadlessFrontEnd() override;

    const char* name() const override { return "headless"; }
    bool isHeadless() const override { return true; }
    void pollEvents() override {}
    float endFrame() override { return m_frame; }

    void setRenderEveryFrame(bool v) { m_everyFrame = v; }
    sdl::OffscreenTarget& target() { return *m_target; }
    // Frames rendered so far.
    int renderedFrames() const { return m_rendered; }

private:
    void render();
    float m_frame;
    bool m_everyFrame = false;
    int m_rendered = 0;
    std::shared_ptr<sdl::OffscreenTarget> m_target;
};

}  // namespace engine::platform
