#pragma once
// The application and its frame. One fixed order, every frame:
//
//   1. platform events (pointer, keys, window, pause/resume, work posted from
//      other threads) into the input state          -> Phase::PlatformEvents
//   2. canvas input dispatch                        -> Phase::CanvasInput
//   3. fixed steps: a fixedDeltaTime accumulator over scaled time; each step
//      runs fixedUpdate, the physics step (Phase::Physics: engine/physics
//      first, then later systems), then the routines
//      waiting for the physics step. No fixed step runs at time scale 0.
//   4. update of every live component (start first, once)
//   5. asynchronous completions (resources, scene-load progress), then the
//      routines that are due (next frame, game and real seconds, other
//      routines, operations)                        -> Phase::Routines runs after them
//   6. lateUpdate
//   7. tweens (scaled and unscaled), then layout, then the immediate-mode
//      pass of the tools (engine/ui/Gui.h)          -> Phase::Tweens, Phase::Layout
//   8. render                                       -> Phase::Render
//   9. end-of-frame routines
//  10. deferred destruction, then a pending scene load is applied.
//
// A routine started during phase 4 that waits one frame resumes in the next
// frame's phase 5. The engine's own systems (audio in phase 1, canvas input,
// tweens, layout, screen capture) are installed in one list in
// Application.cpp, engineSystems(), in their order; a front end adds its
// render system when it opens, and later layers may add theirs with addSystem.
//
// Pause and resume: notifyPause() (window focus loss and gain, the test
// harness's pause() and resume()) is applied in phase 1 of the next frame,
// after the work posted from other threads and before the phase's systems.
// Notices are taken in the order they came; one that does not change the
// paused state is dropped. A change reaches, in this order, onApplicationPause
// of every live component (awake, enabled, active in the hierarchy, not
// destroyed) in the order the components were created, the persistent ones
// among them, then the subscribers of pauseChanged() in subscription order.
// Components created while the notice is delivered do not receive it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class Phase { PlatformEvents, CanvasInput, Physics, Routines, Tweens, Layout, Render, Cleanup };

struct ApplicationSettings {
    int targetFrameRate = 60;
    bool screenNeverSleep = false;
    bool multiTouchEnabled = true;
    bool runInBackground = false;
    std::string version = "1.0.0";
    std::string identifier = "com.wavemoor.game";
    std::string platform = "Linux";
};

class Application {
public:
    using SystemFn = std::function<void()>;

    // Systems are global and run in (order, registration) order within their
    // phase; adding one under a name already used replaces it.
    static void addSystem(Phase phase, const std::string& name, SystemFn fn, int order = 0);
    static void removeSystem(const std::string& name);

    // Runs one frame with the given unscaled frame time in seconds.
    static void runFrame(float unscaledDeltaSeconds);

    // Platform notices; applied in the next frame's first phase.
    static void notifyPause(bool paused);
    static void notifyFocus(bool focused);
    static bool isPaused();
    static bool isFocused();
    static Event<bool>& pauseChanged();

    // Work from other threads, run on the main thread in phase 1.
    static void postToMainThread(std::function<void()> fn);

    static void quit(int exitCode = 0);
    static bool isQuitRequested();
    static int exitCode();
    // onApplicationQuit for every live component, then everything is removed.
    static void shutdown();

    static ApplicationSettings& settings();
    static bool isMainThread();
    // Starts a fresh run: world, time, routines, resources and pending events.
    static void reset();
};

}  // namespace engine
