#pragma once
// Time-span texts of the countdowns and comparisons of clock times. A span
// below zero (a countdown that ran past its end) reads as zero.
#include <string>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

class TimeHelper {
public:
    // "D D H H" from a whole day on, else "H H".
    static std::string timeSpan_DDHH(engine::TimeSpan time);
    static std::string timeSpan_HHMMSS(engine::TimeSpan time);
    static std::string timeSpan_HHMMSS(float timeSec);
    static std::string timeSpan_HHMM(engine::TimeSpan time);
    static std::string timeSpan_HHMM(float timeSec);
    static std::string timeSpan_MMSS(engine::TimeSpan time);
    static std::string timeSpan_MMSS(float timeSec);
    static std::string timeSpan_MMSS_00(float timeSec);

    // (to - from) in seconds; 0 for a text that is empty or does not parse.
    static float getRemainSecond(engine::DateTime from, engine::DateTime to);
    static float getRemainSecond(const std::string& from, const std::string& to);
    // Whether `to` lies before `from`.
    static bool isPassedTime(engine::DateTime from, engine::DateTime to);
    static bool isPassedTime(const std::string& from, const std::string& to);
};
