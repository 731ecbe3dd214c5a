#pragma once
// The UI root of the "AppTracker" scene: a word on tracking and the continue
// button. Continuing starts the advert manager (where a platform asks its
// tracking question) and, once it is ready, loads "Play" with the first-start
// flag the scene was given.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/flow/scene/UIGameScene.h"

namespace engine::ui {
class Button;
}

class UIAppTrackerScene : public UIGameScene {
public:
    void awake() override;
    void initialize() override;
    // The continue button.
    void onOpenAppTrackingAlert();
    void loadScene();

    engine::Ref<engine::ui::Button> m_btnContinue;  // set in the scene's builder

private:
    engine::Routine coWait();
    bool m_isLoading = false;
};
