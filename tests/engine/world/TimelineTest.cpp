/*
 * Drives a Timeline step by step and checks where the playhead lands, which signals are heard and
 * what the tracks do to their targets. Stage builds a small scene, loads the JSON and records
 * signals and stops; RecordingTrack is added as a track of its own and notes the clip weights it
 * is given. The tests load data and add tracks before play(), then move time with advance() or
 * setTime(), or with whole harness frames where the choice of clock matters.
 */
#include "engine/world/Timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/world/Skeleton.h"

using engine::Timeline;

namespace {

constexpr const char* kShow = R"({
    "duration": 2,
    "signals": [{"time": 0, "name": "begin"}, {"time": 0.5, "name": "skippable"},
                {"time": 1.5, "name": "toast"}, {"time": 2, "name": "done"}],
    "tracks": [
        {"type": "activation", "target": "Boat", "clips": [{"start": 0.5, "duration": 1}]},
        {"type": "position", "target": "Boat",
         "clips": [{"start": 0, "duration": 1, "from": [0, 0, 0], "to": [4, 2, 0]}]},
        {"type": "skeleton", "target": "Fisher",
         "clips": [{"start": 0, "duration": 1, "animation": "wave"},
                   {"start": 1, "duration": 1, "animation": "bow", "loop": false}]}
    ]
})";

constexpr const char* kFisher = R"({
    "bones": [{"name": "root"}],
    "animations": [{"name": "wave", "duration": 1, "loop": true}, {"name": "bow", "duration": 1}]
})";

// Records the weights its mixer sees each evaluated frame.
class RecordingTrack : public engine::TimelineTrack {
public:
    // The two pointers are borrowed and may be null, in which case nothing is recorded. A track
    // made by copy() points at the same targets, so its frames and stops land in the same place.
    std::vector<std::vector<float>>* frames = nullptr;
    int* stops = nullptr;
    std::function<void(Timeline&)> onMix;
    void mix(Timeline& t, double, const std::vector<float>& w) override {
        if (frames) frames->push_back(w);
        if (onMix) onMix(t);
    }
    void onGraphStopped(Timeline&) override {
        if (stops) ++*stops;
    }
    std::unique_ptr<engine::TimelineTrack> copy() const override { return std::make_unique<RecordingTrack>(*this); }
};

// The subscriptions capture this, so a Stage has to stay where it was built and must not be copied
// or moved.
struct Stage {
    engine::testing::Harness h;
    engine::Entity* root = nullptr;
    engine::Entity* boat = nullptr;
    engine::Skeleton* fisher = nullptr;
    Timeline* tl = nullptr;
    std::vector<std::string> heard;
    int stoppedCount = 0;

    explicit Stage(const char* json = kShow) {
        // The text has to be registered before setSkeletonData() asks for it by the same name; the
        // destructor takes it away again so that it does not outlive the test.
        engine::Resources::addText("Skeleton/TestFisher", kFisher);
        root = engine::Entity::create("Show");
        boat = root->createChild("Boat");
        boat->setActive(false);
        auto* f = root->createChild("Fisher");
        fisher = f->addComponent<engine::Skeleton>();
        fisher->setSkeletonData("Skeleton/TestFisher");
        tl = root->addComponent<Timeline>();
        std::string why;
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed load
        // is reported and the body goes on.
        EXPECT_TRUE(tl->loadJson(json, &why)) << why;
        tl->onSignal().subscribe([this](const std::string& n) { heard.push_back(n); });
        tl->stopped().subscribe([this] { ++stoppedCount; });
    }
    ~Stage() { engine::Resources::removeText("Skeleton/TestFisher"); }
};

