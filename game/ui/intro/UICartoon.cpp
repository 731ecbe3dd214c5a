/*
 * Runs the intro cartoon from opening to handover. On awake it starts a routine that watches for
 * input and the first cycle of the skip button. Input then either brings the button up or, with
 * the back key, skips at once. Skipping records the cartoon as seen, which also ends the routine,
 * and two chained veil fades lead to the play state message and the panel's removal. Callbacks
 * hold a Ref to the panel and test it, since it may be gone when they run.
 */
#include "game/ui/intro/UICartoon.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserInfoDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eResource.h"
#include "game/data/save/DBHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/helper/TweenHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetPlayState.h"

namespace {
engine::Color alpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

// Without the info database the cartoon counts as not yet shown.
bool cartoonShown() {
    const auto* info = DBHelper::getDB<UserInfoDB>(eDB::Info);
    return info && info->isShowCartoon();
}
}  // namespace

void UICartoon::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_imgPanel), "m_imgPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_btnSkip), "m_btnSkip is null");
    TLib::Console::assertion(static_cast<bool>(m_objCutContent), "m_objCutContent is null");
    TLib::Console::assertion(static_cast<bool>(m_rectTopBlock), "m_rectTopBlock is null");
    TLib::Console::assertion(static_cast<bool>(m_rectBottomBlock), "m_rectBottomBlock is null");
    // The larger of 1 and the width guards against dividing by zero. A 1920 by 1080 screen gives
    // 0.5625 and keeps the bars, while 2048 by 1536 gives 0.75 and moves them.
    const float ratio = static_cast<float>(engine::Screen::height()) / std::max(1, engine::Screen::width());
    if (ratio >= kTallScreenRatio) {
        // The bars move inwards, so the upper one goes down and the lower one up.
        if (auto* top = m_rectTopBlock.get())
            top->setAnchoredPosition(top->anchoredPosition() + engine::Vector2{0, -kTallScreenBarShift});
        if (auto* bottom = m_rectBottomBlock.get())
            bottom->setAnchoredPosition(bottom->anchoredPosition() + engine::Vector2{0, kTallScreenBarShift});
    }
    setSkipClickable(false);
    m_coUpdate = startRoutine(coUpdate());
    // Marks a cycle as running straight away, so presses during the first five seconds do not
    // bring the button up any sooner.
    tweenSkipButton(kFirstSkipDelay);
}

void UICartoon::setSkipClickable(bool clickable) {
    if (auto* button = m_btnSkip.get()) button->setInteractable(clickable);
}

engine::Routine UICartoon::coUpdate() {
    // Presses and the back key are not read for the first three seconds.
    co_await engine::waitRealSeconds(3);
    // Ends through the seen flag that onSkip sets, not through a stop of the routine.
    while (!cartoonShown()) {
        if (engine::ui::Input::backKeyDown()) onSkip();
        else if (engine::ui::Input::isPointerDown()) tweenSkipButton(0);
        co_await engine::nextFrame();
    }
}

// One cycle is a fade-in, a hold and a fade-out of 1.5 seconds each, 4.5 in all after the delay.
void UICartoon::tweenSkipButton(float delay) {
    engine::ui::Button* button = m_btnSkip.get();
    if (!button) return;
    engine::tween::Tweens::kill(button);
    // A running cycle is left to finish: the hold that asks again every frame must not restart it.
    if (m_isTweeningSkipButton) return;
    m_isTweeningSkipButton = true;
    // Clicks stay off until the fade-in's callback allows them, so the button cannot be hit while
    // it waits unseen.
    setSkipClickable(false);
    engine::Ref<UICartoon> self(this);
    engine::Entity* object = button->entity();
    TweenHelper::fadeCanvasGroup(
        object, 0, 1, kSkipFade, true, engine::tween::Ease::Linear,
        [self] {
            if (self) self->setSkipClickable(true);
        },
        [self, object = engine::Ref<engine::Entity>(object)] {
            if (!self || !object) return;
            TweenHelper::fadeCanvasGroup(
                object.get(), 1, 0, kSkipFade, true, engine::tween::Ease::Linear, nullptr,
                [self] {
                    if (!self) return;
                    self->setSkipClickable(false);
                    // Cleared only once the fade-out is done, and from then on a press can start
                    // the next cycle.
                    self->m_isTweeningSkipButton = false;
                },
                kSkipHold);
        },
        delay);
}

void UICartoon::onSkip() {
    // Set before any fade, so the input routine stops at its next check instead of calling onSkip
    // again each frame the back key is down.
    if (auto* info = DBHelper::getDB<UserInfoDB>(eDB::Info)) info->setIsShowCartoon(true);
    if (engine::ui::Button* button = m_btnSkip.get()) {
        // A fade still under way would go on changing the button's alpha and clicks, so the tweens
        // go first. Hiding the button then prevents a second skip during the veil's fades.
        engine::tween::Tweens::kill(button);
        if (auto* group = button->entity()->getComponent<engine::ui::CanvasGroup>()) engine::tween::Tweens::kill(group);
        button->setInteractable(false);
        button->entity()->setActive(false);
    }
    // Asks whether the sound manager exists first, so a skip does not create one merely to stop
    // the music.
    if (GameSoundManager::isInstantiated()) GameSoundManager::instance()->stop(eResource::BgmCartoon, 1);
    engine::ui::Image* panel = m_imgPanel.get();
    if (!panel) return;
    engine::Ref<UICartoon> self(this);
    // One second to black, then the pictures are switched off unseen, then one second back to
    // clear. The handover waits for the end of both, so m_imgPanel must be set for it to happen.
    TweenHelper::fadeImageColor(
        panel, alpha(panel->color(), 0), alpha(panel->color(), 1), 1, true, engine::tween::Ease::Linear, nullptr,
        [self] {
            if (!self || !self->m_imgPanel) return;
            if (engine::Entity* content = self->m_objCutContent.get()) content->setActive(false);
            engine::ui::Image* veil = self->m_imgPanel.get();
            TweenHelper::fadeImageColor(veil, alpha(veil->color(), 1), alpha(veil->color(), 0), 1, true,
                                        engine::tween::Ease::Linear, nullptr, [self] {
                                            if (!self) return;
                                            // The message goes out before the panel is destroyed,
                                            // as the last thing this callback needs from it.
                                            GameMsgManager::send<MsgSetPlayState>(PlayStateMachine::eCase::Intro,
                                                                                  TLib::Args{});
                                            engine::destroy(self->entity());
                                        });
        });
}
