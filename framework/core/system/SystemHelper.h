#pragma once
// Small static helpers: network reachability, time conversions, text
// splitting and formatting, random picks and shuffles. Random draws use the
// engine's generator (integer ranges exclude the upper end); times are the
// local clock's.
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/core/Random.h"
#include "framework/core/console/Console.h"
#include "framework/core/console/StringFormat.h"

namespace TLib {

class SystemHelper {
public:
    struct Time {
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    // Through the carrier's data network or a local network.
    static bool isInternetReachable();

    // t (a date-time text) minus now in seconds, negative when past; 0 for an
    // empty text, and 0 with an error line for one that does not read as a date-time.
    static double getRemainSecondFromNow(std::string_view t);
    static engine::DateTime getDateTimeAfterNow(double second);
    // Week of the year of now: weeks start on Sunday and week 1 holds 1 January.
    static int getWeekOfYear();
    // Ticks (100 ns) to whole milliseconds, as seconds: 12345678 -> 1.234.
    static double tickToMS(int64_t tick);
    static int hourToSecond(int hour) { return hour * 3600; }
    static int secondToMinute(int second) { return second / 60; }
    static int minuteToHour(int minute) { return minute / 60; }
    static Time secondToTime(int totalSecond);
    // Whether now is at or before the moment given in ticks.
    static bool isCoolTime(int64_t tick);

    // "#,##0" (commas, no decimals, halves away from zero) when isDigit, otherwise the plain text.
    static std::string toStr(int64_t value, bool isDigit);
    static std::string toStr(double value, bool isDigit);
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, int64_t>) static std::string
        toStr(I value, bool isDigit) {
        return toStr(static_cast<int64_t>(value), isDigit);
    }
    static std::string toStr(float value, bool isDigit) {
        return isDigit ? toStr(static_cast<double>(value), true) : toText(value);
    }

    // The names of an enumeration's values in the order of their values
    // (values in [-128, 256) with a name in the source).
    template <class E>
    requires std::is_enum_v<E>
    static std::vector<std::string> enumToStrings();

    // Throws std::out_of_range for an empty list.
    template <class C>
    static const auto& pickRand(const C& list) {
        if (list.empty()) throw std::out_of_range("pickRand of an empty list");
        return list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static void swap(T& t1, T& t2) {
        using std::swap;
        swap(t1, t2);
    }
    // Each index i in order swaps with a random index in [0, n) (not Fisher-Yates).
    template <class C>
    static void shuffle(C& list) {
        const int n = static_cast<int>(std::size(list));
        for (int i = 0; i < n; ++i)
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(engine::Random::range(0, n))]);
    }

    // The pieces between the delimiters, empty pieces included: always one
    // more piece than delimiters found.
    static std::vector<std::string> fsplit(std::string_view src, char delim);
    static std::vector<std::string> fsplit(std::string_view src, std::string_view delim);
    // At each step the delimiters are tried in list order and the first one
    // found anywhere further on makes the cut (not necessarily the nearest).
    static std::vector<std::string> fsplit(std::string_view src, const std::vector<std::string>& delims);

    // Traces "title : " and each item as "{1} {0} " (item, blank, separator, blank).
    template <class T>
    static void toStr(std::string_view title, const std::vector<T>& list, std::string_view seperator) {
        std::string line(title);
        line += " : ";
        for (const auto& item : list) line += toText(item) + " " + std::string(seperator) + " ";
        Console::trace(line);
    }
    // Traces "title : " and each pair as "{0}, {1} / ".
    template <class T, class V, class M>
    static void toStr(std::string_view title, const M& dic) requires requires {
        dic.begin()->first;
        dic.begin()->second;
    }
    {
        std::string line(title);
        line += " : ";
        for (const auto& [k, v] : dic)
            line += toText(static_cast<const T&>(k)) + ", " + toText(static_cast<const V&>(v)) + " / ";
        Console::trace(line);
    }

private:
    template <auto V>
    static constexpr std::string_view enumName() {
        std::string_view f = __PRETTY_FUNCTION__;
        // "... [with auto V = Colour::Red; ...]" names a value, "(Colour)3" does not.
        size_t at = f.find("V = ");
        if (at == std::string_view::npos) return {};
        f.remove_prefix(at + 4);
        size_t end = f.find_first_of(";]");
        f = f.substr(0, end);
        if (f.empty() || f.front() == '(') return {};
        size_t cut = f.rfind("::");
        return cut == std::string_view::npos ? f : f.substr(cut + 2);
    }
    template <class E, int... I>
    static std::vector<std::string> enumNames(std::integer_sequence<int, I...>) {
        std::vector<std::string> out;
        (
            [&] {
                constexpr std::string_view n = enumName<static_cast<E>(I - 128)>();
                if (!n.empty()) out.emplace_back(n);
            }(),
            ...);
        return out;
    }
};

template <class E>
requires std::is_enum_v<E> std::vector<std::string> SystemHelper::enumToStrings() {
    return enumNames<E>(std::make_integer_sequence<int, 384>{});
}

}  // namespace TLib
