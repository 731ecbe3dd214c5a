/*
 * Runs a countdown as a routine that works out the time left from the clock on each frame, so slow
 * frames add no drift. An empty or unreadable date skips the routine and goes straight to finish,
 * which also ends a normal countdown.
 */
#include "framework/ui/UITimer.h"

#include <cmath>

#include "engine/time/Clock.h"
#include "framework/core/console/Console.h"

namespace TLib {

void UITimer::initialize(const std::string& destDateTime, std::function<void()> timerCallback) {
    Dispose();
    m_timerCallback = std::move(timerCallback);
    if (destDateTime.empty()) {
        finish();
        return;
    }
    std::optional<engine::DateTime> dest = engine::DateTime::parse(destDateTime);
    if (!dest) {
        Console::error("Failed UITimer, {0} is not a date and time", destDateTime);
        finish();
        return;
    }
    m_coTimer = startRoutine(coTimer(*dest));
}

engine::Routine UITimer::coTimer(engine::DateTime dest) {
    for (;;) {
        const double left = (dest - engine::Clock::now()).totalSeconds();
        if (left <= 0.0) {
            // Dropped before finish, so a callback that starts a new countdown keeps the handle
            // stored by that start.
            m_coTimer.reset();
            finish();
            co_return;
        }
        // Rounded down: 59.9 seconds show as 59, and the last part second gives 0, which shows the
        // empty text.
        setTimeText(static_cast<int>(std::floor(left)));
        co_await engine::nextFrame();
    }
}

void UITimer::finish() {
    show(m_emptyTime);
    // Calls a copy, since the callback may call initialize and replace the member while it runs.
    if (auto cb = m_timerCallback) cb();
}

void UITimer::setTimeText(int t) { show(t == 0 ? m_emptyTime : timeToString(t)); }

// Minutes do not roll over into hours: 3725 seconds give 62:05.
std::string UITimer::timeToString(int t) { return format("{0:D2}:{1:D2}", t / 60, t % 60); }

void UITimer::show(const std::string& text) {
    if (auto* txt = m_time.get()) txt->setText(text);
}

void UITimer::Dispose(bool disposing) {
    if (disposing) {
        if (m_coTimer) stopRoutine(m_coTimer);
        m_coTimer.reset();
    }
    UIPanel::Dispose(disposing);
}

}  // namespace TLib
