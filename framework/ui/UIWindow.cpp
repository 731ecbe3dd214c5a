/*
 * Handles a window's opening, hiding, closing and disposal. A close, at once or after a delay,
 * ends in onCloseImmediate, which hands the window's name and its callbacks to the close entry
 * received in initialize. A delayed close is held in a flag, a routine handle, a callback and a
 * token; setActive can bring it forward and Dispose drops it.
 */
#include "framework/ui/UIWindow.h"

#include "engine/Application.h"
#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

namespace TLib {

void UIWindow::awake() { m_canvasGroup = entity()->getOrAddComponent<engine::ui::CanvasGroup>(); }

void UIWindow::initialize(const std::shared_ptr<UIWindowCreateData>& createData) {
    // A window kept in memory can be initialized again, and callbacks from its earlier opening
    // must not run a second time.
    m_closeCallback.clear();
    Console::assertion(createData != nullptr, "createData is null");
    if (auto* group = m_canvasGroup.get()) {
        group->setBlocksRaycasts(true);
        group->setInteractable(true);
    }
    if (!createData) return;
    m_isAlwaysActive = createData->isAlwaysActive;
    if (createData->closeCallback) m_closeCallback.push_back(createData->closeCallback);
    m_closeLastCallback = createData->closeLastCallback;
    m_disposeCallback = createData->disposeCallback;
    m_isAlwaysOnMemory = createData->isAlwaysOnMemory;
    // Disposing a kept window hides it instead of destroying it, so opening it again has to show
    // it.
    if (m_isAlwaysOnMemory) setActive(true);
    initializeEvent();
}

void UIWindow::setActive(bool active) {
    // An always active window ignores hiding as well as showing, and its delayed close keeps its
    // full delay.
    if (m_isAlwaysActive) return;
    if (m_closePending && !m_closeDeferred) {
        // Closing here would re-enter the manager inside its own push or pop,
        // so the close waits for the next frame and keeps its callback.
        stopRoutine(m_coDelayClose);
        m_coDelayClose.reset();
        m_closeDeferred = true;
        // If the token is 5 when the task is posted and the close is then cancelled, the token
        // becomes 6 and the task does nothing.
        const uint64_t token = m_closeToken;
        engine::Application::postToMainThread([self = engine::Ref<UIWindow>(this), token] {
            UIWindow* w = self.get();
            if (!w || w->isDestroyed() || !w->m_closeDeferred || w->m_closeToken != token) return;
            Action callback = std::move(w->m_pendingCloseCallback);
            w->m_closePending = false;
            w->m_closeDeferred = false;
            // Through the overridable close, as any other close of the window.
            w->onClose(std::move(callback), 0.f);
        });
    }
    entity()->setActive(active);
}

void UIWindow::onClose(Action closeCallback, float delay) {
    if (delay > 0.f) {
        // A second delayed close is dropped along with its callback; one without a delay still
        // goes through at once.
        if (m_closePending) return;
        m_closePending = true;
        ++m_closeToken;
        m_pendingCloseCallback = std::move(closeCallback);
        m_coDelayClose = startRoutine(coDelayClose(delay));
        // An inactive window runs no routine (the engine says so): nothing waits, so nothing is pending.
        if (!m_coDelayClose.valid()) {
            m_closePending = false;
            m_pendingCloseCallback = nullptr;
        }
        return;
    }
    onCloseImmediate(std::move(closeCallback));
}

engine::Routine UIWindow::coDelayClose(float delay) {
    co_await engine::waitSeconds(delay);
    // The pending state is cleared before closing, because the close may dispose this window and
    // cancelPendingClose would then stop the routine that is running.
    Action callback = std::move(m_pendingCloseCallback);
    m_closePending = false;
    m_coDelayClose.reset();
    onCloseImmediate(std::move(callback));
}

void UIWindow::onCloseImmediate(Action closeCallback) {
    // Added last, so it runs after the callback given at creation.
    if (closeCallback) m_closeCallback.push_back(std::move(closeCallback));
    if (!m_closeLastCallback) return;
    // The manager may dispose this window before it runs the callbacks.
    Action all = [callbacks = m_closeCallback] {
        for (auto& cb : callbacks)
            if (cb) cb();
    };
    // Called through a local copy, as the call may destroy the window that holds the member.
    CloseCallback closeLast = m_closeLastCallback;
    closeLast(entity()->name(), std::move(all));
}

void UIWindow::cancelPendingClose() {
    if (m_coDelayClose) stopRoutine(m_coDelayClose);
    m_coDelayClose.reset();
    m_closePending = false;
    m_closeDeferred = false;
    ++m_closeToken;
    m_pendingCloseCallback = nullptr;
}

void UIWindow::Dispose(bool disposing) {
    if (disposing) {
        // Must come before the hiding below, where setActive would otherwise bring a pending close
        // forward on a window already disposed. The pending callback is dropped without being run.
        cancelPendingClose();
        if (m_disposeCallback) {
            Action cb = m_disposeCallback;
            cb();
        }
        UIWindowEvent::Dispose(disposing);
        if (m_isAlwaysOnMemory) setActive(false);
        else engine::destroy(entity());
        return;
    }
    UIWindowEvent::Dispose(disposing);
}

}  // namespace TLib
