/*
 * Checks small helpers for text, time, random picks, files, device queries, mail links, coupon
 * codes and pausing, mostly by comparing fixed inputs with literal results. Where a helper depends
 * on its surroundings, the test sets them first: the harness fixes the clock, a script feeds the
 * random generator, and overrides set the network state, the gallery rows and the system
 * description. Such overrides outlive the call that sets them, so two tests undo them in the
 * destructor of a local struct, which also runs when an ASSERT leaves the test early.
 */
#include "framework/core/system/SystemHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "engine/time/Clock.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MediaStore.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/testing/Harness.h"
#include "framework/core/system/AndroidHelper.h"
#include "framework/core/system/CouponGenerator.h"
#include "framework/core/io/FileHelper.h"
#include "framework/core/system/Mail.h"
#include "framework/core/system/TimeManager.h"

using engine::testing::Harness;
using engine::testing::LogCapture;
using TLib::SystemHelper;

namespace {

using Pieces = std::vector<std::string>;

// Declared out of numeric order on purpose of the check on names: the expected list follows the
// values -2, 1, 3 and not the order written here.
enum class Tide { Low = 1, High = 3, Slack = -2 };

class FixtureTimeManager : public TLib::TimeManager<FixtureTimeManager> {};

}  // namespace

TEST(SystemHelperTest, FsplitKeepsEmptyPiecesAndTriesDelimitersInListOrder) {
    struct Case {
        std::string src;
        Pieces expected;
    };
    // n delimiters give n + 1 pieces, so a trailing comma adds an empty piece and an empty text
    // gives one empty piece.
    for (const auto& c : std::vector<Case>{{"a,,b", {"a", "", "b"}}, {"a,", {"a", ""}}, {"", {""}}, {",", {"", ""}}})
        EXPECT_EQ(SystemHelper::fsplit(c.src, ','), c.expected) << c.src;
    EXPECT_EQ(SystemHelper::fsplit("a::b", "::"), (Pieces{"a", "b"}));
    // The match is taken from the left and consumes two colons, which leaves the third at the
    // start of the next piece.
    EXPECT_EQ(SystemHelper::fsplit("a:::b", "::"), (Pieces{"a", ":b"}));
    // The first delimiter in the list that occurs in the text is used for the whole split. With
    // ";" present, the commas stay inside the pieces, even where a comma comes earlier.
    EXPECT_EQ(SystemHelper::fsplit("a,b;c", Pieces{";", ","}), (Pieces{"a,b", "c"}));
    EXPECT_EQ(SystemHelper::fsplit("a;b,c;d", Pieces{";", ","}), (Pieces{"a", "b,c", "d"}));
    EXPECT_EQ(SystemHelper::fsplit("abc", Pieces{";"}), (Pieces{"abc"}));
}

TEST(SystemHelperTest, TimeConversionsAndFormatting) {
    auto t = SystemHelper::secondToTime(3725);
    EXPECT_EQ(t.hour, 1);
    EXPECT_EQ(t.minute, 2);
    EXPECT_EQ(t.second, 5);
    // The expected value fits seconds cut to whole milliseconds: at ten million ticks a second
    // this is 1.2345678 s, giving 1.234 without rounding up.
    EXPECT_DOUBLE_EQ(SystemHelper::tickToMS(12345678), 1.234);
    EXPECT_EQ(SystemHelper::hourToSecond(2), 7200);
    EXPECT_EQ(SystemHelper::secondToMinute(119), 1);
    EXPECT_EQ(SystemHelper::minuteToHour(180), 3);
    struct Case {
        double value;
        const char* digits;
    };
    // Grouping works on a whole number, with halves rounded away from zero: 2.5 gives 3 and -2.5
    // gives -3, where rounding to even would give 2 and -2.
    for (const auto& c : std::vector<Case>{{1234567, "1,234,567"},
                                           {0, "0"},
                                           {999, "999"},
                                           {-1000, "-1,000"},
                                           {2.5, "3"},
                                           {-2.5, "-3"},
                                           {1234.4, "1,234"}})
        EXPECT_EQ(SystemHelper::toStr(c.value, true), c.digits) << c.value;
    EXPECT_EQ(SystemHelper::toStr(1234567, true), "1,234,567");
    // The smallest 64-bit value has no positive counterpart in its type, so its digits cannot be
    // had by simply negating it.
    EXPECT_EQ(SystemHelper::toStr(INT64_MIN, true), "-9,223,372,036,854,775,808");
    EXPECT_EQ(SystemHelper::toStr(1234567, false), "1234567");
    EXPECT_EQ(SystemHelper::toStr(2.5, false), "2.5");
    EXPECT_EQ(SystemHelper::enumToStrings<Tide>(), (Pieces{"Slack", "Low", "High"}));
}

