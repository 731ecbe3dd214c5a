// The camera-visibility test: every sphere starts not visible, each frame
// reports only the spheres whose visibility changed, with or without a window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "engine/world/Camera.h"
#include "engine/world/VisibilityGroup.h"

using namespace engine;

TEST(VisibilityGroup, ReportsOnlyChangesEveryFrame) {
    engine::testing::Harness h;
    Entity* cam = Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    auto* camera = cam->addComponent<Camera>();
    camera->setOrthographicSize(5.4f);  // 9.6 x 5.4 half sizes on the 16:9 screen

    std::vector<BoundingSphere> spheres = {
        {{0, 0, 0}, 1},  // in the middle
        {{20, 0, 0}, 1},  // far right
        {{10.2f, 0, 0}, 1},  // just outside, but its radius reaches in
        {{0, -7, 0}, 1},  // below the view
    };
    std::vector<VisibilityEvent> events;
    {
        VisibilityGroup group(Camera::main());
        group.setBoundingSpheres(spheres.data(), static_cast<int>(spheres.size()));
        group.setStateChangedCallback([&](const VisibilityEvent& e) { events.push_back(e); });
        EXPECT_FALSE(group.isVisible(0)) << "nothing is visible before the first test";

        h.runFrame();
        ASSERT_EQ(events.size(), 2u) << "the first test reports exactly the visible spheres";
        EXPECT_EQ(events[0].index, 0);
        EXPECT_TRUE(events[0].hasBecomeVisible());
        EXPECT_EQ(events[1].index, 2);
        EXPECT_FALSE(group.isVisible(1));
        EXPECT_FALSE(group.isVisible(3));

        events.clear();
        h.runFrames(3);
        EXPECT_TRUE(events.empty()) << "no change, no event";

        spheres[0].position = {30, 0, 0};  // the owner moves its spheres
        spheres[3].position = {0, -5, 0};
        h.runFrame();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].index, 0);
        EXPECT_TRUE(events[0].hasBecomeInvisible());
        EXPECT_EQ(events[1].index, 3);
        EXPECT_TRUE(events[1].isVisible);

        // The camera follows a sphere: it comes into view.
        events.clear();
        cam->transform()->setPosition({30, 0, -10});
        h.runFrame();
        ASSERT_FALSE(events.empty());
        EXPECT_TRUE(group.isVisible(0));
        EXPECT_FALSE(group.isVisible(3));

        // Without a camera nothing is visible.
        events.clear();
        group.setTargetCamera(nullptr);
        h.runFrame();
        EXPECT_FALSE(group.isVisible(0));
        EXPECT_EQ(events.size(), 2u);
    }
    events.clear();
    h.runFrame();  // an ended group is no longer tested
    EXPECT_TRUE(events.empty());
}
