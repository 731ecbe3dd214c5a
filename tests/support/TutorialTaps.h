#pragma once
// Taps through the tutorial tap steps a window or a state brought up, as a
// player does: each step's block once it has faded in and takes taps.
#include <string>

#include "engine/testing/Harness.h"
#include "game/flow/tutorial/Tutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialSteps.h"
#include "tests/support/TextFit.h"

namespace gametest {

// True once no step is on screen; false when one is not a tap step (it wants
// a button pressed or the boat steered) or a step does not come to take taps.
inline bool tapThroughTutorials(engine::testing::Harness& h, int maxFramesPerStep = 240) {
    for (int guard = 0; guard < 32; ++guard) {
        Tutorial* t = TutorialManager::instance()->current();
        if (!t) return true;
        auto* tap = dynamic_cast<TapTutorial*>(t);
        if (!tap) return false;
        engine::Ref<TapTutorial> step(tap);
        if (!h.runUntil([&] { return !step || (step->isDoneTapDelay() && !step->isTweening()); }, maxFramesPerStep))
            return false;
        if (step && !h.tap(entityPath(step->entity()) + "/Block")) return false;
        // The step fades out and its close delay runs; the next of its chain may follow.
        h.runUntil([&] { return !step; }, maxFramesPerStep);
        h.runFrame();
    }
    return false;
}

}  // namespace gametest