TEST(Timeline, PlaysTracksAndFiresSignalsInOrderThenStops) {
    Stage s;
    EXPECT_FALSE(s.tl->isPlaying());
    s.tl->play();
    EXPECT_TRUE(s.tl->isPlaying());
    EXPECT_EQ(s.fisher->animationName(), "wave");
    s.tl->advance(0.25);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"begin"}));
    EXPECT_FALSE(s.boat->activeSelf());
    EXPECT_NEAR(s.boat->transform()->localPosition().x, 1.f, 1e-5);
    s.tl->advance(0.5);  // 0.75: the activation clip covers the playhead
    EXPECT_TRUE(s.boat->activeSelf());
    EXPECT_EQ(s.heard.back(), "skippable");
    // The bow clip begins at 1 and turns looping off. The move also ended at 1, with no step
    // landing there, so y keeps 2 * 0.75 = 1.5 rather than reaching 2.
    s.tl->advance(0.5);  // 1.25
    EXPECT_EQ(s.fisher->animationName(), "bow");
    EXPECT_FALSE(s.fisher->isLooping());
    EXPECT_NEAR(s.boat->transform()->localPosition().y, 1.5f, 1e-5);  // outside its clip it stays where 0.75 left it
    s.tl->advance(0.5);  // 1.75: past the activation clip
    EXPECT_FALSE(s.boat->activeSelf());
    EXPECT_EQ(s.stoppedCount, 0);
    // 2.75 is beyond the duration of 2: the signal at 2 still fires, playback stops once and the
    // playhead goes back to 0.
    s.tl->advance(1.0);  // past the end
    EXPECT_EQ(s.heard, (std::vector<std::string>{"begin", "skippable", "toast", "done"}));
    EXPECT_FALSE(s.tl->isPlaying());
    EXPECT_EQ(s.stoppedCount, 1);
    EXPECT_EQ(s.tl->time(), 0.0);
}

TEST(Timeline, JumpsForwardFireWhatTheyPassAndBackwardsFireNothing) {
    struct Case {
        double first, jump;
        std::vector<std::string> heard;  // after the first step and the jump
    };
    // jump is an absolute time, not a step. From 0.1 to 1.9 the playhead passes 0.5 and 1.5 but
    // not 2; from 1.6 back to 0.2 the list stays as the first step left it.
    const Case cases[] = {
        {0.1, 1.9, {"begin", "skippable", "toast"}},
        {0.1, 2.0, {"begin", "skippable", "toast", "done"}},  // a skip to the end still ends it
        {1.6, 0.2, {"begin", "skippable", "toast"}},
        {0.1, 0.5, {"begin", "skippable"}},  // landing on a signal fires it
        {0.1, 9.0, {"begin", "skippable", "toast", "done"}},  // clamped to the end
    };
    for (const auto& c : cases) {
        Stage s;
        s.tl->play();
        s.tl->advance(c.first);
        s.tl->setTime(c.jump);
        EXPECT_EQ(s.heard, c.heard) << c.first << " -> " << c.jump;
    }
}

TEST(Timeline, PlaybackPassesASignalAgainAfterAJumpBack) {
    Stage s;
    s.tl->play();
    s.tl->advance(1.6);
    // Jumping back onto 0.5 is silent, but the signal there is due again: the step to 0.6 fires it
    // and the step to 1.6 fires the one at 1.5.
    s.tl->setTime(0.5);
    EXPECT_EQ(s.heard.size(), 3u);
    s.tl->advance(0.1);
    s.tl->advance(1.0);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"begin", "skippable", "toast", "skippable", "toast"}));
}

TEST(Timeline, RootSpeedScalesThePlayheadAndTimeModeChoosesTheClock) {
    Stage s;
    s.tl->play();
    // A frame of 0.1 s at speed 5 moves the playhead by 0.5.
    s.tl->setRootSpeed(5);
    s.h.runFrame(0.1f);
    EXPECT_NEAR(s.tl->time(), 0.5, 1e-5);
    s.tl->setRootSpeed(1);

    engine::Time::setTimeScale(0);
    s.h.runFrame(0.1f);
    EXPECT_NEAR(s.tl->time(), 0.5, 1e-5);  // game time is stopped
    s.tl->setUnscaledTime(true);
    s.h.runFrame(0.1f);
    EXPECT_NEAR(s.tl->time(), 0.6, 1e-5);  // unscaled time still runs
    engine::Time::setTimeScale(1);
}

TEST(Timeline, CustomMixersSeeClipWeightsEachEvaluatedFrameAndResetOnStop) {
    Stage s(R"({"duration": 4, "tracks": []})");
    std::vector<std::vector<float>> frames;
    int stops = 0;
    auto track = std::make_unique<RecordingTrack>();
    track->frames = &frames;
    track->stops = &stops;
    // The first clip spans 0 to 2 with a one-second ramp at its start, the second 1 to 3 without
    // one. At 0.5 the ramp gives 0.5; at 1.5 both weigh 1, so overlapping weights are not scaled
    // to sum to 1.
    track->clips = {{0, 2, 1, 0, "a"}, {1, 2, 0, 0, "b"}};
    s.tl->addTrack(std::move(track));
    s.tl->play();  // evaluates at 0
    s.tl->advance(0.5);  // a ramps in
    s.tl->advance(1.0);  // 1.5: both
    s.tl->setTime(3.5);  // a jump evaluates too: none
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], (std::vector<float>{0.f, 0.f}));
    EXPECT_FLOAT_EQ(frames[1][0], 0.5f);
    EXPECT_EQ(frames[1][1], 0.f);
    EXPECT_EQ(frames[2], (std::vector<float>{1.f, 1.f}));
    EXPECT_EQ(frames[3], (std::vector<float>{0.f, 0.f}));
    EXPECT_EQ(stops, 0);
    s.tl->stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(s.stoppedCount, 1);
    s.tl->setTime(1.0);  // not built: nothing evaluates
    EXPECT_EQ(frames.size(), 4u);
}

