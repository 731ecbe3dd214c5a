/*
 * Calls the static FirebaseAnalytics functions and reads back what reached an in-memory service
 * that stands in for the real one. The service is put in place before a start-up check is
 * requested, and the check can be held, released or given a status, so a test decides when events
 * begin to pass. From then on an event or user property becomes a record with a kind, a name and
 * either typed parameters or a text value, and the tests compare those records. The last two tests
 * leave FirebaseAnalytics out and work on the services themselves: the file one and the in-memory
 * one.
 */
#include "services/analytics/FirebaseAnalytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/Harness.h"

namespace {
using engine::platform::AnalyticsService;
using engine::platform::MemoryAnalyticsService;
using Kind = AnalyticsService::Record::Kind;

// A harness (which puts a memory service in place) and that service.
struct Analytics {
    // Declared first so that the harness is built before the constructor body runs. The body then
    // replaces the harness's service with one the test keeps a pointer to.
    engine::testing::Harness h;
    std::shared_ptr<MemoryAnalyticsService> service = std::make_shared<MemoryAnalyticsService>();
    Analytics() { AnalyticsService::set(service); }

    // Waits for the check before returning, because the callback writes to a local variable by
    // reference. A failed ASSERT here leaves start() but not the test that called it.
    void start() {
        bool called = false;
        FirebaseAnalytics::initialize([&] { called = true; });
        service->waitForCheck();
        ASSERT_TRUE(called);
    }
};

// std::get throws when the value holds another type, so a parameter sent with the wrong type fails
// the test instead of comparing as merely different.
std::string text(const AnalyticsService::Value& v) { return std::get<std::string>(v); }
}  // namespace

TEST(FirebaseAnalytics, CallsBeforeTheStartUpCheckAnswersAreDroppedNotDelayed) {
    Analytics a;
    // Must come before initialize(), or the check could answer before the calls below are made.
    a.service->holdCheck();
    int callbacks = 0;
    FirebaseAnalytics::initialize([&] { ++callbacks; });
    EXPECT_FALSE(FirebaseAnalytics::initialized());

    FirebaseAnalytics::logEvent("EventDeco", "GetDeco", "Id_1");
    FirebaseAnalytics::logEvent("EventCatalogFish_Id_3");
    FirebaseAnalytics::setUserPropertyRune(5);
    FirebaseAnalytics::setUserPropertyLevel("User_Altar", 4);
    FirebaseAnalytics::logEvent(FirebaseAnalytics::kPaidAdImpression, {{"valuemicros", int64_t{10}}});
    EXPECT_TRUE(a.service->records().empty());

    a.service->releaseCheck();
    EXPECT_TRUE(FirebaseAnalytics::initialized());
    EXPECT_EQ(callbacks, 1);
    // Nothing of the dropped calls comes through afterwards.
    EXPECT_TRUE(a.service->records().empty());

    // Uses the same event name as a dropped call but another value, so Id_2 in the record shows
    // that this call was the one kept.
    FirebaseAnalytics::logEvent("EventDeco", "GetDeco", "Id_2");
    auto records = a.service->records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "EventDeco");
    ASSERT_EQ(records[0].parameters.size(), 1u);
    EXPECT_EQ(records[0].parameters[0].name, "GetDeco");
    EXPECT_EQ(text(records[0].parameters[0].value), "Id_2");
}

TEST(FirebaseAnalytics, AFailedStartUpCheckIsLoggedAndLetsLaterEventsThrough) {
    Analytics a;
    engine::testing::LogCapture log;
    // Set before start(), since the check reports the status in force when it runs.
    a.service->setCheckStatus(AnalyticsService::DependencyStatus::UnavailableMissing);
    a.start();
    EXPECT_TRUE(log.contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
    FirebaseAnalytics::logEvent("EventBoat", "MakeBoat", "Id_2");
    EXPECT_EQ(a.service->records().size(), 1u);
}

TEST(FirebaseAnalytics, EveryFormReachesTheServiceWithItsParametersTyped) {
    Analytics a;
    a.start();
    FirebaseAnalytics::logEvent("EventEntryMap_Id_2");
    FirebaseAnalytics::logEvent("A", "text", "v");
    FirebaseAnalytics::logEvent("B", "float", 2.5);
    // 1 << 40 does not fit in 32 bits, so a narrowing anywhere on the way would change the value
    // read back below.
    FirebaseAnalytics::logEvent("C", "long", int64_t{1} << 40);
    FirebaseAnalytics::logEvent("D", "int", 7);
    FirebaseAnalytics::logEvent(FirebaseAnalytics::kPaidAdImpression,
                                {{FirebaseAnalytics::kValueMicros, int64_t{1500}},
                                 {FirebaseAnalytics::kCurrency, std::string("USD")},
                                 {FirebaseAnalytics::kPrecision, std::string("Precise")},
                                 {FirebaseAnalytics::kAdUnitId, std::string("unit")},
                                 {FirebaseAnalytics::kNetwork, std::string("SimAdapter")}});
    FirebaseAnalytics::setUserPropertyLevel("User_Rod", 9);

    auto r = a.service->records();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_TRUE(r[0].parameters.empty());
    EXPECT_EQ(text(r[1].parameters[0].value), "v");
    EXPECT_EQ(std::get<double>(r[2].parameters[0].value), 2.5);
    EXPECT_EQ(std::get<int64_t>(r[3].parameters[0].value), int64_t{1} << 40);
    // The int argument is stored as int64_t; asking the variant for an int would not work.
    EXPECT_EQ(std::get<int64_t>(r[4].parameters[0].value), 7);
    ASSERT_EQ(r[5].parameters.size(), 5u);
    // The parameters keep the order in which they were given, and these literals also pin the text
    // behind the name constants.
    const char* order[] = {"valuemicros", "currency", "precision", "adunitid", "network"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r[5].parameters[i].name, order[i]);
    EXPECT_EQ(std::get<int64_t>(r[5].parameters[0].value), 1500);
    EXPECT_EQ(r[6].kind, Kind::UserProperty);
    EXPECT_EQ(r[6].name, "User_Rod");
    // A level is sent as the label of its band: 9 falls in the band of 9 and 10.
    EXPECT_EQ(r[6].value, "9 ~ 10");
}

TEST(FirebaseAnalytics, GoldBandsAtTheirEdges) {
    // Upper edges belong to the lower band: 1000 is still "0 ~ 1000" and 1001 starts the next. The
    // last row guards the width of the argument: the low 32 bits of 1 << 50 are all zero, so a cut
    // to 32 bits would give "0 ~ 1000" instead of the open top band.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 ~ 1000"},
        {1000, "0 ~ 1000"},
        {1001, "1001 ~ 5000"},
        {5000, "1001 ~ 5000"},
        {5001, "5001 ~ 10000"},
        {20000, "10001 ~ 30000"},
        {30001, "30001 ~ 50000"},
        {60000, "50001 ~ 70000"},
        {70001, "70001 ~ 100000"},
        {100000, "70001 ~ 100000"},
        {200000, "100001 ~ 200000"},
        {200001, "200001 ~"},
        {int64_t{1} << 50, "200001 ~"},
    };
    Analytics a;
    a.start();
    for (const auto& [gold, label] : cases) {
        SCOPED_TRACE(gold);
        // Empties the records so that the size check below counts this amount alone.
        a.service->clear();
        FirebaseAnalytics::setUserPropertyRune(gold);
        auto r = a.service->records();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].name, "User_Gold");
        EXPECT_EQ(r[0].value, label);
    }
}

