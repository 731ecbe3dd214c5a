#pragma once
// The base of the game's windows and of their create data. A game window
// knows the window it was opened over, fades itself and that window around
// its opening and closing, blocks input while a transition runs, blurs the
// scene and stops game time when asked, closes on a tap on its backdrop and
// answers the back key unless it locks it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIWindow.h"
#include "framework/ui/UIWindowCreateData.h"
#include "game/ui/base/CallNote.h"
#include "game/ui/base/UIWindowBlock.h"

class UIGameWindow;

class UIGameWindowCreateData : public TLib::UIWindowCreateData {
public:
    engine::Ref<UIGameWindow> prevWindow;
    bool isMainWindow = false;
    // Once it is covered, the window over it neither fades nor blocks it.
    bool isFixedWindow = false;
    bool useBlur = false;
    bool lockEscapeKey = false;
    bool useTouchBlockEvent = true;
    bool useTimeStop = false;
    bool useWindowEvent = true;
    bool usePrevWindowEvent = true;
    TLib::Action openEventDoneCallback;
};

// The names of the four transitions before they are registered.
class eWindowEvent {
public:
    static constexpr const char* FadeInWindow = "FadeInWindow";
    static constexpr const char* FadeOutWindow = "FadeOutWindow";
    static constexpr const char* FadeInPrevWindow = "FadeInPrevWindow";
    static constexpr const char* FadeOutPrevWindow = "FadeOutPrevWindow";
};

class UIGameWindow : public TLib::UIWindow {
public:
    using TLib::UIWindow::Dispose;
    using TLib::UIWindow::onClose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void initializeEvent() override;
    void onClose(TLib::Action lastCallback, float delay) override;
    void onClose() override { onClose(TLib::Action{}, 0.f); }
    void onClose(float delay) override { onClose(TLib::Action{}, delay); }
    void back() override { onClose(); }
    virtual void onOpenEventDone();
    virtual void onTouchBlockToClose() { onClose(); }

    void setActiveScreenBlock(bool active);
    void setActiveWindowBlock(bool active);

    bool isMainWindow() const { return m_isMainWindow; }
    bool useBlur() const { return m_useBlur; }
    bool useWindowEvent() const { return m_useWindowEvent; }
    bool usePrevWindowEvent() const { return m_usePrevWindowEvent; }
    bool isFixedWindow() const { return m_isFixedWindow; }
    UIGameWindow* prevWindow() const { return m_prevWindow.get(); }
    UIWindowBlock* windowBlock() const { return m_windowBlock.get(); }
    engine::ui::RectTransform* windowTransform() const { return m_windowTransform.get(); }
    engine::Entity* screenBlock() const { return m_screenBlock.get(); }
    bool lockEscapeKey() const { return m_lockEscapeKey; }
    void setLockEscapeKey(bool lock) { m_lockEscapeKey = lock; }

    // The create data of the last opening.
    const std::shared_ptr<UIGameWindowCreateData>& createData() const { return m_createData; }

    // Assigned in the window's template.
    engine::Ref<UIWindowBlock> m_windowBlock;
    engine::Ref<engine::ui::RectTransform> m_windowTransform;
    engine::Ref<engine::Entity> m_screenBlock;

    TLib::Action openEventDoneCallback;

    // What a window that is still a stand-in was asked to refresh.
    CallNote m_note;

protected:
    void Dispose(bool disposing) override;
    // Closes at once, without this window's close transition. The window
    // beneath gets its fade-in and its touches back all the same: that fade
    // runs on its own group, as this window's transitions go with it.
    void closeAtOnce(TLib::Action lastCallback = {});

    engine::Ref<UIGameWindow> m_prevWindow;
    bool m_isMainWindow = false;
    bool m_useBlur = false;
    bool m_lockEscapeKey = false;
    bool m_isFixedWindow = false;
    bool m_useWindowEvent = true;
    bool m_usePrevWindowEvent = true;

    std::string m_openWindowEventName = eWindowEvent::FadeInWindow;
    std::string m_closeWindowEventName = eWindowEvent::FadeOutWindow;
    std::string m_prevActiveWindowEventName = eWindowEvent::FadeInPrevWindow;
    std::string m_prevDeactiveWindowEventName = eWindowEvent::FadeOutPrevWindow;

private:
    void runOpenSequence();
    // Whether the blur follows this window: it blurs and the window beneath does not.
    bool ownsBlur() const;
    template <class E>
    void registerEvent(std::string& key);
    void cancelEvent(const std::string& key);

    std::shared_ptr<UIGameWindowCreateData> m_createData;
};