TEST(Timeline, AMixerThatJumpsThePlayheadTakesOverTheFrame) {
    Stage s(R"({"duration": 4, "signals": [{"time": 2, "name": "mid"}]})");
    bool jumped = false;
    auto track = std::make_unique<RecordingTrack>();
    track->onMix = [&](Timeline& t) {
        // The flag is set before setTime(), since a jump evaluates the tracks again and comes back
        // into this callback.
        if (!jumped && t.time() >= 3) {
            jumped = true;
            t.setTime(1);
        }
    };
    s.tl->addTrack(std::move(track));
    s.tl->play();
    s.tl->advance(3.2);  // the mixer jumps back to 1 before "mid" is passed
    EXPECT_NEAR(s.tl->time(), 1.0, 1e-9);
    EXPECT_TRUE(s.heard.empty());
    s.tl->advance(1.5);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"mid"}));
}

TEST(Timeline, ReceiversThatStopOrDisableEndTheWalk) {
    Stage s;
    std::vector<std::string> order;
    s.tl->bindSignal("skippable", [&] {
        order.push_back("skippable");
        s.root->setActive(false);  // the object goes away with its timeline
    });
    s.tl->bindSignal("toast", [&] { order.push_back("toast"); });
    s.tl->play();
    // One step passes both 0.5 and 1.5. The first receiver deactivates the root, so the walk ends
    // before "toast" and the timeline stops once.
    s.tl->advance(1.8);
    EXPECT_EQ(order, (std::vector<std::string>{"skippable"}));
    EXPECT_FALSE(s.tl->isPlaying());
    EXPECT_EQ(s.stoppedCount, 1);
}

TEST(Timeline, RejectsDataItCannotPlay) {
    // In order: not an object, no duration, unknown track type, clip without duration, skeleton
    // clip without animation, time that is not a number, unknown wrap mode.
    const char* bad[] = {
        "[]",
        R"({"tracks": []})",
        R"({"duration": 1, "tracks": [{"type": "laser"}]})",
        R"({"duration": 1, "tracks": [{"type": "activation", "clips": [{"start": 0}]}]})",
        R"({"duration": 1, "tracks": [{"type": "skeleton", "clips": [{"start": 0, "duration": 1}]}]})",
        R"({"duration": 1, "signals": [{"time": "soon", "name": "x"}]})",
        R"({"duration": 1, "wrap": "sometimes"})",
    };
    for (const char* text : bad) {
        engine::testing::Harness h;
        auto* tl = engine::Entity::create("T")->addComponent<Timeline>();
        tl->setDuration(7);
        std::string why;
        EXPECT_FALSE(tl->loadJson(text, &why)) << text;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(tl->duration(), 7.0);  // unchanged
    }
}

TEST(Timeline, LoopAndHoldWrapAtTheEnd) {
    Stage loop(R"({"duration": 1, "wrap": "loop", "signals": [{"time": 0, "name": "top"}]})");
    loop.tl->play();
    loop.tl->advance(0.6);
    // 0.6 + 0.6 = 1.2 wraps to 0.2 and passes the signal at 0 a second time; the last step, to
    // 0.3, passes none.
    loop.tl->advance(0.6);
    loop.tl->advance(0.1);
    EXPECT_TRUE(loop.tl->isPlaying());
    EXPECT_EQ(loop.heard, (std::vector<std::string>{"top", "top"}));

    Stage hold(R"({"duration": 1, "wrap": "hold"})");
    hold.tl->play();
    hold.tl->advance(3);
    EXPECT_TRUE(hold.tl->isPlaying());
    EXPECT_EQ(hold.tl->time(), 1.0);
    EXPECT_EQ(hold.stoppedCount, 0);
}

}  // namespace
