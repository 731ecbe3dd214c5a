/*
 * Runs a table of small physics scenes, each in a fresh World that owns a harness and a list of
 * event strings. A case builds its scene through body() and box(), advances it with steps() in
 * frames of 0.02 s, then checks velocities, positions and the recorded events. Callbacks append to
 * that one list in the order they fire, so comparing it with an expected list checks both the
 * order and the number of contacts. Forces, moves and contacts take effect during a step, so a
 * case must call steps() before it looks for their results.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;
using physics::BoxCollider;
using physics::MaxDistanceLink;
using physics::Physics;
using physics::Rigidbody;

namespace {

// The harness is the first member, so it is constructed before any entity is created. The
// callbacks capture this, so a World has to stay at one address, and cases therefore take it by
// reference.
struct World {
    engine::testing::Harness h;
    std::vector<std::string> events;

    // The callbacks keep the name pointer and not a copy of the text, so pass a string that
    // outlives the World, such as a literal.
    Rigidbody* body(const char* name, Vector3 at) {
        Entity* e = Entity::create(name);
        e->transform()->setPosition(at);
        auto* b = e->addComponent<Rigidbody>();
        b->onCollisionEnter().subscribe(
            [this, name](BoxCollider* c) { events.push_back(std::string(name) + " hit " + c->tag()); });
        b->onCollisionExit().subscribe(
            [this, name](BoxCollider* c) { events.push_back(std::string(name) + " left " + c->tag()); });
        b->onTriggerEnter().subscribe(
            [this, name](BoxCollider* c) { events.push_back(std::string(name) + " in " + c->tag()); });
        b->onTriggerExit().subscribe(
            [this, name](BoxCollider* c) { events.push_back(std::string(name) + " out " + c->tag()); });
        return b;
    }
    // The tag also serves as the entity name, and it is what the events, isTouching and the
    // picking calls report or search for. The size is the full extent around the centre: a floor
    // at y -0.5 with height 1 has its top at y 0.
    BoxCollider* box(const char* tag, Vector3 at, Vector2 size, bool trigger) {
        Entity* e = Entity::create(tag);
        e->setTag(tag);
        e->transform()->setPosition(at);
        auto* b = e->addComponent<BoxCollider>();
        b->setSize(size);
        b->setTrigger(trigger);
        return b;
    }
    // Whole fixed steps: 0.02 s frames.
    void steps(int n) { h.runFrames(n, 0.02f); }
};

}  // namespace

TEST(Physics, BodiesBoxesTriggersAndLinksAsATable) {
    struct Case {
        const char* name;
        std::function<void(World&)> run;
    };
    const std::vector<Case> cases = {
        {"gravity: one step of free fall from rest",
         [](World& w) {
             auto* b = w.body("ball", {0, 10, 0});
             w.steps(1);
             EXPECT_NEAR(b->velocity().y, -9.81f * 0.02f, 1e-5);
             // The step updates the velocity first and moves with the new value, so the first step
             // already falls 9.81 * 0.02 * 0.02 = 0.003924. Moving with the old velocity would
             // leave the ball at 10.
             EXPECT_NEAR(b->position().y, 10 - 9.81f * 0.02f * 0.02f, 1e-5);
         }},
        {"gravity off, drag: the velocity decays, nothing falls",
         [](World& w) {
             auto* b = w.body("ball", {0, 0, 0});
             b->setUseGravity(false);
             b->setDrag(0.5f);
             b->setVelocity({1, 0, 0});
             w.steps(1);
             // Drag divides the velocity: 1 / 1.01 = 0.990099. Multiplying by 1 - 0.01 would give
             // 0.99, which the tolerance of 1e-6 tells apart.
             EXPECT_NEAR(b->velocity().x, 1 / (1 + 0.5f * 0.02f), 1e-6);
             EXPECT_EQ(b->position().y, 0.f);
         }},
        {"a force waits for the next step and is used once",
         [](World& w) {
             auto* b = w.body("ball", {0, 0, 0});
             b->setUseGravity(false);
             b->setMass(2);
             b->addForce({100, 0, 0});
             EXPECT_EQ(b->velocity().x, 0.f);
             w.steps(1);
             // 100 / 2 * 0.02 = 1. If the force were still there at the second step, the next
             // check would read 2.
             EXPECT_NEAR(b->velocity().x, 100 / 2.f * 0.02f, 1e-5);
             w.steps(1);
             EXPECT_NEAR(b->velocity().x, 1.f, 1e-5);
         }},
        {"resting on a floor: touching every step, one enter and no exit",
         [](World& w) {
             w.box("Floor", {0, -0.5f, 0}, {10, 1}, false);
             auto* b = w.body("ball", {0, 0.5f, 0});
             int touchingSteps = 0;
             // Falling 0.5 from rest takes about 16 steps, so counting from step 40 leaves time to
             // settle. Each of the remaining 160 steps must then report contact, which a resting
             // body that flickered on and off would fail.
             for (int i = 0; i < 200; ++i) {
                 w.steps(1);
                 touchingSteps += i >= 40 && b->isTouching("Floor") ? 1 : 0;
             }
             EXPECT_EQ(touchingSteps, 160);
             EXPECT_EQ(w.events, (std::vector<std::string>{"ball hit Floor"}));
             EXPECT_GE(b->position().y, 0.f);
             EXPECT_LE(b->position().y, Physics::contactOffset() * 2);
         }},
        {"lifted off the floor it leaves once, put back it touches again",
         [](World& w) {
             w.box("Floor", {0, -0.5f, 0}, {10, 1}, false);
             // With gravity off nothing moves the ball, so the first hit comes from being within
             // the contact distance of the floor's top and not from falling into it.
             auto* b = w.body("ball", {0, 0.005f, 0});
             b->setUseGravity(false);
             w.steps(1);
             b->transform()->setPosition({0, 1, 0});
             w.steps(3);
             b->transform()->setPosition({0, -0.2f, 0});  // moved into it by its transform
             w.steps(1);
             // At y -0.2 the ball was inside the floor. The step pushes it out through the top and
             // leaves it one contact offset above the surface.
             EXPECT_NEAR(b->position().y, Physics::contactOffset(), 1e-6);
             EXPECT_EQ(w.events, (std::vector<std::string>{"ball hit Floor", "ball left Floor", "ball hit Floor"}));
         }},
        {"a trigger box reports enter and exit once each, on the body and on the box",
         [](World& w) {
             auto* zone = w.box("Fish", {2, 0, 0}, {1, 1}, true);
             int boxIn = 0, boxOut = 0;
             zone->onTriggerEnter().subscribe([&](Rigidbody*) { ++boxIn; });
             zone->onTriggerExit().subscribe([&](Rigidbody*) { ++boxOut; });
             auto* b = w.body("hook", {0, 0, 0});
             b->setUseGravity(false);
             b->setVelocity({5, 0, 0});  // 0.1 a step: about ten steps inside
             // The box spans x 1.5 to 2.5, so the hook enters near step 15, leaves near step 25
             // and ends near x 6, well clear of it.
             w.steps(60);
             EXPECT_EQ(w.events, (std::vector<std::string>{"hook in Fish", "hook out Fish"}));
             EXPECT_EQ(boxIn, 1);
             EXPECT_EQ(boxOut, 1);
             EXPECT_NEAR(b->velocity().x, 5.f, 1e-6);  // triggers push nothing
         }},
        {"the link holds the body at its maximum distance from the anchor",
         [](World& w) {
             auto* anchor = w.body("tip", {0, 0, 0});
             anchor->setKinematic(true);
             auto* b = w.body("hook", {0, -1, 0});
             auto* link = b->entity()->addComponent<MaxDistanceLink>();
             link->setConnectedBody(anchor);
             link->setMaxDistance(1.54f);
             // The hook starts 1 below the anchor and has 0.54 of slack, which it falls through in
             // about 17 steps. The rest of the run lets the link hold it.
             w.steps(100);
             EXPECT_NEAR(b->position().y, -1.54f, 1e-4);
             EXPECT_NEAR(b->velocity().y, 0.f, 1e-4);  // the outward speed is taken away
             anchor->transform()->setPosition({3, 0, 0});
             // The anchor's jump stretches the distance to about 3.37, and a single step has to
             // bring it back within 1.54.
             w.steps(1);
             EXPECT_LE(Vector3::distance(b->position(), anchor->position()), 1.54f + 1e-4f);
             link->setMaxDistance(std::numeric_limits<float>::max());
             w.steps(20);
             EXPECT_GT(Vector3::distance(b->position(), anchor->position()), 1.8f);  // no limit: it falls away
         }},
        {"a physics move lands at the next step",
         [](World& w) {
             auto* b = w.body("hook", {0, 0, 0});
             b->setUseGravity(false);
             b->movePosition({-0.5f, 0, 0});
             EXPECT_EQ(b->position().x, 0.f);
             w.steps(1);
             // The comparison is exact because the move sets the position to its target, with no
             // integration that could round it.
             EXPECT_EQ(b->position().x, -0.5f);
         }},
        {"no step at time scale 0",
         [](World& w) {
             auto* b = w.body("ball", {0, 10, 0});
             b->addForce({1000, 0, 0});
             Time::setTimeScale(0);
             w.steps(30);
             EXPECT_EQ(b->position(), (Vector3{0, 10, 0}));
             EXPECT_EQ(b->velocity(), Vector3{});
             // The scale is set by a static call and not on the World, so the case puts it back
             // before it steps again.
             Time::setTimeScale(1);
             w.steps(1);
             EXPECT_GT(b->velocity().x, 0.f);  // the force was kept for the next step
         }},
        {"point picking finds trigger boxes only, by tag",
         [](World& w) {
             w.box("Chest", {0, 0, 0}, {2, 2}, true);
             w.box("Fish", {0.5f, 0, 0}, {2, 2}, true);
             w.box("Floor", {0, 0, 0}, {4, 4}, false);
             // The point lies in all three boxes: Chest spans x -1 to 1, Fish -0.5 to 1.5 and
             // Floor -2 to 2. Only the two triggers count, and the Chest, created first, comes
             // first.
             auto all = Physics::pickTriggers({0.8f, 0});
             ASSERT_EQ(all.size(), 2u);
             EXPECT_EQ(all[0]->tag(), "Chest");
             EXPECT_EQ(Physics::pickTrigger({0.8f, 0}, "Fish")->tag(), "Fish");
             // x 1.4 is inside the Fish but outside the Chest, so the tag must rule out the
             // trigger that is there.
             EXPECT_EQ(Physics::pickTrigger({1.4f, 0}, "Chest"), nullptr);
             EXPECT_EQ(Physics::pickTrigger({-1.9f, 0}), nullptr);  // the floor is not a trigger
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new World for each case keeps bodies and events from one scene out of the next.
        World w;
        c.run(w);
    }
}
