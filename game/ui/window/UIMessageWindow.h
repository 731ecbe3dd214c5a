#pragma once
// The message windows: a plain message, OK, yes/no, a toast; one with an
// image; and the update prompt above the loading screens. So far they keep
// their create data; the looks and buttons come with the interface.
#include <functional>
#include <string>

#include "game/ui/base/UIGameWindow.h"

class UIMessageWindow : public UIGameWindow {
public:
    enum class eType : int { None = 0, Ok = 1, YesNo = 2, Toast = 3 };
};

class UIMessageWindowCreateData : public UIGameWindowCreateData {
public:
    UIMessageWindow::eType messageType = UIMessageWindow::eType::None;
    std::string desc;
    std::function<void()> yesCallback;
    std::function<void()> noCallback;
    float closeToastDuration = 0;
};

class UIImageMessageWindowCreateData : public UIMessageWindowCreateData {
public:
    std::string spriteName;
};

class UIImageMessageWindow : public UIMessageWindow {};
class UIUpdateMessageWindow : public UIMessageWindow {};
