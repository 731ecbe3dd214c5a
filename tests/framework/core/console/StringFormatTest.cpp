#include "framework/core/console/StringFormat.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <vector>

using TLib::format;
using TLib::formatAny;

TEST(StringFormat, PlaceholdersWidthsAndEscapes) {
    struct Case {
        const char* fmt;
        std::string expected;
    };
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
        {"{2:N0}", "1234567"},  // specifier accepted, value in its plain form
        {"{2,9:D}", "  1234567"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.fmt, "a", 22, 1234567), c.expected) << c.fmt;
}

TEST(StringFormat, MalformedTextIsKeptAndNeverThrows) {
    const char* cases[] = {"{", "}", "{0", "{3}", "{x}", "{-1}", "{0,}", "{0,x}", "a{b}c", "{99999999999}", "{0:{}",
                           "{,3}", "}{"};
    for (const char* fmt : cases) {
        EXPECT_NO_THROW(EXPECT_EQ(format(fmt, "v"), fmt) << fmt);
    }
    // A bad placeholder leaves its neighbours working.
    EXPECT_EQ(format("{0} {5} {0,3}", "v"), "v {5}   v");
    EXPECT_EQ(format("{0}"), "{0}");
}

TEST(StringFormat, ValueTexts) {
    enum class Kind { A = 3 };
    const int* noInt = nullptr;
    int seven = 7;
    EXPECT_EQ(format("{0}|{1}|{2}|{3}", true, false, 'c', Kind::A), "True|False|c|3");
    EXPECT_EQ(format("{0}|{1}|{2}", INT64_MIN, UINT64_MAX, static_cast<short>(-3)),
              "-9223372036854775808|18446744073709551615|-3");
    EXPECT_EQ(format("{0}|{1}|{2}|{3}", 0.5f, 3.0, 0.1f, -0.0), "0.5|3|0.1|0");
    EXPECT_EQ(format("{0}|{1}", noInt, &seven), "|7");
    EXPECT_EQ(format("{0}", std::string("str")), "str");
}

TEST(StringFormat, ArgumentListsOfAny) {
    std::vector<std::any> args{std::any(5), std::any(std::string("five")), std::any(2.5f), std::any()};
    EXPECT_EQ(formatAny("{0} {1} {2} [{3}] {4}", args), "5 five 2.5 [] {4}");
}
