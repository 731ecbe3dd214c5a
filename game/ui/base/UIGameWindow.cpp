/*
 * Drives a window through its opening and closing and keeps the window beneath in step. initialize
 * copies the create data into members, then runOpenSequence fades the covered window out and this
 * one in; onClose plays the reverse and hands over to the library's close when its fade has ended.
 * The transitions are components on this window's entity, looked up by the names that
 * registerEvent writes. The screen block is up while a window's own fade runs, and Dispose cancels
 * whatever is still going.
 */
#include "game/ui/base/UIGameWindow.h"

#include "engine/core/Entity.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/base/TypeName.h"
#include "framework/core/console/Console.h"
#include "framework/ui/UILayoutGroup.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetActiveBlur.h"
#include "game/flow/msg/MsgSetActiveFishingButtonEffect.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/UIGameScene.h"
#include "game/ui/play/UIAreaTitle.h"
#include "game/ui/base/UIGameWindowEvent.h"
#include "game/ui/base/UIWindowBlock.h"

namespace {
template <class M, class... A>
void post(A... args) {
    // Without a message manager the message is dropped, so windows can open and close before it
    // exists.
    if (GameMsgManager::isInstantiated()) GameMsgManager::instance()->addMsg(std::make_shared<M>(args...));
}
}  // namespace

void UIGameWindow::awake() {
    TLib::UIWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_windowBlock), "m_windowBlock is null");
    TLib::Console::assertion(static_cast<bool>(m_windowTransform), "m_windowTransform is null");
    TLib::Console::assertion(static_cast<bool>(m_screenBlock), "m_screenBlock is null");
    if (m_screenBlock) m_screenBlock->setActive(false);
}

void UIGameWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    // The cast gives null for a plain library record, so createData() is null after such an
    // opening.
    m_createData = std::dynamic_pointer_cast<UIGameWindowCreateData>(createData);
    // A window opened with the library's plain record takes the game's defaults.
    const UIGameWindowCreateData defaults;
    const UIGameWindowCreateData& data = m_createData ? *m_createData : defaults;
    m_isMainWindow = data.isMainWindow;
    m_prevWindow = data.prevWindow;
    m_useBlur = data.useBlur;
    m_lockEscapeKey = data.lockEscapeKey;
    m_isFixedWindow = data.isFixedWindow;

    TLib::UIWindow::initialize(createData);

    if (data.useTouchBlockEvent && m_windowBlock)
        m_windowBlock->setOnClick([self = engine::Ref<UIGameWindow>(this)] {
            if (self) self->onTouchBlockToClose();
        });
    // Both flags must be set before runOpenSequence, which chooses between fading and switching at
    // once by them.
    m_useWindowEvent = data.useWindowEvent;
    m_usePrevWindowEvent = data.usePrevWindowEvent;
    runOpenSequence();
}

template <class E>
void UIGameWindow::registerEvent(std::string& key) {
    // The key comes in as a placeholder such as "FadeInWindow" and leaves as the event class's
    // name. A later call finds that name registered and returns, so the event is not added twice.
    if (containEvent(key)) return;
    auto* event = entity()->getOrAddComponent<E>();
    key = TLib::typeName<E>();
    addEvent(key, event, TLib::Args{});
}

void UIGameWindow::initializeEvent() {
    registerEvent<UIFadeInWindowEvent>(m_openWindowEventName);
    registerEvent<UIFadeOutWindowEvent>(m_closeWindowEventName);
    registerEvent<UIFadeInPrevWindowEvent>(m_prevActiveWindowEventName);
    registerEvent<UIFadeOutPrevWindowEvent>(m_prevDeactiveWindowEventName);
}

void UIGameWindow::cancelEvent(const std::string& key) {
    if (!isRun(key)) return;
    // Events are matched by class name because registerEvent stored exactly that name as the key.
    for (auto* event : entity()->getComponents<UIGameWindowEvent>())
        if (TLib::typeNameOf(*event) == key) event->cancel();
}

bool UIGameWindow::ownsBlur() const {
    if (!m_useBlur) return false;
    UIGameWindow* prev = m_prevWindow.get();
    // With two blurring windows stacked, the lower one owns the blur. Closing the upper one then
    // posts nothing, and the scene stays blurred behind the lower one.
    return !prev || !prev->useBlur();
}

void UIGameWindow::runOpenSequence() {
    TLib::Console::trace("Run WindowEvent Name : {0} - {1}", entity()->name(), getRunEventName());
    if (isRun(m_openWindowEventName)) return;

    UIGameWindow* prev = m_prevWindow.get();
    if (m_usePrevWindowEvent) {
        // A covered window that is in a transition of its own is left alone, as a second fade on
        // its canvas group would cut the first.
        if (prev && !prev->isRun() && !prev->isFixedWindow()) {
            post<MsgSetActiveFishingButtonEffect>(false);
            // The event component sits on this window but fades the other window's entity. That
            // window's block goes up only when the fade ends, and the reference is checked in case
            // the window has gone by then.
            runEvent(m_prevDeactiveWindowEventName, prev->entity(), [p = engine::Ref<UIGameWindow>(prev)] {
                if (p) p->setActiveScreenBlock(true);
            });
        }
    } else if (prev && !prev->isFixedWindow()) {
        prev->setActiveScreenBlock(true);
    }

    if (m_useWindowEvent) {
        // Input is blocked for the length of the fade and given back in the callback, before
        // onOpenEventDone runs, so code called from there finds the window open to touches.
        setActiveScreenBlock(true);
        runEvent(m_openWindowEventName, entity(), [self = engine::Ref<UIGameWindow>(this)] {
            if (!self) return;
            self->setActiveScreenBlock(false);
            self->onOpenEventDone();
        });
    } else {
        // With no fade to wait for, the opening counts as done at once.
        onOpenEventDone();
    }

    if (ownsBlur()) post<MsgSetActiveBlur>(true);

    // A window over the screen hides the banner naming the area.
    if (!m_isMainWindow && GameSceneManager::isInstantiated())
        if (auto* ui = GameSceneManager::instance()->getCurrentUI<UIGameScene>())
            if (UIAreaTitle* title = ui->uiAreaTitle()) title->setActive(false);
}

