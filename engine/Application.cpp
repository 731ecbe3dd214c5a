/*
 * Drives the program one frame at a time: runFrame moves the clock, then walks the live
 * components, the routines and the registered systems in a fixed order, and ends with deferred
 * destruction and scene changes. Systems, posted work, pause notices and the quit request share
 * one AppState, reached through app(). Of that state only the posted queue has a mutex, so the
 * rest belongs to the thread that runs the frames. Posted work and pause notices wait in queues
 * until the next frame starts. A quit is only recorded; runFrame does not look at it.
 */
#include "engine/world/Light.h"
#include "engine/world/Material.h"
#include "engine/Application.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/ScreenCapture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/world/VisibilityGroup.h"

namespace engine {
namespace {
struct System {
    Phase phase;
    std::string name;
    Application::SystemFn fn;
    int order;
    uint64_t seq;
};
std::vector<System> engineSystems();

struct AppState {
    std::vector<System> systems = engineSystems();
    // Must stay declared after systems, whose size it reads. The ten built-in systems hold 1 to
    // 10, so the first one added gets 11.
    uint64_t seq = systems.size();
    std::mutex postMutex;
    std::vector<std::function<void()>> posted;
    std::vector<bool> pauseEvents;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    int exitCode = 0;
    ApplicationSettings settings;
    Event<bool> pauseChanged;
    // The thread that first touches the state, until reset() makes its caller the main thread.
    std::thread::id mainThread = std::this_thread::get_id();
};
// Created on first use and never freed, so it stays valid for code that runs during static
// destruction.
AppState& app() {
    static auto* s = new AppState;
    return *s;
}

// The engine's own systems, every one of them, in frame order. Front ends add
// their render system (order 0) when they open; the capture runs after it.
std::vector<System> engineSystems() {
    // This list is not sorted here. Until the first addSystem sorts it, systems run as written, so
    // entries of one phase must stand in ascending order.
    std::vector<System> list = {
        // Sound positions move at the start of the frame by the time that passed.
        {Phase::PlatformEvents, "engine.audio", [] { AudioBackend::current().update(Time::unscaledDeltaTime()); }, 0,
         0},
        // Web answers arrive with the platform's other events, before anything of the frame runs.
        {Phase::PlatformEvents, "engine.webRequests", [] { platform::WebRequests::pollCurrent(); }, 1, 0},
        // The advert network's events run on its thread while this waits.
        {Phase::PlatformEvents, "engine.adNetwork", [] { platform::AdNetwork::pollCurrent(); }, 2, 0},
        {Phase::CanvasInput, "engine.ui.input", [] { ui::Input::dispatch(); }, 0, 0},
        {Phase::Physics, "engine.physics", [] { physics::Physics::step(Time::fixedDeltaTime()); }, 0, 0},
        {Phase::Tweens, "engine.tweens", [] { tween::Tweens::update(); }, 0, 0},
        {Phase::Layout, "engine.ui.layout", [] { ui::LayoutGroup::runLayoutPass(); }, 0, 0},
        // Once the world has moved for the frame (late updates, tweens), with or without a window.
        {Phase::Layout, "engine.visibility", [] { VisibilityGroup::updateAll(); }, 1, 0},
        // The tools' immediate-mode pass, once everything has its place for the frame; the render draws its list.
        {Phase::Layout, "engine.ui.gui", [] { ui::Gui::runPass(); }, 2, 0},
        {Phase::Render, "engine.render.capture", [] { ScreenCapture::flush(); }, 1000, 0},
    };
    for (size_t i = 0; i < list.size(); ++i) list[i].seq = i + 1;
    return list;
}

// A system removed by an earlier one of the same phase still runs this time, and one added waits
// for the phase's next run. An exception leaves the phase and the frame.
void runPhase(Phase phase) {
    // Copy: a system may register or remove others.
    std::vector<Application::SystemFn> fns;
    for (auto& s : app().systems)
        if (s.phase == phase) fns.push_back(s.fn);
    for (auto& f : fns) f();
}

// Walks by index, since a callback may append and so move the storage. Each component's state is
// asked just before its call, so one disabled by an earlier callback is skipped. The list must not
// shrink during the walk.
template <class F>
void forLive(F&& f) {
    auto& list = World::instance().components();
    // New components are appended; they join from the next frame.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->isActiveAndEnabled() || !c->isAwake()) continue;
        f(c);
    }
}

void platformEvents() {
    auto& s = app();
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(s.postMutex);
        // Taking the whole queue and running it unlocked lets a job post another without a
        // deadlock; that one waits for the next frame.
        posted.swap(s.posted);
    }
    for (auto& fn : posted) {
        // A job that throws is logged and the jobs behind it still run.
        try {
            fn();
        } catch (...) {
            Log::exception(std::current_exception());
        }
    }
    // Moved out so that a handler may call notifyPause during delivery; its notice is queued for
    // the next frame.
    auto events = std::move(s.pauseEvents);
    s.pauseEvents.clear();
    for (bool p : events) {
        // From the unpaused state, the queue true, true, false delivers a pause, drops the second
        // notice and delivers a resume.
        if (p == s.paused) continue;
        // Set before the callbacks, so isPaused() already gives the new state inside them.
        s.paused = p;
        forLive([p](Component* c) { c->onApplicationPause(p); });
        s.pauseChanged.invoke(p);
    }
    runPhase(Phase::PlatformEvents);
}
}  // namespace

