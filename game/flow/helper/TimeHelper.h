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

    // A duration read from a row, as total minutes and seconds in the one
    // two-argument text ("60m 0s" for 3600 s); under a second, or not a
    // number, 0 and 0.
    static std::string durationText(double seconds);
    // A short countdown: total minutes from a minute on (60 s shows 1
    // minute), else seconds.
    static std::string remainShortText(engine::TimeSpan remaining);

    // (to - from) in seconds; 0 for a text that is empty or does not parse.
    static float getRemainSecond(engine::DateTime from, engine::DateTime to);
    static float getRemainSecond(const std::string& from, const std::string& to);
    // Whether `to` lies before `from`.
    static bool isPassedTime(engine::DateTime from, engine::DateTime to);
    static bool isPassedTime(const std::string& from, const std::string& to);
};