void UIGameWindow::onClose(TLib::Action lastCallback, float delay) {
    TLib::Console::trace("Run WindowEvent Name : {0} - {1}", entity()->name(), getRunEventName());
    // A second close during the closing fade does nothing, and the callback passed with it is not
    // kept.
    if (isRun(m_closeWindowEventName)) return;
    // Closing while still opening: the open fade is cut here, so it must not
    // count as running at the next opening of a kept window.
    cancelEvent(m_openWindowEventName);

    UIGameWindow* prev = m_prevWindow.get();
    if (m_usePrevWindowEvent) {
        if (prev && !prev->isRun() && !prev->isFixedWindow()) {
            // Uncovering before the covering fade ended: that fade stops here.
            cancelEvent(m_prevDeactiveWindowEventName);
            // The covered window gets its touches and the button effect back only after its
            // fade-in has ended.
            runEvent(m_prevActiveWindowEventName, prev->entity(), [p = engine::Ref<UIGameWindow>(prev)] {
                if (!p) return;
                p->setActiveScreenBlock(false);
                post<MsgSetActiveFishingButtonEffect>(true);
            });
        }
    } else if (prev && !prev->isFixedWindow()) {
        prev->setActiveScreenBlock(false);
    }

    if (m_useWindowEvent) {
        setActiveScreenBlock(true);
        // The callback and delay are captured by copy, because they are used after this method has
        // returned.
        runEvent(m_closeWindowEventName, entity(), [self = engine::Ref<UIGameWindow>(this), lastCallback, delay] {
            if (!self) return;
            self->setActiveScreenBlock(false);
            // The qualified call reaches the library's close directly; a plain onClose would land
            // in this override again and start another fade.
            self->TLib::UIWindow::onClose(lastCallback, delay);
        });
    } else {
        TLib::UIWindow::onClose(std::move(lastCallback), delay);
    }

    if (ownsBlur()) post<MsgSetActiveBlur>(false);
}

// Undoes the covering of the window beneath as onClose does, but calls the library's close in the
// same step.
void UIGameWindow::closeAtOnce(TLib::Action lastCallback) {
    if (isRun(m_closeWindowEventName)) return;
    cancelEvent(m_openWindowEventName);
    UIGameWindow* prev = m_prevWindow.get();
    if (prev && !prev->isFixedWindow()) {
        cancelEvent(m_prevDeactiveWindowEventName);
        if (m_usePrevWindowEvent) {
            auto* group = prev->entity()->getOrAddComponent<engine::ui::CanvasGroup>();
            // A fade still running on the group is killed so that two tweens do not both write its
            // alpha. The new one goes on from the alpha the group has now, with no jump to 0
            // first.
            engine::tween::Tweens::kill(group);
            engine::tween::fade(group, 1.f, 0.28f)  // the previous-window fade-in's time
                ->setEase(engine::tween::Ease::Linear)
                ->setUnscaled();
            post<MsgSetActiveFishingButtonEffect>(true);
        }
        prev->setActiveScreenBlock(false);
    }
    // The blur is settled before the close because ownsBlur reads m_prevWindow, which Dispose
    // clears.
    if (ownsBlur()) post<MsgSetActiveBlur>(false);
    TLib::UIWindow::onClose(std::move(lastCallback), 0.f);
}

void UIGameWindow::onOpenEventDone() {
    if (openEventDoneCallback) {
        // A local copy keeps the callable alive while it runs, even if it replaces the member or
        // destroys the window.
        auto callback = openEventDoneCallback;
        callback();
    }
}

void UIGameWindow::setActiveScreenBlock(bool active) {
    // The state is written only when it differs, so repeated calls with the same value cost
    // nothing.
    if (auto* block = m_screenBlock.get(); block && block->activeSelf() != active) block->setActive(active);
}

void UIGameWindow::setActiveWindowBlock(bool active) {
    if (!m_windowBlock) return;
    engine::Entity* block = m_windowBlock->entity();
    if (block->activeSelf() != active) block->setActive(active);
}

void UIGameWindow::Dispose(bool disposing) {
    if (disposing) {
        m_prevWindow = nullptr;
        m_lockEscapeKey = false;
        // Disposed mid-transition (an area change): a kept window must open
        // afresh next time, with nothing left running or blocked.
        for (auto* event : entity()->getComponents<UIGameWindowEvent>()) event->cancel();
        // Cancelled transitions do not call back, so the callback that would have lowered the
        // block is gone and it has to be lowered here.
        setActiveScreenBlock(false);
        // A window about to be destroyed lets its lists go first, so pooled
        // cells return to their pools instead of going down with it.
        if (!m_isAlwaysOnMemory)
            for (auto* list : entity()->getComponentsInChildren<TLib::UILayoutGroup>(true)) list->Dispose();
    }
    // The base runs last, since the steps above still need the entity and its children.
    TLib::UIWindow::Dispose(disposing);
}
