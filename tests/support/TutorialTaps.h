#pragma once
// Taps through the tutorial tap steps a window or a state brought up, as a
// player does: each step's block once it has faded in and takes taps.
#include <string>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/tutorial/Tutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialSteps.h"
#include "tests/support/TextFit.h"

namespace gametest {

// Nothing over the step (a loading screen fading out) takes a tap at the screen's centre.
inline bool reachesStep(Tutorial* t) {
    for (engine::Entity* e = engine::ui::Input::raycast({960, 540}); e; e = e->parent())
        if (e == t->entity()) return true;
    return false;
}

// Frames until step `id` is on screen, faded in and waiting for the player: a tap step taking taps, a
// click step with its button raised.
inline bool stepOpen(engine::testing::Harness& h, int id, int maxFrames = 60 * 20) {
    return h.runUntil(
        [id] {
            Tutorial* t = TutorialManager::instance()->current();
            if (!t || t->tutorialId() != id || t->isDelay() || t->isTweening()) return false;
            if (auto* click = dynamic_cast<ClickTutorial*>(t)) return click->isButtonRaised();
            auto* tap = dynamic_cast<TapTutorial*>(t);
            return !tap || (tap->isDoneTapDelay() && reachesStep(t));
        },
        maxFrames);
}

// A player's tap on the block of step `id` once it is open.
inline bool tapStep(engine::testing::Harness& h, int id) {
    if (!stepOpen(h, id)) return false;
    return h.tap(entityPath(TutorialManager::instance()->current()->entity()) + "/Block");
}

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
