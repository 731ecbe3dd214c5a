#pragma once
// Runs tutorial steps by Tutorial row id, passing over completed ones, and
// chains each step to the next of its row when it closes; skip-all marks
// every tutorial complete and reloads the play scene. The interface objects
// steps point at are found here by tag name.
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Tap.h"
#include "framework/core/base/PlainSingleton.h"

class Tutorial;
class TutorialTagListener;

class TutorialManager : public TLib::PlainSingleton<TutorialManager> {
public:
    struct Run {
        int tutorialId;
        bool force;
    };
    virtual ~TutorialManager() = default;

    // Shows the step of Tutorial row `tutorialId` unless it was completed (or `forceRun`).
    void runTutorial(int tutorialId, bool forceRun);
    // The close callback of every step: disposes it and runs the next of its chain.
    void close(Tutorial* tutorial);
    void skipAll();
    virtual void Dispose();

    // A listener already stored under the same name is replaced.
    void addTagListener(TutorialTagListener* listener);
    void removeTagListener(TutorialTagListener* listener);
    // Null when none registered (or the one registered is gone).
    TutorialTagListener* getTagListener(const std::string& tag) const;

    Tutorial* current() const;
    // A tutorial step is showing: the back key is left alone.
    bool isRunning() const;

    // Every call of runTutorial, for whoever listens.
    static engine::Tap<Run>& runs();

private:
    std::map<std::string, engine::Ref<TutorialTagListener>> m_listeners;
    engine::Ref<Tutorial> m_current;
};
