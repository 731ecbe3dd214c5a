/*
 * Pins down how format and formatAny fill numbered placeholders, which may carry a width after a
 * comma and a specifier after a colon. The cases go from plain placeholders through number
 * specifiers and patterns to malformed text, which has to come back as written. format takes its
 * arguments directly and formatAny takes a vector of std::any, and in both a number must keep its
 * type until its specifier is applied.
 */
#include "framework/core/console/StringFormat.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using TLib::format;
using TLib::formatAny;

TEST(StringFormat, PlaceholdersWidthsAndEscapes) {
    struct Case {
        const char* fmt;
        std::string expected;
    };
    // All rows share the arguments a, 22 and 1234567. A positive width pads on the left and a
    // negative one on the right, so 22 in width 5 gets three spaces. Doubled braces yield one
    // brace: {{{1:D3}}} reads as an escaped brace, the placeholder giving 022, and an escaped
    // brace.
    const Case cases[] = {
        {"", ""},
        {"no placeholders", "no placeholders"},
        {"{0}", "a"},
        {"{1} {0}", "22 a"},
        {"{0}{0}", "aa"},
        {"[{1,5}]", "[   22]"},
        {"[{1,-5}]", "[22   ]"},
        {"[{0,1}]", "[a]"},  // narrower than the text: no cut
        {"{{0}}", "{0}"},
        {"{{{0}}}", "{a}"},
        {"x}}y", "x}y"},
        {"{ 0 }", "a"},
        {"{2:N0}", "1,234,567"},
        {"{2,11:D}", "    1234567"},
        {"{{{1:D3}}}", "{022}"},
        {"{0:N0}", "a"},  // a text ignores a numeric specifier
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.fmt, "a", 22, 1234567), c.expected) << c.fmt;
}

