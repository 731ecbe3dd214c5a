/*
 * Drives the static Console and reads back what reached the engine's log. Level, switch and prefix
 * are shared by all callers and outlive a test, so the fixture resets them on both sides. A case
 * typically sets that state, opens a LogCapture, writes, and compares the channel or the text of
 * the captured lines. The capture has to exist before the writes it is meant to see.
 */
#include "framework/core/console/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/Harness.h"

using engine::LogType;
using engine::testing::LogCapture;
using TLib::Console;

namespace {

// Every test starts from the console's initial state and leaves it there.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { Console::reset(); }
    void TearDown() override { Console::reset(); }
};

// Writes one line through every level-tested writer.
void writeAll() {
    Console::fatal("fatal line");
    Console::error("error line");
    Console::warning("warning line");
    Console::info("info line");
    Console::debug("debug line");
    Console::trace("trace line");
}

// Counts how often its text is built.
struct TextCount {
    // Lives on from test to test, so a case sets it to zero before it counts.
    static inline int built = 0;
};
// Streaming the object is what raises the counter, so a count of 0 shows that a writer returned
// before it formatted its argument.
std::ostream& operator<<(std::ostream& os, const TextCount&) {
    ++TextCount::built;
    return os << "counted";
}

}  // namespace

TEST_F(ConsoleTest, InitialStateWritesEverythingToTheMatchingChannels) {
    EXPECT_TRUE(Console::active());
    // This is the largest int, so no level can lie above the initial one.
    EXPECT_EQ(Console::level(), 2147483647);
    EXPECT_EQ(Console::prefix(), "");
    LogCapture cap;
    writeAll();
    // ASSERT, because the loop below indexes six lines and would run past the end of a shorter
    // list.
    ASSERT_EQ(cap.lines().size(), 6u);
    // Fatal shares the Error channel with error, and info, debug and trace share Log. The channel
    // alone cannot tell these writers apart, which is why the texts are compared too.
    const LogType expected[] = {LogType::Error, LogType::Error, LogType::Warning,
                                LogType::Log,   LogType::Log,   LogType::Log};
    const char* texts[] = {"fatal line", "error line", "warning line", "info line", "debug line", "trace line"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(cap.lines()[i].type, expected[i]) << i;
        EXPECT_EQ(cap.lines()[i].text, texts[i]) << i;
    }
}

TEST_F(ConsoleTest, LevelDecidesWhichWritersWrite) {
    struct Case {
        int level;
        std::vector<std::string> written;
    };
    // A writer writes when its own level is not above the one set. So 299 lets fatal and error
    // through and stops warning, as it lies between Error and Warn, and -5 stops even fatal.
    const Case cases[] = {
        {Console::Off, {}},
        {Console::Fatal, {"fatal line"}},
        {Console::Error, {"fatal line", "error line"}},
        {Console::Warn, {"fatal line", "error line", "warning line"}},
        {Console::Info, {"fatal line", "error line", "warning line", "info line"}},
        {Console::Debug, {"fatal line", "error line", "warning line", "info line", "debug line"}},
        {Console::Trace, {"fatal line", "error line", "warning line", "info line", "debug line", "trace line"}},
        {299, {"fatal line", "error line"}},  // any int is a level
        {-5, {}},
    };
    for (const auto& c : cases) {
        Console::setLevel(c.level);
        // A new capture for each round, so that the lines of one level are not counted for the
        // next.
        LogCapture cap;
        writeAll();
        EXPECT_EQ(cap.texts(), c.written) << "level " << c.level;
    }
}

TEST_F(ConsoleTest, TextIsBuiltOnlyWhenWritten) {
    TextCount::built = 0;
    Console::setLevel(Console::Warn);
    LogCapture cap;
    // Both the object form and the format form have to test the level before they touch the
    // argument.
    Console::info(TextCount{});
    Console::debug("{0}", TextCount{});
    EXPECT_EQ(TextCount::built, 0);
    Console::warning("{0}", TextCount{});
    EXPECT_EQ(TextCount::built, 1);
    EXPECT_EQ(cap.texts(), std::vector<std::string>{"counted"});
}

TEST_F(ConsoleTest, IsActiveComparesLevelAndSwitch) {
    EXPECT_TRUE(Console::isActive(Console::Max));
    // One step below Max already shuts out Max, while Trace still passes, so Trace lies below Max.
    Console::setLevel(Console::Max - 1);
    EXPECT_FALSE(Console::isActive(Console::Max));
    EXPECT_TRUE(Console::isActive(Console::Trace));
    Console::setLevel(Console::Warn);
    EXPECT_TRUE(Console::isActive(Console::Warn));
    EXPECT_FALSE(Console::isActive(Console::Info));
    // The level is still Warn, and Off is not above it, so the switch alone makes the answer
    // false.
    Console::setActive(false);
    EXPECT_FALSE(Console::isActive(Console::Off));
}

