#pragma once
// What the success window is opened with: the Fish row of the catch.
#include "game/ui/base/UIGameWindow.h"

class UISuccessWindowCreateData : public UIGameWindowCreateData {
public:
    static constexpr const char* kPath = "UI/Window/UISuccessWindow/UISuccessWindow";
    int tableId = 0;
};
