#pragma once
// The player bot: before every frame it looks at the screen, keeps what it
// saw in its memory, and plays the next bit of its current gesture or picks
// a new one from the rules. It tells how it is doing (progress lines, a
// summary) and notices when it is stuck: no progress for a set time, or
// nothing on the screen to tap.
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "app/autoplay/AutoplayHand.h"
#include "app/autoplay/AutoplayRules.h"
#include "app/autoplay/AutoplayView.h"

namespace autoplay {

class Bot {
public:
    explicit Bot(uint32_t seed);

    // No catch, gold, level, quest, new window or trip for this long is stuck.
    void setStuckSeconds(double s) { m_stuckSeconds = s; }
    // Nothing to tap at all for this long is stuck too.
    void setFrozenSeconds(double s) { m_frozenSeconds = s; }

    // Before a frame, `seconds` of simulated time into the run.
    void beforeFrame(double seconds);
    // Lets go of the pointer (the run is ending).
    void stop() { m_hand.release(); }

    const Memory& memory() const { return m_mem; }
    const View& lastView() const { return m_view; }

    // Why the bot is stuck, or "" while it is not.
    std::string stuckReason() const;
    // The screen, the fishing bar as seen and the last actions.
    std::string report() const;
    // "03:00 game time, catches 4, gold 120, level 2, quests 1, windows 5, adverts 1 (casts 9, trips 2)",
    // at `seconds` into the run.
    std::string progressLine(double seconds) const;

    static std::string clockText(double seconds);

private:
    void observe();
    void note(const std::string& rule, const Gesture& g);

    std::mt19937 m_rng;
    Memory m_mem;
    View m_view;
    Hand m_hand;
    std::deque<std::string> m_actions;  // the latest last
    std::string m_progressKey;
    double m_lastProgressAt = 0;
    double m_lastTappableAt = 0;
    double m_stuckSeconds = 240;
    double m_frozenSeconds = 60;
    bool m_trace = false;
};

}  // namespace autoplay