TEST(FirebaseAnalytics, LevelBandsAtTheirEdgesAndNothingOutsideTwoToSixty) {
    // A null label means that no record may be sent: 1 and 61 lie just outside the range, 0 and -3
    // further below it.
    const std::pair<int, const char*> cases[] = {
        {2, "2 ~ 2"},    {5, "5 ~ 5"},    {6, "6 ~ 6"},    {7, "7 ~ 8"},    {8, "7 ~ 8"},    {9, "9 ~ 10"},
        {10, "9 ~ 10"},  {11, "11 ~ 15"}, {15, "11 ~ 15"}, {16, "16 ~ 20"}, {21, "21 ~ 30"}, {30, "21 ~ 30"},
        {31, "31 ~ 40"}, {41, "41 ~ 50"}, {50, "41 ~ 50"}, {51, "51 ~ 60"}, {60, "51 ~ 60"}, {1, nullptr},
        {0, nullptr},    {-3, nullptr},   {61, nullptr},
    };
    Analytics a;
    a.start();
    for (const auto& [level, label] : cases) {
        SCOPED_TRACE(level);
        a.service->clear();
        FirebaseAnalytics::setUserPropertyLevel("User_Altar", level);
        auto r = a.service->records();
        // Handled before the size check, because an out-of-range level leaves no r[0] to look at.
        if (!label) {
            EXPECT_TRUE(r.empty());
            continue;
        }
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].name, "User_Altar");
        EXPECT_EQ(r[0].value, label);
    }
}

TEST(FirebaseAnalytics, TheRevenueEventFromAnotherThreadIsSentOnceStarted) {
    Analytics a;
    a.start();
    std::thread t([] {
        FirebaseAnalytics::logEvent(FirebaseAnalytics::kPaidAdImpression, {{"valuemicros", int64_t{3}}});
    });
    // Joined before the records are read, so the event has been handed over by then.
    t.join();
    ASSERT_EQ(a.service->records().size(), 1u);
    EXPECT_EQ(a.service->records()[0].name, "paid_ad_impression");
}

TEST(AnalyticsService, TheDesktopServiceWritesOneJsonLineACallInTheDataFolder) {
    engine::testing::Harness h;
    engine::platform::FileAnalyticsService file;
    file.logEvent("EventAds", {{"AdsReward", std::string("AdsRareChestOpen")}});
    file.logEvent("paid_ad_impression", {{"valuemicros", int64_t{42}}, {"currency", std::string("EUR")}});
    file.setUserProperty("User_Gold", "0 ~ 1000");
    // Read while the service is still alive, so the lines must be on disk once the calls return,
    // not just after its destructor.
    auto content = engine::platform::Files::read(engine::platform::DataFolder::path() / "analytics.jsonl");
    ASSERT_TRUE(content);
    // Compared as raw text, which fixes the key order, the number without quotes and the line end
    // after the last record.
    EXPECT_EQ(*content,
              "{\"kind\":\"event\",\"name\":\"EventAds\",\"parameters\":{\"AdsReward\":\"AdsRareChestOpen\"}}\n"
              "{\"kind\":\"event\",\"name\":\"paid_ad_impression\",\"parameters\":{\"valuemicros\":42,"
              "\"currency\":\"EUR\"}}\n"
              "{\"kind\":\"userProperty\",\"name\":\"User_Gold\",\"value\":\"0 ~ 1000\"}\n");
}

TEST(AnalyticsService, AServiceThatGoesWithItsCheckHeldAnswersNobody) {
    // Lives outside the block so that the callback's reference would still be valid if the service
    // answered while being destroyed.
    std::atomic<bool> answered{false};
    {
        auto s = std::make_shared<MemoryAnalyticsService>();
        s->holdCheck();
        s->checkDependencies([&](AnalyticsService::DependencyStatus) { answered = true; });
    }
    EXPECT_FALSE(answered);
}
