/*
 * Checks the small helpers on numbers, entities, transforms and cameras against worked values.
 * Number texts are compared at the places where a separator or sign changes, activation is
 * observed through a counting component, and planar positions are read back in world and local
 * space to show that depth survives. The activation and position tests start a harness before
 * making entities; the number texts need none.
 */
#include "game/flow/helper/ExtensionHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "engine/world/Camera.h"

namespace {

TEST(ExtensionHelper, NumbersWithGroupSeparators) {
    struct Case {
        int64_t value;
        std::string expected;
    };
    // The values sit on both sides of a new group, such as 999 and 1,000, with negatives
    // alongside. The smallest 64-bit value has no positive counterpart in its type, so simply
    // negating it would overflow.
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
        {-999, "-999"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ExtensionHelper::longComma(c.value), c.expected);
        // Only values that fit 32 bits go through intComma too; the cast would change the 64-bit
        // minimum.
        if (c.value >= std::numeric_limits<int32_t>::min() && c.value <= std::numeric_limits<int32_t>::max()) {
            EXPECT_EQ(ExtensionHelper::intComma(static_cast<int32_t>(c.value)), c.expected);
        }
    }
    EXPECT_EQ(ExtensionHelper::shortComma(int16_t{-32768}), "-32,768");
    EXPECT_EQ(ExtensionHelper::doubleCommma(1234567.891), "1,234,567.89");
    // Rounds to zero at two decimals, and the text must then carry no minus sign.
    EXPECT_EQ(ExtensionHelper::doubleCommma(-0.004), "0.00");
    EXPECT_EQ(ExtensionHelper::floatCommma(1234.5f), "1,234.50");
}

// Counts the enable and disable callbacks, which shows whether a call really switched the entity.
class Watch : public engine::Component {
public:
    int enables = 0, disables = 0;
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

TEST(ExtensionHelper, SetActiveActsOnlyOnAChange) {
    engine::testing::Harness h;
    engine::Entity* e = engine::Entity::create("Panel");
    auto* w = e->addComponent<Watch>();
    // Adding the component to an active entity enables it at once, so the counts start from 1 and
    // not 0.
    ASSERT_EQ(w->enables, 1);
    ExtensionHelper::setActive(e, true);
    EXPECT_EQ(w->enables, 1);
    EXPECT_EQ(w->disables, 0);
    ExtensionHelper::setActive(e, false);
    // The second call finds the entity already inactive, so disables stays at 1.
    ExtensionHelper::setActive(e, false);
    EXPECT_EQ(w->disables, 1);
    EXPECT_FALSE(e->activeSelf());
    ExtensionHelper::setActive(nullptr, true);  // a missing object is left alone
}

TEST(ExtensionHelper, PlanarPositionsKeepDepthAndTheCameraRectangleCoversTheView) {
    engine::testing::Harness h;
    engine::Entity* parent = engine::Entity::create("Parent");
    parent->transform()->setPosition({10, 0, 0});
    engine::Entity* child = parent->createChild("Child");
    child->transform()->setLocalPosition({1, 2, 7});
    ExtensionHelper::setPositionVec2(child->transform(), {3, 4});
    // The child stood at (11, 2, 7) in world space; x and y are replaced and z stays 7. Locally x
    // becomes 3 - 10 = -7.
    EXPECT_EQ(child->transform()->position(), (engine::Vector3{3, 4, 7}));
    EXPECT_EQ(ExtensionHelper::getLocalPositionVec2(child->transform()), (engine::Vector2{-7, 4}));
    ExtensionHelper::setLocalPositionVec2(child->transform(), {1, 1});
    EXPECT_EQ(child->transform()->localPosition(), (engine::Vector3{1, 1, 7}));
    EXPECT_EQ(ExtensionHelper::getPositionVec2(child->transform()), (engine::Vector2{11, 1}));

    engine::Entity* cam = engine::Entity::create("Cam");
    cam->transform()->setPosition({2, 1, -10});
    auto* camera = cam->addComponent<engine::Camera>();
    camera->setOrthographicSize(5);
    camera->setAspect(2);
    const engine::Rect r = ExtensionHelper::getRectViewPortToWorld(camera);
    // Half the height is 5 and half the width 5 * 2 = 10 around (2, 1), so the rectangle starts at
    // (-8, -4) and measures 20 by 10.
    EXPECT_NEAR(r.x, 2 - 10, 1e-4);
    EXPECT_NEAR(r.y, 1 - 5, 1e-4);
    EXPECT_NEAR(r.width, 20, 1e-4);
    EXPECT_NEAR(r.height, 10, 1e-4);
}

}  // namespace