void Application::addSystem(Phase phase, const std::string& name, SystemFn fn, int order) {
    auto& s = app();
    // Names are unique across all phases. A replacement gets a new seq, so it runs behind the
    // systems of equal order that were there before it.
    std::erase_if(s.systems, [&](const System& x) { return x.name == name; });
    s.systems.push_back({phase, name, std::move(fn), order, ++s.seq});
    std::stable_sort(s.systems.begin(), s.systems.end(), [](const System& a, const System& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
}

void Application::removeSystem(const std::string& name) {
    std::erase_if(app().systems, [&](const System& x) { return x.name == name; });
}

void Application::runFrame(float unscaledDt) {
    auto& t = Time::state();
    if (unscaledDt < 0.f) unscaledDt = 0.f;
    t.frameCount += 1;
    t.unscaledDeltaTime = unscaledDt;
    t.realtime += unscaledDt;
    t.unscaledTime += unscaledDt;
    // A hitch (a breakpoint, a window drag) counts as at most maximumDeltaTime of game time.
    float dt = std::min(unscaledDt, t.maximumDeltaTime) * Time::timeScale();
    // With a maximum of 0.1 and a time scale of 0.5, a hitch of 2 s gives 0.05 here, while
    // unscaledTime still grows by 2.
    t.deltaTime = dt;
    t.time += dt;

    // 1, 2
    platformEvents();
    runPhase(Phase::CanvasInput);

    // 3
    if (Time::timeScale() > 0.f) {
        // What is left after the steps carries over: with a fixed step of 0.02, a dt of 0.05 runs
        // two steps and keeps 0.01 for the next frame.
        t.fixedAccumulator += dt;
        // Guard against a drift just below a whole step.
        while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
            t.fixedAccumulator -= t.fixedDeltaTime;
            t.fixedTime += t.fixedDeltaTime;
            t.inFixedStep = true;
            forLive([](Component* c) {
                // The first start may come from a fixed step. Start code can disable its
                // component, so the state is asked again before the call.
                c->ensureStarted();
                if (c->isActiveAndEnabled()) c->fixedUpdate();
            });
            runPhase(Phase::Physics);
            t.inFixedStep = false;
            Routines::runFixedStep();
        }
    }

    // 4
    forLive([](Component* c) {
        c->ensureStarted();
        if (c->isActiveAndEnabled()) c->update();
    });

    // 5
    Resources::completePending();
    // Loads finish before the routines run, so a routine can see the result in the same frame.
    SceneLoader::stepAsync();
    Routines::runFrame();
    runPhase(Phase::Routines);

    // 6
    forLive([](Component* c) {
        // Nothing is started here: a component created during update is in this walk but may not
        // have started yet, and then it waits.
        if (c->isStarted()) c->lateUpdate();
    });

    // 7, 8
    runPhase(Phase::Tweens);
    runPhase(Phase::Layout);
    runPhase(Phase::Render);

    // 9
    Routines::runEndOfFrame();

    // 10
    World::instance().flushDestroyed();
    runPhase(Phase::Cleanup);
    SceneLoader::applyPending();
    // Last, when no walk by index over the component list is under way.
    World::instance().compact();
}

void Application::notifyPause(bool paused) { app().pauseEvents.push_back(paused); }
// Takes effect at once and calls nobody, unlike a pause notice.
void Application::notifyFocus(bool focused) { app().focused = focused; }
bool Application::isPaused() { return app().paused; }
bool Application::isFocused() { return app().focused; }
Event<bool>& Application::pauseChanged() { return app().pauseChanged; }

void Application::postToMainThread(std::function<void()> fn) {
    std::lock_guard lock(app().postMutex);
    app().posted.push_back(std::move(fn));
}

// Called twice, the later code wins.
void Application::quit(int code) {
    app().quitRequested = true;
    app().exitCode = code;
}
bool Application::isQuitRequested() { return app().quitRequested; }
int Application::exitCode() { return app().exitCode; }

void Application::shutdown() {
    // Runs before the world is emptied, so components can still reach each other. Inactive or
    // disabled ones are not told.
    forLive([](Component* c) { c->onApplicationQuit(); });
    World::instance().reset();
}

ApplicationSettings& Application::settings() { return app().settings; }
bool Application::isMainThread() { return std::this_thread::get_id() == app().mainThread; }

// Registered systems and their numbering survive, so front ends need not add theirs again. Posted
// work is dropped without being run, and the subscribers of pauseChanged are removed.
void Application::reset() {
    World::instance().reset();
    Resources::reset();
    SceneLoader::reset();
    physics::Physics::reset();
    Time::reset();
    RenderSettings::reset();
    Material::clearNamed();
    auto& s = app();
    {
        std::lock_guard lock(s.postMutex);
        s.posted.clear();
    }
    s.pauseEvents.clear();
    s.paused = false;
    s.focused = true;
    s.quitRequested = false;
    s.exitCode = 0;
    s.settings = ApplicationSettings{};
    s.pauseChanged.clear();
    s.mainThread = std::this_thread::get_id();
}

}  // namespace engine
