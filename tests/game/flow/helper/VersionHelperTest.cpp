#include "game/flow/helper/VersionHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using R = VersionHelper::VersionComparisonResult;

TEST(VersionHelper, ComparesNumericallyPartByPartWithBetasBeforeTheirRelease) {
    struct Case {
        std::string a, b;
        R expected;
    };
    const std::vector<Case> cases = {
        {"1.2.0", "1.2", R::Equal},
        {"1.2", "1.2", R::Equal},
        {"1.10", "1.9", R::Greater},
        {"1.9", "1.10", R::Lesser},
        {"2", "1.99.99", R::Greater},
        {"1.2-beta1", "1.2", R::Lesser},
        {"1.2", "1.2-beta1", R::Greater},
        {"1.2-beta2", "1.2-beta10", R::Lesser},
        {"1.2-beta10", "1.2-beta2", R::Greater},
        {"1.2-beta3", "1.1", R::Greater},  // betas only matter between equal versions
        {"1.2-beta3", "1.3", R::Lesser},
        {"1.2-beta", "1.2-beta0", R::Equal},  // no number reads as 0, then the versions are equal
        {"1.x.3", "1.0.3", R::Equal},  // a part that is not a number reads as 0
        {"", "0", R::Equal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " vs " + c.b);
        EXPECT_EQ(VersionHelper::CompareVersions(c.a, c.b), c.expected);
    }
}

}  // namespace
