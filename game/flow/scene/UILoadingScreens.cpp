/*
 * Fades the loading screens in and out as routines that end when their black panel has finished.
 * Each routine clears its done flag, starts a tween whose completion sets the flag, and then waits
 * a frame at a time for it. Earlier fades on a panel are stopped before its alpha is set, so two
 * tweens never compete for it. Without a black panel the flag is set directly, so the wait ends at
 * once.
 */
#include "game/flow/scene/UILoadingScreens.h"

#include <functional>

#include "engine/tween/Tween.h"
#include "framework/core/console/Console.h"

namespace {

// A linear fade on real time; `done` runs when it completes.
void fadePanel(engine::ui::CanvasGroup* panel, float alpha, float duration, std::function<void()> done = nullptr) {
    auto tween = engine::tween::fade(panel, alpha, duration);
    tween->setEase(engine::tween::Ease::Linear);
    tween->setUnscaled(true);
    if (done) tween->onComplete(std::move(done));
}

// Sets a flag of the screen through a handle: the screen may be gone first.
template <class S>
std::function<void()> setFlag(S* screen, bool S::*flag) {
    return [self = engine::Ref<S>(screen), flag] {
        if (S* s = self.get()) s->*flag = true;
    };
}

// A fade begun by an earlier show or hide must not keep writing (a forced
// hide can start in the middle of the show).
void stopFades(engine::ui::CanvasGroup* panel) {
    if (panel) engine::tween::Tweens::kill(panel);
}

}  // namespace

void UILoadingFade::awake() {
    UILoading::awake();
    TLib::Console::assertion(static_cast<bool>(m_blackPanel), "m_blackPanel is null");
}

engine::Routine UILoadingFade::coShow() {
    // Cleared at each show, because a flag left true by an earlier one would end the wait before
    // the fade had run.
    isShowDone = false;
    if (engine::ui::CanvasGroup* black = m_blackPanel.get()) {
        stopFades(black);
        black->setAlpha(0.f);
        fadePanel(black, 1.f, kFadeTime, setFlag(this, &UILoadingFade::isShowDone));
    } else {
        isShowDone = true;
    }
    while (!isShowDone) co_await engine::nextFrame();
}

// The hide takes about 0.35 s of real time: a delay of 0.1 s with the screen still up, then a fade
// of 0.25 s.
engine::Routine UILoadingFade::coHide() {
    isHideDone = false;
    co_await engine::waitRealSeconds(kHideDelay);
    if (engine::ui::CanvasGroup* black = m_blackPanel.get()) {
        stopFades(black);
        // The fade out starts from full black, whatever alpha a show cut short had reached.
        black->setAlpha(1.f);
        fadePanel(black, 0.f, kFadeTime, setFlag(this, &UILoadingFade::isHideDone));
    } else {
        isHideDone = true;
    }
    while (!isHideDone) co_await engine::nextFrame();
}

void UILoadingPanels::awake() {
    UILoading::awake();
    TLib::Console::assertion(static_cast<bool>(m_blackPanel), "m_blackPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_loadingPanel), "m_loadingPanel is null");
}

// Both panels fade in side by side over the same time, but the black one alone reports the end. A
// missing indicator therefore does not hold up the show.
engine::Routine UILoadingPanels::coShow() {
    isShowDone = false;
    engine::ui::CanvasGroup* black = m_blackPanel.get();
    if (engine::ui::CanvasGroup* loading = m_loadingPanel.get()) {
        stopFades(loading);
        loading->setAlpha(0.f);
        fadePanel(loading, 1.f, kFadeTime);
    }
    if (black) {
        stopFades(black);
        black->setAlpha(0.f);
        // The target is 1 for the scene look and 0.7 for the wait look, as given by the
        // constructor.
        fadePanel(black, m_shownBlackAlpha, kFadeTime, setFlag(this, &UILoadingPanels::isShowDone));
    } else {
        isShowDone = true;
    }
    while (!isShowDone) co_await engine::nextFrame();
}

// The fades are stopped before the delay, so that a show still in progress cannot change the
// panels while they are held. The whole hide takes about 0.3 s: 0.05 s of delay and 0.25 s of
// fade.
engine::Routine UILoadingPanels::coHide() {
    isHideDone = false;
    engine::ui::CanvasGroup* loading = m_loadingPanel.get();
    engine::ui::CanvasGroup* black = m_blackPanel.get();
    stopFades(loading);
    stopFades(black);
    if (loading) loading->setAlpha(1.f);
    if (black) black->setAlpha(1.f);
    co_await engine::waitRealSeconds(kHideDelay);
    // The panels are looked up again: the wait spans frames.
    loading = m_loadingPanel.get();
    // A panel destroyed during the delay comes back null here; if it is the black one, the hide
    // ends without a fade to wait for.
    black = m_blackPanel.get();
    if (loading) fadePanel(loading, 0.f, kFadeTime);
    if (black) fadePanel(black, 0.f, kFadeTime, setFlag(this, &UILoadingPanels::isHideDone));
    else isHideDone = true;
    while (!isHideDone) co_await engine::nextFrame();
}
