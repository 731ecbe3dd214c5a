#pragma once
// A headless, deterministic run of the engine for tests: a fresh world, a
// temporary data folder, a scripted clock that moves with the frames, exact
// frame deltas and a seeded random generator.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/time/TimeSpan.h"

namespace engine::testing {

// Collects engine log lines while it lives.
class LogCapture {
public:
    struct Line {
        LogType type;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    size_t count(LogType type) const;
    std::vector<std::string> texts() const;
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    uint64_t m_id;
};

class Harness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit Harness(uint32_t seed = 12345);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    const std::filesystem::path& dataDir() const { return m_dataDir; }

    // Asks for the scene and runs the frame that applies it.
    void loadScene(const std::string& name);

    void runFrame(float dt = kFrame);
    void runFrames(int n, float dt = kFrame);
    // Runs frames until the predicate holds; false when maxFrames ran out.
    bool runUntil(const std::function<bool()>& done, int maxFrames, float dt = kFrame);

    // The application goes to the background / comes back (applied next frame).
    void pause();
    void resume();

    DateTime now() const { return m_now; }
    void setNow(DateTime t) { m_now = t; }
    void advanceClock(TimeSpan span) { m_now = m_now.add(span); }
    // Whether frames move the clock (on by default).
    void setClockFollowsFrames(bool follow) { m_clockFollowsFrames = follow; }

    // Pointer input through the canvases, each followed by one frame. Screen
    // pixels; the harness screen is the 1920 x 1080 design resolution, so
    // these are canvas coordinates of a default canvas as well.
    void pointerDown(Vector2 screenPosition);
    void pointerUp(Vector2 screenPosition);
    void pointerMove(Vector2 screenPosition);
    void backKey();
    // Keys into the focused input field, each followed by one frame.
    void typeText(const std::string& utf8);
    void submitText();
    // On the centre of the rectangle of the entity at a path
    // ("UIPlayWindow/Bottom/FishingButton"); false (and an error line) when
    // there is no such interface entity. tap presses and releases, a frame each.
    bool press(const std::string& path);
    bool release(const std::string& path);
    bool tap(const std::string& path);

private:
    bool screenPointOf(const std::string& path, Vector2& out);
    std::filesystem::path m_dataDir;
    DateTime m_now;
    bool m_clockFollowsFrames = true;
};

}  // namespace engine::testing
