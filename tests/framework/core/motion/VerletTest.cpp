#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/LineRenderer.h"
#include "engine/time/Time.h"
#include "engine/testing/Harness.h"
#include "framework/core/motion/VerletLine.h"

using engine::Vector3;
using namespace TLib;

namespace {

// A rope whose pins follow two points, as the fishing line's do.
class TestRope : public VerletLine {
public:
    Vector3 tip{0, 0, 0}, hook{1, 0, 0};
    std::vector<Vector3> points;
    void createVerlet(Vector3) override { VerletLine::createVerlet(1.f, {0, -9.8f, 0}, 0.99f, points); }
    void updateStartEnd() override {
        if (start()) start()->pos = tip;
        if (end()) end()->pos = hook;
    }
};

struct RopeFixture {
    engine::testing::Harness h;
    engine::LineRenderer* line = nullptr;
    TestRope* rope = nullptr;
    explicit RopeFixture(std::vector<Vector3> points) {
        engine::Entity* e = engine::Entity::create("Rope");
        line = e->addComponent<engine::LineRenderer>();
        rope = e->addComponent<TestRope>();
        rope->points = std::move(points);
        rope->initialize({0, 0, 0}, engine::Color::white());
    }
};

std::vector<Vector3> chain(int n) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) out.push_back({i * 0.1f, 0, 0});
    return out;
}

TEST(VerletTest, EndsSitExactlyOnTheirPinsAfterEveryStep) {
    RopeFixture f(chain(8));
    ASSERT_EQ(f.line->positionCount(), 8);
    ASSERT_EQ(f.rope->verlet().constraints.size(), 9u);  // pin, 7 links, pin
    for (int frame = 0; frame < 30; ++frame) {
        f.rope->tip = {0.01f * frame, 0.3f, 0};
        f.rope->hook = {1.2f, -0.02f * frame, 0.5f};
        f.h.runFrame();
        auto& ps = f.rope->verlet().particles;
        EXPECT_EQ(ps.front()->pos, f.rope->tip);
        EXPECT_EQ(ps.back()->pos, f.rope->hook);
        for (size_t i = 0; i < ps.size(); ++i) EXPECT_EQ(f.line->getPosition(static_cast<int>(i)), ps[i]->pos);
    }
}

TEST(VerletTest, AFrameOfZeroTimeOnlySetsTheEndsAndStopsEveryParticle) {
    RopeFixture f(chain(5));
    f.h.runFrames(5);  // give the particles some velocity
    std::vector<Vector3> before;
    for (auto& p : f.rope->verlet().particles) before.push_back(p->pos);
    engine::Time::setTimeScale(0.f);
    f.rope->tip = {-1, -1, 0};
    f.h.runFrame();
    auto& ps = f.rope->verlet().particles;
    for (size_t i = 1; i + 1 < ps.size(); ++i) EXPECT_EQ(ps[i]->pos, before[i]) << i;
    EXPECT_EQ(ps.front()->pos, Vector3(-1, -1, 0));
    for (size_t i = 1; i < ps.size(); ++i) EXPECT_EQ(ps[i]->lastPos, before[i]) << i;
}

TEST(VerletTest, OneStepCallPerFrameEvenWhenTheOwnerAlsoCallsIt) {
    RopeFixture f(chain(3));
    f.h.runFrame();
    Vector3 mid = f.rope->verlet().particles[1]->pos;
    f.rope->update();  // same frame as the engine's call: no second step
    EXPECT_EQ(f.rope->verlet().particles[1]->pos, mid);
}

// Moves the pins every frame, then steps the rope itself.
struct RopeOwner : engine::Component {
    TestRope* rope = nullptr;
    int frame = 0;
    void update() override {
        ++frame;
        rope->tip = {0.05f * frame, 0.2f, 0};
        rope->hook = {1.f, -0.05f * frame, 0};
        rope->update();
    }
};

