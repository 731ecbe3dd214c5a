#pragma once
// The base of the game's windows and of their create data. So far the open
// options; the blur and back-key handling come with the interface.
#include <memory>

#include "framework/ui/UIWindow.h"
#include "framework/ui/UIWindowCreateData.h"
#include "game/ui/base/CallNote.h"

class UIGameWindowCreateData : public TLib::UIWindowCreateData {
public:
    bool useBlur = false;
    bool lockEscapeKey = false;
    bool useTouchBlockEvent = true;
};

class UIGameWindow : public TLib::UIWindow {
public:
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override {
        TLib::UIWindow::initialize(createData);
        m_createData = std::dynamic_pointer_cast<UIGameWindowCreateData>(createData);
    }
    const std::shared_ptr<UIGameWindowCreateData>& createData() const { return m_createData; }

    // What the window was asked to refresh, for as long as it is a stand-in.
    CallNote m_note;

private:
    std::shared_ptr<UIGameWindowCreateData> m_createData;
};