TEST_F(ConsoleTest, AssertionFormsAndWhenTheyWrite) {
    {
        LogCapture cap;
        Console::assertion(false);
        // The format form puts a space between the fixed start and the text; the bare form ends at
        // the colon.
        Console::assertion(false, "row {0}", 0);
        Console::assertion(false, "m_ui is null");
        ASSERT_EQ(cap.lines().size(), 3u);
        EXPECT_EQ(cap.lines()[0].text, "Assertion failed:");
        EXPECT_EQ(cap.lines()[0].type, LogType::Error);
        EXPECT_EQ(cap.lines()[1].text, "Assertion failed: row 0");
        EXPECT_EQ(cap.lines()[1].type, LogType::Error);
        EXPECT_EQ(cap.lines()[2].text, "Assertion failed: m_ui is null");
    }
    {
        // A holding condition formats nothing: the argument's text is never built.
        TextCount::built = 0;
        LogCapture cap;
        Console::assertion(true);
        Console::assertion(true, "row {0}", TextCount{});
        EXPECT_TRUE(cap.lines().empty());
        EXPECT_EQ(TextCount::built, 0);
    }
    struct Case {
        bool active;
        int level;
        bool written;
    };
    // Assertions count as Error lines: levels Error and Warn let them out, Fatal and Off do not,
    // and a cleared switch silences them even at Max. Each round asserts twice, so it gives two
    // lines or none.
    const Case cases[] = {{true, Console::Error, true},
                          {true, Console::Warn, true},
                          {true, Console::Fatal, false},
                          {true, Console::Off, false},
                          {false, Console::Max, false}};
    for (const auto& c : cases) {
        Console::setActive(c.active);
        Console::setLevel(c.level);
        LogCapture cap;
        Console::assertion(false);
        Console::assertion(false, "x {0}", 1);
        EXPECT_EQ(cap.lines().size(), c.written ? 2u : 0u) << c.active << " " << c.level;
    }
}

TEST_F(ConsoleTest, ExceptionWritesEngineExceptionWheneverActive) {
    const std::runtime_error boom("boom");
    struct Case {
        bool active;
        int level;
        std::vector<LogType> types;
    };
    // One call can write two lines. The Error line obeys the level like any error, but the
    // Exception line needs only the switch, so Fatal and Off drop the first and keep the second.
    const Case cases[] = {
        {true, Console::Max, {LogType::Error, LogType::Exception}},
        {true, Console::Error, {LogType::Error, LogType::Exception}},
        {true, Console::Fatal, {LogType::Exception}},
        {true, Console::Off, {LogType::Exception}},
        {false, Console::Max, {}},
    };
    for (const auto& c : cases) {
        Console::setActive(c.active);
        Console::setLevel(c.level);
        LogCapture cap;
        Console::exception(boom);
        std::vector<LogType> types;
        for (auto& l : cap.lines()) types.push_back(l.type);
        EXPECT_EQ(types, c.types) << c.active << " " << c.level;
        // Texts are compared only where both lines are expected; index 0 is then the console's own
        // line and index 1 the engine's.
        if (c.types.size() == 2) {
            EXPECT_EQ(cap.lines()[0].text, "exception: boom");
            EXPECT_EQ(cap.lines()[1].text, "boom");
        }
    }
    // The last case left the console inactive, and without this reset the call below would write
    // nothing.
    Console::reset();
    LogCapture cap;
    // An exception_ptr gives the same two lines as the exception object itself.
    Console::exception(std::make_exception_ptr(std::logic_error("bad state")));
    EXPECT_EQ(cap.texts(), (std::vector<std::string>{"exception: bad state", "bad state"}));
}

TEST_F(ConsoleTest, InactiveWritesNothingAtAll) {
    Console::setActive(false);
    LogCapture cap;
    writeAll();
    Console::error("e {0}", 1);
    Console::assertion(false);
    Console::exception(std::runtime_error("x"));
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(ConsoleTest, PrefixStartsEveryLineAndIsFormattedInTheFormatForms) {
    Console::setPrefix("[{0}] ");
    LogCapture cap;
    Console::info("plain {0}");  // object form: written as it stands
    Console::info("count {1}", "A", 7);  // format form: the prefix's placeholder is filled too
    // Prefix and message are filled from one argument list, so the 3 shows up twice: in [3] and in
    // row 3.
    Console::assertion(false, "row {0}", 3);
    // The exception's text fills the prefix of the console's line, while the engine's own line,
    // the last one, carries no prefix.
    Console::exception(std::runtime_error("oops"));
    const std::vector<std::string> expected = {"[{0}] plain {0}", "[A] count 7", "[3] Assertion failed: row 3",
                                               "[oops] exception: oops", "oops"};
    EXPECT_EQ(cap.texts(), expected);
}

TEST_F(ConsoleTest, FormatFormsApplySpecifiersToTheArgumentsThemselves) {
    LogCapture cap;
    // 12345 is grouped to 12,345, 2.25 rounds up to 2.3, and 7 becomes 07 before it is padded to
    // four characters. This works only if the numbers arrive as numbers, since a text ignores such
    // specifiers.
    Console::info("{0:N0} fish, {1:F1} m, [{2,4:D2}]", 12345, 2.25f, 7);
    // 171 is 10 * 16 + 11, hence AB.
    Console::assertion(false, "slot {0:X2}", 171);
    EXPECT_EQ(cap.texts(), (std::vector<std::string>{"12,345 fish, 2.3 m, [  07]", "Assertion failed: slot AB"}));
}

TEST_F(ConsoleTest, MessageObjectsUseTheirText) {
    LogCapture cap;
    const char* missing = nullptr;
    std::shared_ptr<std::string> none;
    Console::setPrefix("P:");
    Console::info(42);
    // A null text and a null shared pointer count as empty, so only the prefix is left on the
    // line.
    Console::info(missing);
    Console::info(none);
    Console::info(std::runtime_error("what text"));
    Console::info(true);
    EXPECT_EQ(cap.texts(), (std::vector<std::string>{"P:42", "P:", "P:", "P:what text", "P:True"}));
}