TEST(VerletTest, TheOwnersCallAfterMovingThePinsIsTheStepThatCounts) {
    engine::testing::Harness h;
    // The engine calls updates in the order the components were added: one
    // owner runs before its rope's own update call, the other after it.
    auto makeRope = [](const char* name, bool ownerFirst) {
        engine::Entity* e = engine::Entity::create(name);
        RopeOwner* owner = ownerFirst ? e->addComponent<RopeOwner>() : nullptr;
        e->addComponent<engine::LineRenderer>();
        auto* rope = e->addComponent<TestRope>();
        rope->points = chain(6);
        rope->initialize({0, 0, 0}, engine::Color::white());
        if (!owner) owner = e->addComponent<RopeOwner>();
        owner->rope = rope;
        return rope;
    };
    TestRope* ownerFirst = makeRope("OwnerFirst", true);
    TestRope* engineFirst = makeRope("EngineFirst", false);
    for (int frame = 1; frame <= 20; ++frame) {
        h.runFrame();
        auto& a = ownerFirst->verlet().particles;
        auto& b = engineFirst->verlet().particles;
        EXPECT_EQ(b.front()->pos, engineFirst->tip) << frame;
        EXPECT_EQ(b.back()->pos, engineFirst->hook) << frame;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(b[i]->pos, a[i]->pos) << "frame " << frame << ", particle " << i;
    }
}

// The rope's step waits for a read or the late update, so two calls in a
// frame cost one step. Whatever comes between the calls (a read that runs
// the first call's step, a stiffness change), each frame must end where one
// plain step from the frame's start ends, with the last call's pins and the
// rope's settings at that call.
struct BusyOwner : engine::Component {
    TestRope* rope = nullptr;
    int frame = 0;
    std::vector<float> stiffnessAt;  // per frame, set before the owner's call
    void update() override {
        ++frame;
        if (frame % 3 == 1) (void)rope->verlet().particles.size();  // a read between the calls
        rope->stiffness(stiffnessAt[frame % stiffnessAt.size()]);
        rope->tip = {0.05f * frame, 0.2f, 0};
        rope->hook = {1.f, -0.05f * frame, 0.1f * (frame % 4)};
        rope->update();
        // A change after the call belongs to the next step, not to this one.
        if (frame % 2 == 0) rope->stiffness(3.f);
        if (frame == switchOffAt) entity()->setActive(false);
    }
    int switchOffAt = -1;
};

TEST(VerletTest, AFrameOfTwoCallsEndsWhereOnePlainStepEnds) {
    engine::testing::Harness h;
    engine::Entity* e = engine::Entity::create("Rope");
    auto* line = e->addComponent<engine::LineRenderer>();
    auto* rope = e->addComponent<TestRope>();
    rope->points = chain(7);
    rope->initialize({0, 0, 0}, engine::Color::white());
    auto* owner = e->addComponent<BusyOwner>();
    owner->rope = rope;
    owner->stiffnessAt = {1.f, 0.5f, 0.5f, 2.f, 1.f};

    // The same rope as createVerlet builds it, stepped by hand once a frame;
    // the last frame switches the rope off before its late update.
    Verlet ref;
    std::shared_ptr<VerletParticle> prev;
    std::shared_ptr<PinConstraint> refStart, refEnd;
    for (const Vector3& p : rope->points) {
        auto particle = std::make_shared<VerletParticle>(p);
        ref.particles.push_back(particle);
        if (!prev) {
            refStart = std::make_shared<PinConstraint>(particle);
            ref.constraints.push_back(refStart);
        } else {
            ref.constraints.push_back(std::make_shared<DistanceConstraint>(prev, particle, 1.f));
        }
        prev = particle;
    }
    refEnd = std::make_shared<PinConstraint>(prev);
    ref.constraints.push_back(refEnd);
    ref.setGravity({0, -9.8f, 0});
    ref.setFriction(0.99f);

    owner->switchOffAt = 41;
    for (int frame = 1; frame <= 41; ++frame) {
        h.runFrame();
        ref.SetStiffness(owner->stiffnessAt[frame % owner->stiffnessAt.size()]);
        refStart->pos = rope->tip;
        refEnd->pos = rope->hook;
        ref.ForceUpdate(engine::Time::deltaTime());
        const auto& ps = rope->verlet().particles;
        ASSERT_EQ(ps.size(), ref.particles.size());
        for (size_t i = 0; i < ps.size(); ++i) {
            EXPECT_EQ(ps[i]->pos, ref.particles[i]->pos) << "frame " << frame << ", particle " << i;
            EXPECT_EQ(ps[i]->lastPos, ref.particles[i]->lastPos) << "frame " << frame << ", particle " << i;
            EXPECT_EQ(line->getPosition(static_cast<int>(i)), ref.particles[i]->pos) << "frame " << frame;
        }
    }
    // The last frame switched the rope off right after its calls, before
    // its late update: the waiting step ran as it was switched off.
    EXPECT_FALSE(e->activeInHierarchy());
}

