/*
 * Drives the whole application from a test, one frame at a time, on a clock and a data folder of
 * its own. The constructor puts the process-wide state into a known condition and the destructor
 * puts it back, so only one Harness should live at a time. Input helpers hand over the event first
 * and then run a frame, so its effects can be checked when they return. Helpers that take an
 * entity path first turn it into a screen point and then use the same pointer calls.
 */
#include "engine/testing/Harness.h"

#include <unistd.h>

#include <atomic>

#include "engine/testing/ResetRegistry.h"
#include "engine/Application.h"
#include "engine/time/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

LogCapture::LogCapture() {
    // The listener holds this object's address, hence the deleted copies and the removal in the
    // destructor.
    m_id = Log::addListener([this](LogType t, std::string_view s) { m_lines.push_back({t, std::string(s)}); });
}
LogCapture::~LogCapture() { Log::removeListener(m_id); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }
// Counts matching lines, not occurrences: a line that has the fragment twice adds one.
size_t LogCapture::count(const std::string& fragment) const {
    size_t n = 0;
    for (auto& l : m_lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}
size_t LogCapture::count(LogType type) const {
    size_t n = 0;
    for (auto& l : m_lines)
        if (l.type == type) ++n;
    return n;
}
std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : m_lines) out.push_back(l.text);
    return out;
}

namespace {
std::filesystem::path makeTempDir() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side, the counter the harnesses
    // within one. A folder left by an earlier process with the same id is emptied first.
    auto base = std::filesystem::temp_directory_path() /
                ("wavemoor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
}  // namespace

Harness::Harness(uint32_t seed) : m_dataDir(makeTempDir()), m_now(2026, 1, 5, 12, 0, 0) {
    Application::reset();
    Log::setEnabled(true);
    platform::DataFolder::set(m_dataDir);
    Random::seed(seed);
    Random::clearScript();
    // The clock reads m_now through this object, so setNow and advanceClock take effect at once,
    // and the destructor must detach it.
    Clock::setSource([this] { return m_now; });
    ResetRegistry::resetAll();
}

Harness::~Harness() {
    Application::shutdown();
    Application::reset();
    Clock::resetToSystem();
    ResetRegistry::resetAll();
    Log::setEnabled(true);
    std::error_code ec;
    // Comes last, when the application has shut down and no longer needs the folder. The error
    // code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_dataDir, ec);
}

void Harness::loadScene(const std::string& name) {
    // A refused load runs no frame; the log is the only sign of it.
    if (SceneLoader::load(name)) runFrame();
}

void Harness::runFrame(float dt) {
    // Rounds to whole ticks of 100 ns: a 1/60 s frame gives 166667, so 60 frames move the clock
    // 10000020 ticks, 20 more than a second. The clock moves first, so the frame already sees its
    // new time.
    if (m_clockFollowsFrames) m_now = m_now.add(TimeSpan::fromTicks(static_cast<int64_t>(dt * 1e7 + 0.5)));
    Application::runFrame(dt);
}

void Harness::runFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) runFrame(dt);
}

bool Harness::runUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each frame, so a condition that already holds costs none; the test after
        // the loop covers the last frame.
        if (done()) return true;
        runFrame(dt);
    }
    return done();
}

// The application's notice only, as the window's focus loss raises it: the
// clock hears of it from whoever handles the notice.
void Harness::pause() {
    Application::notifyPause(true);
    runFrame();
}

void Harness::resume() {
    Application::notifyPause(false);
    runFrame();
}

void Harness::pointerDown(Vector2 p) {
    ui::Input::pointerDown(p);
    runFrame();
}
void Harness::pointerUp(Vector2 p) {
    ui::Input::pointerUp(p);
    runFrame();
}
void Harness::pointerMove(Vector2 p) {
    ui::Input::pointerMove(p);
    runFrame();
}
void Harness::backKey() {
    ui::Input::backKey();
    runFrame();
}
void Harness::typeText(const std::string& utf8) {
    ui::Input::typeText(utf8);
    runFrame();
}
void Harness::submitText() {
    ui::Input::submitText();
    runFrame();
}

bool Harness::screenPointOf(const std::string& path, Vector2& out) {
    Entity* e = World::instance().findByPath(path);
    auto* rt = e ? e->transformAs<ui::RectTransform>() : nullptr;
    if (!rt) {
        Log::error("Harness: no interface entity at " + path);
        return false;
    }
    // Written only on success; the callers send no input after a failure.
    out = ui::Input::worldToScreen(e, rt->worldCenter());
    return true;
}

bool Harness::press(const std::string& path) {
    Vector2 p;
    if (!screenPointOf(path, p)) return false;
    pointerDown(p);
    return true;
}

bool Harness::release(const std::string& path) {
    Vector2 p;
    if (!screenPointOf(path, p)) return false;
    pointerUp(p);
    return true;
}

bool Harness::tap(const std::string& path) {
    Vector2 p;
    // The point is looked up once, so the release lands where the press did even if the first
    // frame moved the entity. press followed by release looks it up each time.
    if (!screenPointOf(path, p)) return false;
    pointerDown(p);
    pointerUp(p);
    return true;
}

}  // namespace engine::testing
