#include "game/flow/tutorial/TutorialManager.h"

void TutorialManager::runTutorial(int tutorialId, bool force) { runs()({tutorialId, force}); }

engine::Tap<TutorialManager::Run>& TutorialManager::runs() {
    static engine::Tap<Run> tap;
    return tap;
}