TEST(SystemHelperTest, ClockBasedHelpersReadTheLocalClock) {
    Harness h;  // clock at 2026-01-05 12:00 (a Monday)
    const auto now = engine::Clock::now();
    EXPECT_DOUBLE_EQ(SystemHelper::getRemainSecondFromNow(now.addSeconds(90).toString()), 90.0);
    EXPECT_DOUBLE_EQ(SystemHelper::getRemainSecondFromNow(now.addSeconds(-30).toString()), -30.0);
    EXPECT_EQ(SystemHelper::getRemainSecondFromNow(""), 0.0);
    LogCapture cap;
    EXPECT_EQ(SystemHelper::getRemainSecondFromNow("soon"), 0.0);
    EXPECT_TRUE(cap.contains("soon is not a date-time"));
    EXPECT_EQ(SystemHelper::getDateTimeAfterNow(60).ticks() - now.ticks(), 60 * engine::TimeSpan::TicksPerSecond);
    // The bound is inclusive: the present tick still counts, and one tick earlier does not.
    EXPECT_TRUE(SystemHelper::isCoolTime(now.ticks()));
    EXPECT_FALSE(SystemHelper::isCoolTime(now.ticks() - 1));
    // 1 Jan 2026 is a Thursday: week 1 runs to Saturday 3rd, Monday 5th is in week 2.
    EXPECT_EQ(SystemHelper::getWeekOfYear(), 2);
    // The last day of the three-day first week; the hour makes no difference.
    h.setNow(engine::DateTime(2026, 1, 3, 23, 0, 0));
    EXPECT_EQ(SystemHelper::getWeekOfYear(), 1);
    // Week 1 holds 3 of the year's 365 days. The other 362 fill 51 weeks and part of a 52nd, so
    // the last day falls in week 53.
    h.setNow(engine::DateTime(2026, 12, 31, 8, 0, 0));
    EXPECT_EQ(SystemHelper::getWeekOfYear(), 53);
}

TEST(SystemHelperTest, RandomPicksAndShufflesUseTheEngineGenerator) {
    Harness h;
    std::vector<int> list{10, 20, 30, 40};
    // The draw is scaled by the list size and cut to an index: 0.6 * 4 = 2.4 picks index 2. A draw
    // of 1.0 would give 4, one past the end, and is brought back to 3.
    engine::Random::setScript({0.0f, 0.6f, 1.0f});
    EXPECT_EQ(SystemHelper::pickRand(list), 10);
    EXPECT_EQ(SystemHelper::pickRand(list), 30);
    EXPECT_EQ(SystemHelper::pickRand(list), 40);  // the top end maps inside the range
    EXPECT_THROW(SystemHelper::pickRand(std::vector<int>{}), std::out_of_range);
    // Each index in order swaps with the drawn one: 0<->3, 1<->0, 2<->2, 3<->1.
    engine::Random::setScript({0.9f, 0.0f, 0.5f, 0.3f});
    SystemHelper::shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{20, 10, 30, 40}));
    std::array<int, 2> arr{1, 2};
    engine::Random::setScript({0.9f, 0.9f});
    SystemHelper::shuffle(arr);
    EXPECT_EQ(arr, (std::array<int, 2>{2, 1}));  // 0<->1, then 1<->1
    int a = 1, b = 2;
    SystemHelper::swap(a, b);
    EXPECT_EQ(a * 10 + b, 21);
}

TEST(SystemHelperTest, TracedListsAreWrittenAsTheyStand) {
    TLib::Console::reset();
    LogCapture cap;
    SystemHelper::toStr<int>("ids", std::vector<int>{1, 2}, "|");
    // A text that looks like a format placeholder must come through as it is. The separator is
    // also written after the last item.
    SystemHelper::toStr<std::string>("braces", std::vector<std::string>{"{0}"}, ",");
    SystemHelper::toStr<int, std::string>("map", std::map<int, std::string>{{1, "a"}, {2, "b"}});
    EXPECT_EQ(cap.texts(), (Pieces{"ids : 1 | 2 | ", "braces : {0} , ", "map : 1, a / 2, b / "}));
}

