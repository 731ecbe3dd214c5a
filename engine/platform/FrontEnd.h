#pragma once
// What runs the frames on a platform: it feeds the platform's events into
// the engine before each frame, draws in the render phase, and after the
// frame shows it and says how much time the next frame advances. Two exist:
// the desktop window and the headless one.
namespace engine::platform {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual const char* name() const = 0;
    virtual bool isHeadless() const = 0;
    // Window, pointer and key events into the input state (before a frame).
    virtual void pollEvents() = 0;
    // After a frame: shows it (waiting out the frame time where frames are
    // paced); returns the unscaled seconds the next frame advances.
    virtual float endFrame() = 0;
};

}  // namespace engine::platform
