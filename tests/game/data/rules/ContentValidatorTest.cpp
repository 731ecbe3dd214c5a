#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "game/data/rules/ContentValidator.h"

using engine::testing::Harness;

namespace {
std::string joined(const std::vector<ContentViolation>& v) {
    std::string s;
    for (auto& x : v) s += x.text() + "\n";
    return s;
}
bool has(const std::vector<ContentViolation>& v, const std::string& table, int row, const std::string& member,
         const std::string& fragment) {
    for (auto& x : v)
        if (x.table == table && x.row == row && x.member == member && x.message.find(fragment) != std::string::npos)
            return true;
    return false;
}
}  // namespace

TEST(ContentValidator, ShippedContentKeepsEveryRule) {
    Harness h;
    auto violations = ContentValidator().run();
    EXPECT_TRUE(violations.empty()) << joined(violations);
}

TEST(ContentValidator, ReportsEachBrokenRuleWithTableRowAndMember) {
    Harness h;
    // Broken copies of a few tables shadow the shipped files.
    engine::Resources::addText("Table/RodTable",
                               R"([{"id":1,"userLevel":1,"level":1,"power":10.0,"needItemLinkIds":[1,999],"needItemCounts":[5],"nextId":3},
                                   {"id":3,"userLevel":1,"level":2,"power":12.0,"needItemLinkIds":[],"needItemCounts":[],"nextId":1}])");
    engine::Resources::addText("Table/AltarTable",
                               R"([{"id":1,"level":1,"nextId":0,"needExp":0,"unlockLinkIds":[],"cutsceneLinkId":0}])");
    engine::Resources::addText("Table/ExchangeTable", R"([{"id":1,"bogusMember":1}])");
    auto v = ContentValidator().run();
    EXPECT_TRUE(has(v, "Rod", 1, "needItemLinkIds", "999 is not a row of TotalItem")) << joined(v);
    EXPECT_TRUE(has(v, "Rod", 1, "needItemCounts", "has 1 entries but needItemLinkIds has 2")) << joined(v);
    EXPECT_TRUE(has(v, "Rod", 1, "nextId", "loops back")) << joined(v);
    EXPECT_TRUE(has(v, "Rod", 3, "id", "expected 2")) << joined(v);
    EXPECT_TRUE(has(v, "Altar", 1, "needExp", "above 0")) << joined(v);
    EXPECT_TRUE(has(v, "Exchange", 0, "", "read 0 of 1 rows")) << joined(v);
    bool loadError = false;
    for (auto& x : v) loadError |= x.table == "load" && x.message.find("bogusMember") != std::string::npos;
    EXPECT_TRUE(loadError) << "the manager's strict read is reported: " << joined(v);
}
