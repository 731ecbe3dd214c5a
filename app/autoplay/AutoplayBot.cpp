/*
 * Plays by looking at the screen: each beforeFrame captures a View, lets observe() bring the
 * Memory up to date, and, when the hand is idle, starts the gesture of the first rule that
 * applies. The rules see only the view, the memory and the random generator, so observe() must run
 * before them. The same pass records when progress was last made and when something could last be
 * tapped, which stuckReason() measures against its limits.
 */
#include "app/autoplay/AutoplayBot.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace autoplay {
namespace {
constexpr size_t kActionsKept = 12;

// Negative stands for a number not read from the screen.
std::string numberText(long long v) { return v < 0 ? std::string("?") : std::to_string(v); }
}  // namespace

Bot::Bot(uint32_t seed) : m_rng(seed) {
    // Every action as it happens, for whoever watches a run closely.
    const char* trace = std::getenv("WAVEMOOR_AUTOPLAY_TRACE");
    // Unset, empty and "0" leave the trace off; other values, even "false", turn it on.
    m_trace = trace && *trace && std::string(trace) != "0";
}

std::string Bot::clockText(double seconds) {
    // A sum of 59.9995 thus shows as 01:00 and not 00:59. Minutes are not carried into hours: 3725
    // seconds give 62:05.
    const long s = static_cast<long>(seconds + 1e-3);  // frame sums fall a hair short of whole seconds
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", s / 60, s % 60);
    return buf;
}

void Bot::beforeFrame(double seconds) {
    m_mem.now = seconds;
    m_view = View::capture();
    observe();
    // A running gesture is finished before a new one is chosen, so rules never interrupt each
    // other.
    if (!m_hand.busy()) {
        Situation s{m_view, m_mem, m_rng};
        // Table order is priority. Only the first rule whose condition holds acts; if none does,
        // the hand is stepped without a new gesture.
        for (const Rule& r : rules()) {
            if (!r.when(s)) continue;
            Gesture g = r.act(s);
            // Noted before the move below, which takes the gesture's contents.
            note(r.name, g);
            m_hand.start(std::move(g));
            break;
        }
    }
    // Also runs in the frame that started a gesture, so its first step is not a frame late.
    m_hand.step(m_view);
}

// Compares the new view with what is remembered and stamps times only on a change, so the "since"
// fields tell how long a state has lasted.
void Bot::observe() {
    Memory& m = m_mem;
    const View& v = m_view;
    for (auto& w : v.windows()) m.windowsSeen.insert(w.name);
    const std::string front = v.windows().empty() ? std::string() : v.windows().front().name;
    if (front != m.front) {
        m.front = front;
        m.frontSince = m.now;
    }
    const std::string top = v.topWindowName();
    if (top != m.top) {
        // Counted on the change to this window, so a catch counts once however many frames the
        // window stays.
        if (top == hud::kSuccessWindow) {
            m.dryCasts = 0;
            ++m.catches;
            ++m.catchesThisTrip;
        }
        m.top = top;
        m.topSince = m.now;
        m.errandSince = -1;  // an errand's patience runs while the bar is in front
        // Back at the bar, the tallies kept for opened windows start afresh.
        if (top == hud::kPlayWindow) {
            m.tapsInWindow.clear();
            m.taps.clear();
            m.stepInWindow.clear();
            m.tapsInStep.clear();
            m.stepsOpened.clear();
            m.advertsDeclined.clear();
            m.advertWanted = false;
        }
    }
    if (const std::string bar = fishingAsSeen(v); bar != m.fishing) {
        m.fishing = bar;
        m.fishingSince = m.now;
    }
    // The bar shows the go button on the island and the fishing button at sea.
    std::string area = m.area;
    const Control* go = v.find(hud::kGoButton, hud::kPlayWindow);
    const Control* fishing = v.find(hud::kFishingButton, hud::kPlayWindow);
    // When neither button is visible, as behind another window, the last area stands; otherwise
    // each popup would end the trip and reset its counts.
    if (go && go->visible) area = "island";
    else if (fishing && fishing->visible) area = "sea";
    if (area != m.area) {
        m.area = area;
        m.castsThisTrip = 0;
        m.catchesThisTrip = 0;
        m.dryCasts = 0;
        m.steerDirection = 1;
        m.steersThisWay = 0;
        m.lastSailAt = -1;
        if (area == "sea") ++m.trips;
        if (area == "island") {
            ++m.islandStays;
            m.errands.clear();
            const auto& table = islandErrands();
            // Kept last-first, so the table's first row is visited first.
            for (auto it = table.rbegin(); it != table.rend(); ++it)
                if ((m.islandStays - 1) % it->every == 0) m.errands.push_back(it->button);
        }
    }
    // A sail that did not leave (no boat yet, say): the island's errands again, now and then.
    if (m.area == "island" && m.errands.empty() && m.lastSailAt >= 0 && m.now - m.lastSailAt > 4 &&
        m.now - m.lastRefillAt > 20) {
        // Needs 4 seconds since the sail and 20 since the last refill. Clearing lastSailAt means
        // another sail must be tried before the next one, and only errands due on every stay
        // return.
        m.lastRefillAt = m.now;
        m.lastSailAt = -1;
        for (auto it = islandErrands().rbegin(); it != islandErrands().rend(); ++it)
            if (it->every == 1) m.errands.push_back(it->button);
    }
    // A negative reading means the number is not on show now, so the last known one is kept.
    if (long long level = v.number(hud::kLevel); level >= 0) m.level = level;
    if (long long gold = v.number(hud::kGold); gold >= 0) m.gold = gold;
    if (fishingAsSeen(v) != "line out") m.lineOutSince = -1;

    // Joins the signs of progress into one text; a difference in one part is enough, so spending
    // gold counts too. The slashes keep 1 and 23 apart from 12 and 3.
    const std::string key = std::to_string(m.catches) + "/" + std::to_string(m.gold) + "/" + std::to_string(m.level) +
                            "/" + std::to_string(m.quests) + "/" + std::to_string(m.windowsSeen.size()) + "/" +
                            std::to_string(m.trips);
    if (key != m_progressKey) {
        m_progressKey = key;
        m_lastProgressAt = m.now;
    }
    // One visible, enabled control with nothing over it is enough to show the screen is not
    // frozen.
    for (auto& c : v.controls())
        if (c.visible && c.interactable && c.onTop) {
            m_lastTappableAt = m.now;
            break;
        }
}

