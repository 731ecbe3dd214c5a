#include "engine/testing/Harness.h"

#include <unistd.h>

#include <atomic>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/platform/DataFolder.h"

namespace engine::testing {

LogCapture::LogCapture() {
    m_id = Log::addListener([this](LogType t, std::string_view s) { m_lines.push_back({t, std::string(s)}); });
}
LogCapture::~LogCapture() { Log::removeListener(m_id); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }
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
    Clock::setSource([this] { return m_now; });
}

Harness::~Harness() {
    Application::shutdown();
    Application::reset();
    Clock::resetToSystem();
    Log::setEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(m_dataDir, ec);
}

void Harness::loadScene(const std::string& name) {
    if (SceneLoader::load(name)) runFrame();
}

void Harness::runFrame(float dt) {
    if (m_clockFollowsFrames) m_now = m_now.add(TimeSpan::fromTicks(static_cast<int64_t>(dt * 1e7 + 0.5)));
    Application::runFrame(dt);
}

void Harness::runFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) runFrame(dt);
}

bool Harness::runUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        runFrame(dt);
    }
    return done();
}

void Harness::pause() {
    Clock::notifyPause();
    Application::notifyPause(true);
    runFrame();
}

void Harness::resume() {
    Clock::notifyResume();
    Application::notifyPause(false);
    runFrame();
}

}  // namespace engine::testing
