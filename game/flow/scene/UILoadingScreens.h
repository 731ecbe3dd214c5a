#pragma once
// The game's three loading looks. Every fade is linear over 0.25 s of real
// time, so a screen runs while game time is stopped; a screen's done flag is
// set when its black panel's fade completes.
//
//   UILoadingFade   the island and fishing-map moves: black in; black out after 0.1 s
//   UILoadingScene  every scene change: black and indicator in; out after 0.05 s
//   UILoadingWait   the cloud save and load: as Scene, but the black stops at 0.7
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UILoading.h"

class UILoadingFade : public TLib::Loading::UILoading {
public:
    static constexpr float kFadeTime = 0.25f;
    static constexpr float kHideDelay = 0.1f;

    void awake() override;

    bool isShowDone = false;
    bool isHideDone = false;

    engine::Ref<engine::ui::CanvasGroup> m_blackPanel;

protected:
    engine::Routine coShow() override;
    engine::Routine coHide() override;
};

// The scene and wait looks differ only in how dark the backdrop gets.
class UILoadingPanels : public TLib::Loading::UILoading {
public:
    static constexpr float kFadeTime = 0.25f;
    static constexpr float kHideDelay = 0.05f;

    void awake() override;

    bool isShowDone = false;
    bool isHideDone = false;

    engine::Ref<engine::ui::CanvasGroup> m_blackPanel;
    engine::Ref<engine::ui::CanvasGroup> m_loadingPanel;

protected:
    explicit UILoadingPanels(float shownBlackAlpha) : m_shownBlackAlpha(shownBlackAlpha) {}
    engine::Routine coShow() override;
    engine::Routine coHide() override;

private:
    float m_shownBlackAlpha;
};

class UILoadingScene : public UILoadingPanels {
public:
    UILoadingScene() : UILoadingPanels(1.f) {}
};

// Leaves the scene visible through the backdrop.
class UILoadingWait : public UILoadingPanels {
public:
    static constexpr float kShownBlackAlpha = 0.7f;
    UILoadingWait() : UILoadingPanels(kShownBlackAlpha) {}
};
