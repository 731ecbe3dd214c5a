#include "game/flow/helper/TimeManager.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace {

TEST(TimeManager, RealFrameTimeScaledByItsOwnScaleAndThePauseNeverCounts) {
    engine::testing::Harness h;
    TimeManager* t = TimeManager::instance();
    h.runFrame(0.1f);
    EXPECT_EQ(t->updateDelta(), 0.f);  // not initialised: nothing measured
    t->initailize();
    engine::Time::setTimeScale(0);  // the game's time scale is not its business
    h.runFrame(0.25f);
    EXPECT_NEAR(t->updateDelta(), 0.25f, 1e-5);
    t->setTimeScale(2);
    EXPECT_NEAR(t->updateDelta(), 0.5f, 1e-5);
    EXPECT_NEAR(t->fixedDelta(), engine::Time::fixedDeltaTime() * 2, 1e-6);

    h.pause();
    EXPECT_EQ(t->timeScale(), 0.f);
    EXPECT_EQ(t->updateDelta(), 0.f);
    h.runFrames(10, 1.0f);  // ten seconds in the background
    h.resume();
    EXPECT_EQ(t->timeScale(), 2.f);
    h.runFrame(0.1f);
    EXPECT_NEAR(t->updateDelta(), 0.2f, 1e-5);  // the frame after the resume, not the paused seconds
    engine::Time::setTimeScale(1);
}

}  // namespace
