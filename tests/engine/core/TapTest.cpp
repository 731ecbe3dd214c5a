/*
 * Exercises a typed announcement channel whose listeners are called for each value announced while
 * they are subscribed. A subscription lives as long as its Listener object and moves along with
 * it, and listened() tells whether one is left. TapRecord is a scoped listener that stores what it
 * hears.
 */
#include "engine/core/Tap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TapRecord.h"

using engine::Tap;
using engine::testing::TapRecord;

TEST(Tap, ListenersHearAnnouncementsOnlyWhileTheyLive) {
    Tap<std::string> tap;
    EXPECT_FALSE(tap.listened());
    tap("before");  // nobody listens: nothing is kept anywhere

    std::vector<std::string> first;
    auto a = tap.listen([&](const std::string& s) { first.push_back("a:" + s); });
    {
        // Subscribes next to a and leaves at the closing brace, so "three" reaches only a.
        TapRecord<std::string> record(tap);
        EXPECT_TRUE(tap.listened());
        tap("one");
        EXPECT_EQ(record.values(), std::vector<std::string>{"one"});
        record.clear();
        tap("two");
        EXPECT_EQ(record.values(), std::vector<std::string>{"two"});
    }
    tap("three");
    EXPECT_EQ(first, (std::vector<std::string>{"a:one", "a:two", "a:three"}));

    a.reset();
    EXPECT_FALSE(tap.listened());
    tap("four");
    EXPECT_EQ(first.size(), 3u);
}

TEST(Tap, AMovedListenerKeepsItsSubscriptionAndTheOldOneLetsGoOfNothing) {
    Tap<int> tap;
    std::vector<int> heard;
    Tap<int>::Listener moved;
    {
        auto l = tap.listen([&](const int& v) { heard.push_back(v); });
        moved = std::move(l);
    }  // the moved-from listener goes here and must not unsubscribe
    tap(1);
    // Move construction hands the subscription over too; 2 is heard exactly once.
    Tap<int>::Listener other = std::move(moved);
    tap(2);
    other = Tap<int>::Listener();  // assigning over a live listener unsubscribes it
    tap(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_FALSE(tap.listened());
}