void Bot::note(const std::string& rule, const Gesture& g) {
    // Waits are not actions; only what touched the screen is kept.
    if (g.kind == Gesture::Kind::Wait) return;
    m_actions.push_back(clockText(m_mem.now) + " " + rule + ": " + g.label);
    if (m_trace) std::fprintf(stderr, "autoplay: %s [%s]\n", m_actions.back().c_str(), fishingAsSeen(m_view).c_str());
    // Drops the oldest, so report() shows the latest twelve.
    if (m_actions.size() > kActionsKept) m_actions.pop_front();
}

// Lack of progress is tested first and is the reason given when both limits are passed.
std::string Bot::stuckReason() const {
    if (m_mem.now - m_lastProgressAt > m_stuckSeconds)
        return "no progress for " + std::to_string(static_cast<int>(m_mem.now - m_lastProgressAt)) +
               " s (no catch, gold, level, quest, new window or trip)";
    if (m_mem.now - m_lastTappableAt > m_frozenSeconds)
        return "nothing to tap for " + std::to_string(static_cast<int>(m_mem.now - m_lastTappableAt)) + " s";
    return "";
}

std::string Bot::report() const {
    std::ostringstream out;
    const std::string top = m_view.topWindowName();
    out << "  top window: " << (top.empty() ? "none" : top) << "\n";
    const std::string fishing = fishingAsSeen(m_view);
    out << "  fishing (as seen): " << (fishing.empty() ? "no fishing button" : fishing);
    // The depth is looked up only while the line is out, and left off when its label is empty.
    if (fishing == "line out") {
        const std::string depth = m_view.label("WaterDepth/Text");
        if (!depth.empty()) out << ", depth " << depth;
    }
    out << "\n  area: " << (m_mem.area.empty() ? "unknown" : m_mem.area) << "\n  " << m_view.describe() << "\n";
    out << "  last actions:";
    if (m_actions.empty()) out << " none";
    for (auto& a : m_actions) out << "\n    " << a;
    return out.str();
}

// Gold and level show as "?" while their remembered value is negative.
std::string Bot::progressLine(double seconds) const {
    const Memory& m = m_mem;
    std::ostringstream out;
    out << clockText(seconds) << " game time, catches " << m.catches << ", gold " << numberText(m.gold) << ", level "
        << numberText(m.level) << ", quests " << m.quests << ", windows " << m.windowsSeen.size() << ", adverts "
        << m.adverts << " (casts " << m.casts << ", trips " << m.trips << ")";
    return out.str();
}

}  // namespace autoplay