TEST(StringFormat, StandardAndCustomSpecifiers) {
    // Holds the finished text instead of the format, because the argument's type differs from row
    // to row.
    struct Case {
        std::string got;
        const char* expected;
    };
    // A result that rounds to zero loses its sign, so -0.04 gives 0.0. As a float 2.675f counts as
    // 2.675 and rounds to 2.68; widened to double it is about 2.67499995 and gives 2.67.
    // Hexadecimal -1 has four digits for a short, eight for an int and sixteen for an int64_t. A
    // pattern's sections serve positive, negative and zero values in that order. The letter é
    // takes two bytes in UTF-8 but counts as one character, so width 3 adds two spaces.
    const Case cases[] = {
        // D: integers padded with zeros; the sign stays in front.
        {format("{0:D5}", 42), "00042"},
        {format("{0:D5}", -42), "-00042"},
        {format("{0:D}", INT64_MIN), "-9223372036854775808"},
        {format("{0:D2}", 2.5), "2.5"},  // D is for integers only
        // F and N: fixed decimals, halves away from zero, N with groups.
        {format("{0:F2}", 3.14159), "3.14"},
        {format("{0:F}", 5), "5.00"},
        {format("{0:F0}", 2.5), "3"},
        {format("{0:F0}", -2.5), "-3"},
        {format("{0:F1}", -0.04), "0.0"},
        {format("{0:N}", 1234567.891), "1,234,567.89"},
        {format("{0:N0}", 1234567), "1,234,567"},
        {format("{0:N1}", -1234.56), "-1,234.6"},
        {format("{0:N0}", 999.5), "1,000"},
        {format("{0:N0}", UINT64_MAX), "18,446,744,073,709,551,615"},
        {format("{0:n3}", 0.0005), "0.001"},
        // A float rounds through its own seven digits, a double through fifteen.
        {format("{0:F2}", 2.675f), "2.68"},
        {format("{0:F2}", static_cast<double>(2.675f)), "2.67"},
        {format("{0:N0}", 1e20), "100,000,000,000,000,000,000"},
        // X: hexadecimal, negatives in their type's width.
        {format("{0:X}", 255), "FF"},
        {format("{0:x4}", 255), "00ff"},
        {format("{0:X}", -1), "FFFFFFFF"},
        {format("{0:X}", static_cast<short>(-1)), "FFFF"},
        {format("{0:X}", int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {format("{0:X2}", static_cast<uint8_t>(10)), "0A"},
        {format("{0:X}", 2.5), "2.5"},
        {format("{0:E2}", 12345.678), "1.23E+004"},
        {format("{0:e1}", -0.00096), "-9.6e-004"},
        // Custom patterns.
        {format("{0:#,##0}", 1234567), "1,234,567"},
        {format("{0:#,##0}", 0), "0"},
        {format("{0:#,##0}", -1000), "-1,000"},
        {format("{0:#,##0}", 1234.5), "1,235"},
        {format("{0:#,##0}", -0.4), "0"},
        {format("{0:0.00}", 3.14159), "3.14"},
        {format("{0:0.##}", 2.5), "2.5"},
        {format("{0:#.##}", 0.5), ".5"},
        {format("{0:00}", 7), "07"},
        {format("{0:0%}", 0.25), "25%"},
        {format("{0:x#,##0}", 1500), "x1,500"},
        {format("{0:#,##0 'fish'}", 3), "3 fish"},
        {format("{0:#,##0;(#,##0);none}", -1234), "(1,234)"},
        {format("{0:#,##0;(#,##0);none}", 0), "none"},
        // Alignment around a formatted value, counted in characters.
        {format("[{0,8:N1}]", 1234.5), "[ 1,234.5]"},
        {format("[{0,-6:D3}]", 7), "[007   ]"},
        {format("[{0,3}]", "é"), "[  é]"},
        // Not finite: the plain form.
        {format("{0:N2}", std::numeric_limits<double>::infinity()), "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(StringFormat, MalformedTextIsKeptAndNeverThrows) {
    // Each entry must come back unchanged: lone or unclosed braces, an index past the single
    // argument or too large for an int, an index that is no plain number, and a width that is
    // missing or not a number.
    const char* cases[] = {"{",     "}",    "{0", "{3}", "{x}", "{-1}", "{0,}", "{0,x}", "a{b}c", "{99999999999}",
                           "{0:{}", "{,3}", "}{"};
    for (const char* fmt : cases) {
        EXPECT_NO_THROW(EXPECT_EQ(format(fmt, "v"), fmt) << fmt);
    }
    // A bad placeholder leaves its neighbours working.
    EXPECT_EQ(format("{0} {5} {0,3}", "v"), "v {5}   v");
    // With no arguments even index 0 is out of range.
    EXPECT_EQ(format("{0}"), "{0}");
}

TEST(StringFormat, ValueTexts) {
    enum class Kind { A = 3 };
    const int* noInt = nullptr;
    int seven = 7;
    // Booleans read True and False, and an enum without a text of its own gives its number.
    EXPECT_EQ(format("{0}|{1}|{2}|{3}", true, false, 'c', Kind::A), "True|False|c|3");
    EXPECT_EQ(format("{0}|{1}|{2}", INT64_MIN, UINT64_MAX, static_cast<short>(-3)),
              "-9223372036854775808|18446744073709551615|-3");
    // The float 0.1f prints in its short form, without the digits a widening to double would show,
    // and negative zero loses its sign.
    EXPECT_EQ(format("{0}|{1}|{2}|{3}", 0.5f, 3.0, 0.1f, -0.0), "0.5|3|0.1|0");
    // A null pointer gives an empty text; any other int pointer gives the value it points to.
    EXPECT_EQ(format("{0}|{1}", noInt, &seven), "|7");
    EXPECT_EQ(format("{0}", std::string("str")), "str");
}

TEST(StringFormat, ArgumentListsOfAny) {
    std::vector<std::any> args{std::any(5), std::any(std::string("five")), std::any(2.5f), std::any()};
    // An empty std::any is still an argument, with no text, so [{3}] becomes []. Index 4 lies past
    // the end, so its placeholder stays.
    EXPECT_EQ(formatAny("{0} {1} {2} [{3}] {4}", args), "5 five 2.5 [] {4}");
    // Numbers in an argument list keep their type for the specifier.
    std::vector<std::any> typed{std::any(1234567), std::any(2.25f), std::any(int64_t{-1}), std::any(std::string("7"))};
    // The text 7 passes through D3 untouched, where an int 7 would give 007.
    EXPECT_EQ(formatAny("{0:N0} {1:F1} {2:X} {3:D3}", typed), "1,234,567 2.3 FFFFFFFFFFFFFFFF 7");
}
