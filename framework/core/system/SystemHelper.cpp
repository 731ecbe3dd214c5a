/*
 * Small helpers for connectivity, time and text. The functions about now read the engine clock
 * afresh on each call, while the conversions and the splitting depend on their arguments alone.
 */
#include "framework/core/system/SystemHelper.h"

#include <cmath>
#include <cstdio>

#include "engine/time/Clock.h"
#include "engine/time/TimeSpan.h"
#include "engine/platform/Reachability.h"

namespace TLib {

bool SystemHelper::isInternetReachable() {
    return engine::platform::Reachability::status() != engine::platform::NetworkReachability::NotReachable;
}

// Positive while t lies ahead, negative once it has passed. An empty or unreadable text also gives
// 0, so 0 alone does not prove that the moment has come.
double SystemHelper::getRemainSecondFromNow(std::string_view t) {
    if (t.empty()) return 0;
    auto when = engine::DateTime::parse(t);
    if (!when) {
        Console::error("Failed getRemainSecondFromNow(), {0} is not a date-time", t);
        return 0;
    }
    return static_cast<double>(when->ticks() - engine::Clock::now().ticks()) / engine::TimeSpan::TicksPerSecond;
}

engine::DateTime SystemHelper::getDateTimeAfterNow(double second) { return engine::Clock::now().addSeconds(second); }

// Weeks start on Sunday and the one holding 1 January is week 1. For Friday, day 10: jan1 is (5 -
// 2 + 7) % 7 = 3, a Wednesday, and the week is (9 + 3) / 7 + 1 = 2.
int SystemHelper::getWeekOfYear() {
    engine::DateTime now = engine::Clock::now();
    const int dayOfYear = now.dayOfYear();  // 1-based
    // The weekday of 1 January, Sunday 0.
    const int jan1 = (static_cast<int>(now.dayOfWeek()) - (dayOfYear - 1) % 7 + 7) % 7;
    return (dayOfYear - 1 + jan1) / 7 + 1;
}

// The integer division drops the remainder first: 12345678 ticks give 1234, then 1.234.
double SystemHelper::tickToMS(int64_t tick) { return static_cast<double>(tick / 10000) / 1000.0; }

// 3725 gives 1, 62 - 60 = 2 and 5. Hours do not wrap at a day: 90000 gives 25.
SystemHelper::Time SystemHelper::secondToTime(int totalSecond) {
    Time t;
    t.hour = totalSecond / 3600;
    t.minute = totalSecond / 60 - t.hour * 60;
    t.second = totalSecond % 60;
    return t;
}

// Still true at the very tick given.
bool SystemHelper::isCoolTime(int64_t tick) { return engine::Clock::now().ticks() <= tick; }

std::string SystemHelper::toStr(int64_t value, bool isDigit) { return format(isDigit ? "{0:#,##0}" : "{0}", value); }

std::string SystemHelper::toStr(double value, bool isDigit) { return format(isDigit ? "{0:#,##0}" : "{0}", value); }

std::vector<std::string> SystemHelper::fsplit(std::string_view src, char delim) {
    return fsplit(src, std::string_view(&delim, 1));
}

// Keeps empty pieces, so n cuts give n + 1 strings: "a,,b" gives "a", "" and "b", and an empty src
// gives one empty string.
std::vector<std::string> SystemHelper::fsplit(std::string_view src, std::string_view delim) {
    std::vector<std::string> out;
    if (delim.empty()) {
        out.emplace_back(src);
        return out;
    }
    size_t pos = 0;
    for (;;) {
        size_t at = src.find(delim, pos);
        if (at == std::string_view::npos) break;
        out.emplace_back(src.substr(pos, at - pos));
        pos = at + delim.size();
    }
    out.emplace_back(src.substr(pos));
    return out;
}

std::vector<std::string> SystemHelper::fsplit(std::string_view src, const std::vector<std::string>& delims) {
    std::vector<std::string> out;
    size_t pos = 0;
    for (;;) {
        size_t at = std::string_view::npos;
        size_t len = 0;
        // List order decides, not position: the first listed delimiter found in the rest makes the
        // cut. With ";" before ",", "a,b;c" gives "a,b" and "c".
        for (const auto& d : delims) {
            if (d.empty()) continue;  // an empty delimiter would cut forever
            size_t found = src.find(d, pos);
            if (found != std::string_view::npos) {
                at = found;
                len = d.size();
                break;
            }
        }
        if (at == std::string_view::npos) break;
        out.emplace_back(src.substr(pos, at - pos));
        pos = at + len;
    }
    out.emplace_back(src.substr(pos));
    return out;
}

}  // namespace TLib
