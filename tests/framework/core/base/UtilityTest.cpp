/*
 * Checks three small helpers: an id counter kept per object, typed reads from a list of std::any,
 * and the opening of store pages and web addresses. The first two need only local objects. The
 * third puts a recording opener into the process-wide UrlOpener, so it takes it out again with
 * null before it ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/UrlOpener.h"
#include "framework/core/system/ApplicationHelper.h"
#include "framework/core/base/Args.h"
#include "framework/core/base/UUID.h"

TEST(UUID, CountsFromOneAndRestartsOnInitialize) {
    TLib::UUID ids;
    EXPECT_EQ(ids.make(), 1);
    EXPECT_EQ(ids.make(), 2);
    EXPECT_EQ(ids.make(), 3);
    ids.initialize();
    EXPECT_EQ(ids.make(), 1);
    TLib::UUID other;  // per owner
    EXPECT_EQ(other.make(), 1);
    EXPECT_EQ(ids.make(), 2);
}

TEST(Args, WrongKindOrMissingReadsAsAbsent) {
    TLib::Args args{5, std::string("text"), 2.5f, std::any()};
    // ASSERT stops the test on a null pointer, which the next line would dereference.
    ASSERT_NE(TLib::getArg<int>(args, 0), nullptr);
    EXPECT_EQ(*TLib::getArg<int>(args, 0), 5);
    EXPECT_EQ(*TLib::getArg<std::string>(args, 1), "text");
    EXPECT_EQ(*TLib::getArg<float>(args, 2), 2.5f);
    EXPECT_EQ(TLib::getArg<long>(args, 0), nullptr);  // an int is not a long
    EXPECT_EQ(TLib::getArg<double>(args, 2), nullptr);  // nor a float a double
    EXPECT_EQ(TLib::getArg<const char*>(args, 1), nullptr);
    EXPECT_EQ(TLib::getArg<int>(args, 3), nullptr);  // empty slot
    EXPECT_EQ(TLib::getArg<int>(args, 4), nullptr);  // past the end
    const TLib::Args empty;
    EXPECT_EQ(TLib::getArg<int>(empty, 0), nullptr);
    *TLib::getArg<int>(args, 0) = 7;
    // The pointer leads to the value inside the list, not to a copy, so a second lookup sees the 7
    // written through it.
    EXPECT_EQ(*TLib::getArg<int>(args, 0), 7);
}

TEST(ApplicationHelper, OpensStorePagesAndAddressesAsGiven) {
    auto recorder = std::make_shared<engine::platform::RecordingUrlOpener>();
    engine::platform::UrlOpener::set(recorder);
    TLib::ApplicationHelper::openMarket("com.example.fish");
    // The name follows id= with no percent-encoding: the space, & and ? arrive as typed.
    TLib::ApplicationHelper::openMarket("a b&c=d?");
    TLib::ApplicationHelper::openUrl("https://example.com/privacy?x=1");
    EXPECT_EQ(recorder->opened(),
              (std::vector<std::string>{"market://details?id=com.example.fish", "market://details?id=a b&c=d?",
                                        "https://example.com/privacy?x=1"}));
    engine::platform::UrlOpener::set(nullptr);
    TLib::ApplicationHelper::openUrl("https://example.com");
    EXPECT_EQ(recorder->opened().size(), 3u);  // the replaced opener hears nothing more
}
