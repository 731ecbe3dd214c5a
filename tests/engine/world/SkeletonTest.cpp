/*
 * Plays keyframed bone animations from a small JSON skeleton and checks the pose, the order of
 * events, the clock used, the queue and the refusal of bad data. The fixture registers the JSON as
 * a text resource, loads it into a component and records events and completions in one shared
 * list, so their order relative to each other can be compared. Most tests move the playhead by
 * hand with advance(), which makes each step exact; the time scale test lets harness frames move
 * it instead. An animation has to be set before advancing has anything to play.
 */
#include "engine/world/Skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using engine::Skeleton;
using engine::SkeletonData;
using engine::Vector2;

namespace {

// A head on a body: the body bobs, the head is relative to it.
constexpr const char* kFish = R"({
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1},
              {"name": "head", "parent": "body", "x": 2}],
    "slots": [{"name": "body", "bone": "body", "sprite": "Engine/Fish", "size": [2, 1]},
              {"name": "eye", "bone": "head", "sprite": "Engine/Circle", "size": [0.5, 0.5], "color": "#FF000080"}],
    "animations": [
        {"name": "swim", "duration": 1, "loop": true,
         "events": [{"name": "kick", "time": 0.5}, {"name": "start", "time": 0}],
         "bones": {"body": [{"time": 0, "y": 1}, {"time": 0.5, "y": 2}, {"time": 1, "y": 1}]}},
        {"name": "jump", "duration": 0.5,
         "events": [{"name": "land", "time": 0.5}],
         "bones": {"root": [{"time": 0, "x": 0}, {"time": 0.5, "x": 4}]}}
    ]
})";

// The text must be registered before setSkeletonData() looks it up by name. The entity stands at x
// 10 so that world and skeleton positions differ. Both callbacks capture this, so a Rig must stay
// where it was built.
struct Rig {
    engine::testing::Harness h;
    Skeleton* k = nullptr;
    std::vector<std::string> heard;
    Rig() {
        engine::Resources::addText("Skeleton/TestFish", kFish);
        engine::Entity* e = engine::Entity::create("Fish");
        e->transform()->setPosition({10, 0, 0});
        k = e->addComponent<Skeleton>();
        EXPECT_TRUE(k->setSkeletonData("Skeleton/TestFish"));
        k->onEvent().subscribe([this](const std::string& n) { heard.push_back(n); });
        k->onComplete().subscribe([this](const std::string& n) { heard.push_back("done " + n); });
    }
    // Runs before the members are destroyed, so the text is removed while the harness still
    // exists.
    ~Rig() { engine::Resources::removeText("Skeleton/TestFish"); }
};

TEST(Skeleton, BonesFollowTheirKeysAndTheirParents) {
    Rig r;
    EXPECT_EQ(*r.k->bonePosition("head"), (Vector2{2, 1}));  // setup pose
    ASSERT_TRUE(r.k->setAnimation("swim"));
    // A quarter second is halfway between the keys y 1 and y 2, giving 1.5. The key replaces the
    // setup y of 1; added to it, the result would be 2.5. The head has no keys and rises only
    // through its parent.
    r.k->advance(0.25f);
    EXPECT_NEAR(r.k->bonePosition("body")->y, 1.5f, 1e-5);
    EXPECT_NEAR(r.k->bonePosition("head")->y, 1.5f, 1e-5);
    EXPECT_NEAR(r.k->bonePosition("head")->x, 2.f, 1e-5);
    EXPECT_NEAR(r.k->boneWorldPosition("head")->x, 12.f, 1e-5);
    EXPECT_FALSE(r.k->bonePosition("tail"));
    // Bounds of the current pose: the body's box and the eye's box.
    const engine::Rect b = r.k->bounds();
    // The body's 2 x 1 box around (0, 1.5) spans x -1..1 and y 1..2; the eye's 0.5 box around (2,
    // 1.5) reaches x 2.25 and stays within that height.
    EXPECT_NEAR(b.x, -1.f, 1e-5);
    EXPECT_NEAR(b.y, 1.f, 1e-5);
    EXPECT_NEAR(b.xMax(), 2.25f, 1e-5);
    EXPECT_NEAR(b.yMax(), 2.f, 1e-5);
}

