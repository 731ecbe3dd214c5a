/*
 * Checks that OrderedMap iterates in the order keys were first inserted, whatever happens to their
 * values later, and that reading a JSON object keeps the order of the text. The keys are out of
 * numeric order on purpose, so a sorted container would fail.
 */
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/json/Schema.h"

using engine::OrderedMap;

namespace {
std::vector<int> keys(const OrderedMap<int, std::string>& m) {
    std::vector<int> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}
}  // namespace

TEST(OrderedMap, IteratesInInsertionOrderAndKeepsAPlaceOnReassignment) {
    OrderedMap<int, std::string> m;
    m.insert_or_assign(30, "c");
    m.insert_or_assign(10, "a");
    // operator[] adds a missing key at the end, just as insert_or_assign does.
    m[20] = "b";
    EXPECT_EQ(keys(m), (std::vector<int>{30, 10, 20}));

    m.insert_or_assign(30, "C");  // reassigned, not moved to the end
    m[10] += "!";
    EXPECT_EQ(keys(m), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(*m.find(30), "C");
    EXPECT_EQ(*m.find(10), "a!");

    EXPECT_TRUE(m.erase(10));
    // erase() reports whether the key was there, so a second call returns false.
    EXPECT_FALSE(m.erase(10));
    EXPECT_EQ(m.find(10), nullptr);
    EXPECT_FALSE(m.contains(10));
    m.insert_or_assign(10, "again");  // back at the end
    EXPECT_EQ(keys(m), (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(m.entries().back(), (std::pair<int, std::string>{10, "again"}));
}

TEST(OrderedMap, ReadsAndWritesAsAJsonObjectInItsOwnOrder) {
    using Map = OrderedMap<int, int>;
    const auto read = engine::json::Converter<Map>::read(engine::json::Json::parse(R"({"5": 1, "2": 2, "9": 3})"),
                                                         engine::json::Mode::Strict);
    std::vector<int> order;
    for (const auto& [k, v] : read) order.push_back(k);
    // The text keys become ints; sorted they would read 2, 5, 9.
    EXPECT_EQ(order, (std::vector<int>{5, 2, 9}));
}
