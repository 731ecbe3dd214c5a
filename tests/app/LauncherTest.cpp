/*
 * Checks how command line arguments become launch options, and which scene starts first. Most
 * cases are table rows run through parseLaunchOptions(), where an empty error string means the
 * arguments were accepted. An option that was not given stays an empty optional, which the tables
 * write as -1 or an empty string.
 */
#include <gtest/gtest.h>

#include "app/EngineDemo.h"
#include "app/FrontEndSelection.h"
#include "app/Launcher.h"

// A frame count of 0 is a given value, distinct from the -1 for none. "12x" must be refused whole,
// not read as 12.
TEST(Launcher, ParsesOptionsAndRejectsMalformedOnes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        bool headless;
        long frames;  // -1: not given
        std::string dataDir;
    };
    const std::vector<Case> cases = {
        {{}, true, false, -1, ""},
        {{"--headless", "--frames", "120"}, true, true, 120, ""},
        {{"--data-dir", "/tmp/x", "--frames", "0"}, true, false, 0, "/tmp/x"},
        {{"--frames"}, false, false, -1, ""},
        {{"--frames", "12x"}, false, false, -1, ""},
        {{"--frames", "-3"}, false, false, -1, ""},
        {{"--bogus"}, false, false, -1, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        LaunchOptions o = parseLaunchOptions(c.args, error);
        SCOPED_TRACE(c.args.empty() ? std::string("<none>") : c.args[0]);
        EXPECT_EQ(error.empty(), c.ok) << error;
        // After an error only the message is checked, not the options returned with it.
        if (!c.ok) continue;
        EXPECT_EQ(o.headless, c.headless);
        EXPECT_EQ(o.frames.value_or(-1), c.frames);
        EXPECT_EQ(o.dataDir.value_or(""), c.dataDir);
    }
}

TEST(Launcher, TheGameStartsUnlessTheDemoIsAskedFor) {
    std::string error;
    EXPECT_FALSE(parseLaunchOptions({"--headless"}, error).demo);
    EXPECT_TRUE(parseLaunchOptions({"--demo", "--headless"}, error).demo);
    // Both calls above share this string, so it covers the two of them.
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(firstSceneName(false), "Start");
    EXPECT_EQ(firstSceneName(true), EngineDemo::kSceneName);
}

TEST(Launcher, TakesTheGameServiceStoreFolder) {
    std::string error;
    LaunchOptions o = parseLaunchOptions({"--data-dir", "/tmp/a", "--game-service-dir", "/tmp/shared"}, error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(o.gameServiceDir.value_or(""), "/tmp/shared");
    EXPECT_FALSE(parseLaunchOptions({}, error).gameServiceDir);
    // The folder name is missing here, so only the error matters and the options are dropped.
    parseLaunchOptions({"--game-service-dir"}, error);
    EXPECT_FALSE(error.empty());
}

// Minutes must be above zero. "nan" has its own row because every ordering comparison with it is
// false, so a test for "zero or less" alone would let it through. Seeds span 32 unsigned bits:
// 4294967295 is the last one accepted and 4294967296 is refused.
TEST(Launcher, AutoplayTakesMinutesAndASeed) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        double minutes;  // -1: not given
        long long seed;  // -1: not given
    };
    const std::vector<Case> cases = {
        {{"--autoplay"}, true, -1, -1},
        {{"--headless", "--autoplay", "--minutes", "10", "--seed", "1"}, true, 10, 1},
        {{"--autoplay", "--minutes", "0.5"}, true, 0.5, -1},
        {{"--autoplay", "--seed", "4294967295"}, true, -1, 4294967295LL},
        {{"--autoplay", "--minutes", "0"}, false, -1, -1},
        {{"--autoplay", "--minutes", "-2"}, false, -1, -1},
        {{"--autoplay", "--minutes", "ten"}, false, -1, -1},
        {{"--autoplay", "--minutes", "nan"}, false, -1, -1},
        {{"--autoplay", "--seed", "4294967296"}, false, -1, -1},
        {{"--autoplay", "--seed", "-1"}, false, -1, -1},
        {{"--autoplay", "--seed"}, false, -1, -1},
        {{"--minutes", "5"}, false, -1, -1},  // only with --autoplay
    };
    for (const auto& c : cases) {
        std::string error;
        LaunchOptions o = parseLaunchOptions(c.args, error);
        // The last argument tells the rows apart better than the first, which is mostly
        // "--autoplay". No row is empty, so back() is valid.
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(error.empty(), c.ok) << error;
        if (!c.ok) continue;
        EXPECT_TRUE(o.autoplay);
        EXPECT_EQ(o.minutes.value_or(-1), c.minutes);
        // Widened to long long before comparing: in 32 signed bits the seed 4294967295 would read
        // as -1, the mark for "not given".
        EXPECT_EQ(o.seed ? static_cast<long long>(*o.seed) : -1, c.seed);
    }
}