TEST(Skeleton, EventsFireAsThePlayheadPassesThemAndLoopsCompleteEveryPass) {
    Rig r;
    ASSERT_TRUE(r.k->setAnimation("swim"));
    // An event at time 0 fires inside setAnimation(), before any advance.
    EXPECT_EQ(r.heard, std::vector<std::string>{"start"});
    r.k->advance(0.4f);
    EXPECT_EQ(r.heard.size(), 1u);
    r.k->advance(0.2f);
    r.k->advance(0.9f);  // over the end: the rest, the completion, the new pass up to 0.5
    EXPECT_EQ(r.heard, (std::vector<std::string>{"start", "kick", "done swim", "start", "kick"}));
    EXPECT_NEAR(r.k->trackTime(), 0.5f, 1e-5);
    r.heard.clear();
    // The playhead starts exactly on the kick at 0.5, which has already fired and must not repeat.
    // A step therefore excludes the time it starts from and includes the time it reaches, so the
    // second pass ends with a kick.
    r.k->advance(2.0f);  // two passes in one step
    EXPECT_EQ(r.heard, (std::vector<std::string>{"done swim", "start", "kick", "done swim", "start", "kick"}));

    r.heard.clear();
    ASSERT_TRUE(r.k->setAnimation("jump"));
    r.k->advance(0.3f);
    // 0.6 s is past the 0.5 s duration: the playhead stops at the end, land fires before the
    // completion, and the third advance adds nothing.
    r.k->advance(0.3f);
    r.k->advance(0.3f);
    EXPECT_EQ(r.heard, (std::vector<std::string>{"land", "done jump"}));  // once, at the end
    EXPECT_TRUE(r.k->isComplete());
    EXPECT_NEAR(r.k->bonePosition("root")->x, 4.f, 1e-5);

    engine::testing::LogCapture log;
    // A refused name leaves the current animation in place.
    EXPECT_FALSE(r.k->setAnimation("fly"));
    EXPECT_EQ(log.count("no animation fly"), 1u);
    EXPECT_EQ(r.k->animationName(), "jump");
}

TEST(Skeleton, GameTimeFreezesAtScaleZeroUnscaledTimeDoesNot) {
    Rig r;
    ASSERT_TRUE(r.k->setAnimation("swim"));
    engine::Time::setTimeScale(0);
    r.h.runFrames(15);
    EXPECT_EQ(r.k->trackTime(), 0.f);
    r.k->setUnscaledTime(true);
    // 15 frames at 60 per second are 0.25 s of unscaled time.
    r.h.runFrames(15);
    EXPECT_NEAR(r.k->trackTime(), 0.25f, 1e-4);
    engine::Time::setTimeScale(1);
    r.k->setUnscaledTime(false);
    r.k->setTimeScale(2);
    // Back on game time, the skeleton's own scale doubles 6 frames, 0.1 s, to 0.2 s on top of the
    // 0.25 already played.
    r.h.runFrames(6);
    EXPECT_NEAR(r.k->trackTime(), 0.45f, 1e-4);
}

TEST(Skeleton, MalformedDataIsRefusedWithItsReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is matched as a part of the message. In the third case the parent does exist but
    // is listed later, so order alone is enough to refuse it; in the last, an unknown bone is
    // refused even with no keys.
    const std::vector<Case> cases = {
        {"not json", "not a JSON object"},
        {R"({"bones": []})", "no bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "its parent must come first"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "unknown bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "size": [-1, 1]}]})", "bad size"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "duration": -1}]})", "bad duration"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"q": []}}]})", "unknown bone q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string why;
        EXPECT_EQ(SkeletonData::parse(c.json, &why), nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    engine::testing::Harness h;
    engine::testing::LogCapture log;
    auto* k = engine::Entity::create("K")->addComponent<Skeleton>();
    EXPECT_FALSE(k->setSkeletonData("Skeleton/Missing"));
    EXPECT_EQ(log.count("Skeleton Skeleton/Missing is not found"), 1u);
    EXPECT_EQ(k->bounds().height, 0.f);
    k->advance(1.f);  // an empty skeleton does nothing
}

}  // namespace

TEST(Skeleton, QueuedAnimationFollowsTheOneThatEndsAndSetAnimationDropsTheQueue) {
    Rig r;
    ASSERT_TRUE(r.k->setAnimation("jump"));
    ASSERT_TRUE(r.k->addAnimation("swim", true));
    EXPECT_EQ(r.k->queuedCount(), 1u);
    r.k->advance(0.3f);
    EXPECT_EQ(r.k->animationName(), "jump");
    // The steps add up to 0.6 s, past jump's 0.5, so the change happens within this advance.
    r.k->advance(0.3f);  // jump ends: swim follows, looping, without a further call
    EXPECT_EQ(r.k->animationName(), "swim");
    EXPECT_TRUE(r.k->isLooping());
    EXPECT_EQ(r.k->queuedCount(), 0u);
    ASSERT_TRUE(r.k->addAnimation("jump"));  // behind a looping one: waits
    // A looping animation has no final end, so passing its loop point several times does not
    // release the queue.
    r.k->advance(2.5f);
    EXPECT_EQ(r.k->animationName(), "swim");
    ASSERT_TRUE(r.k->setAnimation("jump"));  // a new start forgets what was queued
    r.k->advance(1.f);
    EXPECT_EQ(r.k->animationName(), "jump");
    EXPECT_TRUE(r.k->isComplete());
    // Jump has completed and nothing is queued, so there is nothing to wait for.
    EXPECT_TRUE(r.k->addAnimation("swim"));  // nothing plays: at once
    EXPECT_EQ(r.k->animationName(), "swim");
    EXPECT_FALSE(r.k->addAnimation("fly"));
}
