#pragma once
// The tutorial singleton. Its steps come with the tutorials; so far a run
// asked for is only announced, and no step is ever shown.
#include "engine/core/Tap.h"
#include "framework/core/base/PlainSingleton.h"

class TutorialManager : public TLib::PlainSingleton<TutorialManager> {
public:
    struct Run {
        int tutorialId;
        bool force;
    };
    // Starts the step of Tutorial row `tutorialId` unless it was completed (or `force`).
    void runTutorial(int tutorialId, bool force);
    // A tutorial step is showing: the back key is left alone.
    bool isRunning() const { return m_isRunning; }

    static engine::Tap<Run>& runs();

private:
    bool m_isRunning = false;
};