TEST(SystemHelperTest, ReachabilityFollowsTheOverride) {
    using engine::platform::NetworkReachability;
    using engine::platform::Reachability;
    // Puts the real network state back when the test ends, so the override does not leak into
    // later tests.
    struct Restore {
        ~Restore() { Reachability::setOverride(std::nullopt); }
    } restore;
    Reachability::setOverride(NetworkReachability::NotReachable);
    EXPECT_FALSE(SystemHelper::isInternetReachable());
    Reachability::setOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(SystemHelper::isInternetReachable());
    Reachability::setOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(SystemHelper::isInternetReachable());
    Reachability::setOverride(std::nullopt);
    EXPECT_EQ(Reachability::status(), Reachability::fromInterfaces());
}

TEST(FileHelperTest, PathsAndListings) {
    Harness h;
    EXPECT_EQ(TLib::FileHelper::combine("a", "b"), "a/b");
    EXPECT_EQ(TLib::FileHelper::combine("a/", "b"), "a/b");
    // An absolute second path replaces the first instead of being joined to it.
    EXPECT_EQ(TLib::FileHelper::combine("a", "/abs"), "/abs");
    EXPECT_EQ(TLib::FileHelper::combine("", "b"), "b");
    EXPECT_EQ(TLib::FileHelper::combine("a", ""), "a");
    EXPECT_EQ(TLib::FileHelper::makePersistentDataPath("SettingDB.sav"), (h.dataDir() / "SettingDB.sav").string());
    EXPECT_EQ(TLib::FileHelper::makeDataPath("x.txt"), (engine::Resources::root().parent_path() / "x.txt").string());

    auto dir = h.dataDir() / "list";
    std::filesystem::create_directories(dir / "sub");
    // Covers no extension, a double extension and a file in a subfolder; the subfolder and its
    // file must not be listed.
    for (const char* name : {"a.sav", "b.bak", "c", "d.tar.gz", "sub/e.sav"}) std::ofstream(dir / name) << "x";
    // Directory order is not specified, so the results are sorted before they are compared.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(TLib::FileHelper::getFiles(dir.string(), false)), (Pieces{"a.sav", "b.bak", "c", "d.tar.gz"}));
    // The flag strips the extension, and the list names extensions to leave out: b.bak and
    // d.tar.gz disappear, while a.sav becomes "a".
    EXPECT_EQ(sorted(TLib::FileHelper::getFiles(dir.string(), true, {".bak", ".gz"})), (Pieces{"a", "c"}));
    // Only the last extension is cut, so d.tar.gz becomes "d.tar".
    EXPECT_EQ(sorted(TLib::FileHelper::getFiles(dir.string(), true, {".sav"})), (Pieces{"b", "c", "d.tar"}));
    LogCapture cap;
    EXPECT_TRUE(TLib::FileHelper::getFiles((dir / "none").string(), false).empty());
    EXPECT_TRUE(cap.contains("Failed getFiles()"));
}

