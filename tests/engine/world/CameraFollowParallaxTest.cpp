// The 2D follow (targets, smoothing, snap, manual mode) and the parallax rule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraFollow2D.h"
#include "engine/world/Parallax.h"

using namespace engine;

namespace {
// Members initialise in declaration order, so the harness must stay first: it has to exist before
// the entities are created, and cam before the components added to it. The camera starts at z -10
// while the targets sit at other depths, which lets the tests see that following leaves z alone.
struct Rig {
    engine::testing::Harness h;
    Entity* cam = Entity::create("Cam");
    CameraFollow2D* follow = cam->addComponent<CameraFollow2D>();
    Parallax* parallax = cam->addComponent<Parallax>();
    Entity* target = Entity::create("Target");
    Rig() { cam->transform()->setPosition({0, 0, -10}); }
};
}  // namespace

TEST(CameraFollow2D, WeightedCentreOfTargetsWithOffsetsAndZKept) {
    Rig r;
    Entity* other = Entity::create("Other");
    r.target->transform()->setPosition({4, 2, 5});
    other->transform()->setPosition({-2, 8, 0});
    r.follow->addTarget(r.target->transform(), 1, 1);
    // The two numbers are the x and y weights, the pair an offset added to the target's position
    // before weighting. With a y weight of 0 this target's height of 8 drops out of the average:
    // (2 * 1 + 8 * 0) / 1 = 2.
    r.follow->addTarget(other->transform(), 1, 0, {1, 0});
    // x: (4 + (-2 + 1)) / 2; y: only the first target counts.
    EXPECT_FLOAT_EQ(r.follow->targetsMidPoint().x, 1.5f);
    EXPECT_FLOAT_EQ(r.follow->targetsMidPoint().y, 2.f);
    r.follow->centerOnTargets();
    EXPECT_EQ(r.cam->transform()->position(), (Vector3{1.5f, 2.f, -10}));
}

TEST(CameraFollow2D, SmoothingLagsByItsTimeConstantAndZeroSnaps) {
    Rig r;
    r.target->transform()->setPosition({10, 0, 0});
    r.follow->addTarget(r.target->transform());
    r.follow->setSmoothnessX(0.5f);
    r.follow->setSmoothnessY(0);
    // Five steps of 0.1 s make up the 0.5 s constant. Each step leaves exp(-0.2) of the gap, and
    // five of them leave exp(-1), so x ends near 6.32 however the time is split.
    r.h.runFrames(5, 0.1f);
    // One time constant covers 1 - 1/e of the way.
    EXPECT_NEAR(r.cam->transform()->position().x, 10.f * (1.f - std::exp(-1.f)), 1e-3f);
    r.target->transform()->setPosition({10, 3, 0});
    r.h.runFrame(0.01f);
    EXPECT_FLOAT_EQ(r.cam->transform()->position().y, 3.f);
}

TEST(CameraFollow2D, ManualModeStaysUntilAskedAndAGoneTargetIsDropped) {
    Rig r;
    r.target->transform()->setPosition({5, 5, 0});
    r.follow->addTarget(r.target->transform());
    r.follow->setSmoothnessX(0);
    r.follow->setSmoothnessY(0);
    r.follow->setUpdateMode(CameraFollow2D::UpdateMode::Manual);
    r.h.runFrames(3);
    EXPECT_EQ(r.cam->transform()->position(), (Vector3{0, 0, -10}));
    // With both smoothness values at 0 a single call lands exactly on the target, whatever the
    // frame time.
    r.follow->followNow();
    EXPECT_EQ(r.cam->transform()->position(), (Vector3{5, 5, -10}));
    r.follow->setUpdateMode(CameraFollow2D::UpdateMode::LateUpdate);
    // Losing the last target must leave the camera where it was, not pull it to the midpoint of
    // nothing.
    engine::destroy(r.target);
    r.h.runFrames(2);
    EXPECT_EQ(r.follow->targetCount(), 0);
    EXPECT_EQ(r.cam->transform()->position(), (Vector3{5, 5, -10}));
}

// offset = (camera - root) * speed * (speedX, speedY), from each layer's own origin.
TEST(Parallax, LayersSitAtOriginPlusCameraTravelTimesTheirSpeeds) {
    Rig r;
    Entity* far = Entity::create("Far");
    Entity* near = Entity::create("Near");
    far->transform()->setPosition({0, 1, 3});
    near->transform()->setPosition({2, 0, 1});
    r.parallax->addLayer(far->transform(), 0.5f, 1.f, 0.2f);
    r.parallax->addLayer(near->transform(), 1.f, 0.f, 0.f);
    r.parallax->setRootPosition({1, 1, 0});
    struct Row {
        Vector3 camera;
        Vector3 far, near;
    } rows[] = {
        {{1, 1, -10}, {0, 1, 3}, {2, 0, 1}},  // at the root: every layer at its origin
        {{5, 1, -10}, {2, 1, 3}, {2, 0, 1}},  // 4 right: far drifts 2, near stays
        {{5, 6, -10}, {2, 1.5f, 3}, {2, 0, 1}},  // 5 up: far 5 * 0.5 * 0.2
        {{-3, -4, -10}, {-2, 0.5f, 3}, {2, 0, 1}},
    };
    // The rows run in turn on the same layers, so an offset that piled up would show: far is at x
    // 2 after the second row and must still be at 2 after the third, where the camera's x is
    // unchanged.
    for (const Row& row : rows) {
        r.cam->transform()->setPosition(row.camera);
        r.parallax->apply();
        EXPECT_NEAR(far->transform()->position().x, row.far.x, 1e-5f);
        EXPECT_NEAR(far->transform()->position().y, row.far.y, 1e-5f);
        EXPECT_FLOAT_EQ(far->transform()->position().z, row.far.z);
        EXPECT_EQ(near->transform()->position(), row.near);
    }
}

TEST(Parallax, TheFollowReappliesTheLayersAfterItMovesTheCamera) {
    Rig r;
    Entity* layer = Entity::create("Layer");
    r.parallax->addLayer(layer->transform(), 1, 1, 1);
    r.target->transform()->setPosition({3, 0, 0});
    r.follow->addTarget(r.target->transform());
    // No frame runs and apply() is not called here; centring alone has to carry the layer along,
    // by 3 * 1 * 1.
    r.follow->centerOnTargets();
    EXPECT_FLOAT_EQ(layer->transform()->position().x, 3.f);
    engine::destroy(layer);
    r.h.runFrame();
    // The entry stays in the list after its entity is gone, so layerCount() remains 1, unlike the
    // follow's target count, which drops.
    r.parallax->apply();  // a gone layer is skipped
    EXPECT_EQ(r.parallax->layerCount(), 1);
}