TEST(VerletTest, LinkStoresTheSquaredSpacingAndPullsByTheStatedFactor) {
    auto a = std::make_shared<VerletParticle>(Vector3{0, 0, 0});
    auto b = std::make_shared<VerletParticle>(Vector3{0.5f, 0, 0});
    DistanceConstraint link(a, b, 1.f);
    EXPECT_FLOAT_EQ(link.distance, 0.25f);
    link.Relax(1.f / 60, 1.f / 60);
    float k = -0.875f / 3600.f;
    EXPECT_NEAR(a->pos.x, -0.5f * k, 1e-9);  // a moves toward b
    EXPECT_NEAR(b->pos.x, 0.5f + 0.5f * k, 1e-9);

    engine::testing::LogCapture cap;
    DistanceConstraint self(a, a, 1.f);
    EXPECT_TRUE(cap.contains("Can't constrain a particle to itself!"));
    EXPECT_EQ(self.a, nullptr);
    self.Relax(1.f, 1.f);  // an empty link does nothing
}

TEST(VerletTest, CoincidingParticlesStayFinite) {
    auto a = std::make_shared<VerletParticle>(Vector3{1, 2, 3});
    auto b = std::make_shared<VerletParticle>(Vector3{1, 2, 3});
    DistanceConstraint link(a, b, 1.f, 1.f);
    link.Relax(1.f / 60, 1.f / 60);
    EXPECT_EQ(a->pos, Vector3(1, 2, 3));
    EXPECT_EQ(b->pos, Vector3(1, 2, 3));

    Verlet v;
    v.particles = {a, b};
    v.constraints = {std::make_shared<DistanceConstraint>(a, b, 1.f, 1.f)};
    v.ForceUpdate(1.f / 60);
    EXPECT_TRUE(std::isfinite(a->pos.x) && std::isfinite(a->pos.y) && std::isfinite(b->pos.y));
}

TEST(VerletTest, OnePositionEmptyListAndStiffness) {
    RopeFixture f({{2, 3, 0}});
    auto& v = f.rope->verlet();
    ASSERT_EQ(v.particles.size(), 1u);
    ASSERT_EQ(v.constraints.size(), 2u);
    EXPECT_EQ(f.rope->start()->a, f.rope->end()->a);
    EXPECT_EQ(f.line->positionCount(), 1);

    // An empty list leaves an empty rope instead of failing.
    f.rope->points.clear();
    f.rope->initialize({0, 0, 0}, engine::Color::white());
    EXPECT_TRUE(v.particles.empty());
    EXPECT_TRUE(v.constraints.empty());
    EXPECT_EQ(f.rope->start(), nullptr);
    EXPECT_EQ(f.line->positionCount(), 0);
    f.h.runFrame();

    f.rope->points = chain(3);
    f.rope->initialize({0, 0, 0}, engine::Color::white());
    f.rope->stiffness(0.25f);
    int links = 0;
    for (auto& c : v.constraints)
        if (auto* d = dynamic_cast<DistanceConstraint*>(c.get())) {
            EXPECT_FLOAT_EQ(d->stiffness, 0.25f);
            ++links;
        }
    EXPECT_EQ(links, 2);
    EXPECT_EQ(f.rope->start()->pos, Vector3(0, 0, 0));

    f.rope->remove(f.rope->end());
    EXPECT_EQ(v.constraints.size(), 3u);
    f.rope->Dispose();
    EXPECT_TRUE(v.particles.empty());
}

}  // namespace