TEST(DeviceHelperTest, GalleryPathsApiLevelAndMail) {
    using engine::platform::DeviceInfo;
    using engine::platform::MediaStore;
    struct Restore {
        ~Restore() {
            MediaStore::reset();
            DeviceInfo::setOperatingSystemOverride(std::nullopt);
            engine::platform::UrlOpener::set(nullptr);
        }
    } restore;
    TLib::Console::reset();
    MediaStore::reset();
    // The upper-case PNG must be accepted and the gif filtered out.
    MediaStore::setRows(MediaStore::Collection::External, {"/sd/a.PNG", "/sd/b.gif", "/sd/c.jpeg"});
    MediaStore::setRows(MediaStore::Collection::Internal, {"/in/d.jpg"});
    // 0 means no limit, so both collections are read, the external one first.
    EXPECT_EQ(TLib::AndroidHelper::getAllGalleryImagePaths(0),
              (Pieces{"file:////sd/a.PNG", "file:////sd/c.jpeg", "file:////in/d.jpg"}));
    ASSERT_EQ(MediaStore::queries().size(), 2u);
    EXPECT_EQ(MediaStore::queries()[0].collection, MediaStore::Collection::External);
    EXPECT_EQ(MediaStore::queries()[0].column, "_data");
    EXPECT_EQ(TLib::AndroidHelper::getAllGalleryImagePaths(2), (Pieces{"file:////sd/a.PNG", "file:////sd/c.jpeg"}));
    EXPECT_EQ(MediaStore::queries().size(), 3u);  // the limit stopped before the internal collection
    // A failing query must end as a logged exception and an empty list, not as a throw to the
    // caller.
    MediaStore::setFailing(true);
    LogCapture cap;
    EXPECT_TRUE(TLib::AndroidHelper::getAllGalleryImagePaths(0).empty());
    EXPECT_TRUE(cap.contains("exception: "));

    struct Case {
        const char* description;
        int level;
    };
    // The level is the number after "API-", with a space allowed before it. Text without that mark
    // gives 0, even when it holds a hyphen followed by digits.
    for (const auto& c : std::vector<Case>{{"Android OS 8.0.0 / API-26 (OPR6)", 26},
                                           {"Android OS 7 / API- 24", 24},
                                           {"Linux 6.1", 0},
                                           {"Linux 6.1.0-13-amd64", 0}}) {
        DeviceInfo::setOperatingSystemOverride(c.description);
        EXPECT_EQ(TLib::AndroidHelper::getApiLevel(), c.level) << c.description;
        EXPECT_EQ(TLib::AndroidHelper::isOreoOver(), c.level > 25) << c.description;
    }

    // The test keeps its own share of the recorder so that it can read what was opened after
    // handing it over.
    auto recorder = std::make_shared<engine::platform::RecordingUrlOpener>();
    engine::platform::UrlOpener::set(recorder);
    TLib::Mail::send("help@example.com", "Hi there+you", "a&b=c\nd");
    // Spaces become %20 and a typed plus %2B, so the two cannot be confused. An unescaped & in the
    // body would start a new field of the link.
    EXPECT_EQ(recorder->opened(), (Pieces{"mailto:help@example.com?subject=Hi%20there%2Byou&body=a%26b%3Dc%0Ad"}));
}

TEST(CouponGeneratorTest, CodesAreTwelveCapitalsOrDigitsNeverStartingWithZero) {
    int empty = 0;
    for (int i = 0; i < 5000; ++i) {
        auto code = TLib::CouponGenerator::generateCouponUUID();
        // A draw without a code is a normal outcome and is counted, not failed.
        if (!code) {
            ++empty;
            continue;
        }
        ASSERT_EQ(code->size(), 12u);
        EXPECT_NE(code->front(), '0');
        for (char c : *code) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << *code;
    }
    // With that chance, 5000 draws without a single empty one are practically impossible, so this
    // random check is stable.
    EXPECT_GT(empty, 0);  // about 1 in 62 draws starts with 0 and gives nothing
    auto codes = TLib::CouponGenerator::generateCouponUUIDs(50);
    // The batch must still hold the full 50, although single draws can come back empty.
    ASSERT_EQ(codes.size(), 50u);
    for (const auto& c : codes) EXPECT_EQ(c.size(), 12u);
}

TEST(TimeManagerTest, PauseKeepsTheScaleAndResumeRestoresIt) {
    Harness h;
    FixtureTimeManager tm;
    engine::Time::setTimeScale(0.5f);
    tm.pause();
    EXPECT_TRUE(tm.isPause());
    EXPECT_EQ(tm.timeScale(), 0.f);
    tm.setTimeScale(2.f);  // ignored while paused
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // Storing the scale again here would save the paused value 0, and resume would then leave time
    // standing still.
    tm.pause();  // a second pause keeps the first scale
    tm.resume();
    EXPECT_FALSE(tm.isPause());
    EXPECT_EQ(tm.timeScale(), 0.5f);
    tm.keepTimeScale();
    tm.setTimeScale(3.f);
    tm.unkeepTimeScale();
    EXPECT_EQ(tm.timeScale(), 0.5f);
    tm.reset();
    EXPECT_EQ(tm.timeScale(), 1.f);
    // The 0.5 stored by the earlier pause must not come back: without a pause, resume leaves the
    // scale at 1.
    tm.resume();  // not paused: nothing
    EXPECT_EQ(tm.timeScale(), 1.f);
    // A long frame of 0.5 s is reported as no more than 0.2 s.
    h.runFrame(0.5f);
    EXPECT_FLOAT_EQ(tm.clampedUnscaledDeltaTime(), 0.2f);
}
