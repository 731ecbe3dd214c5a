#pragma once
// What the send window is opened with: the fish to send and what sends it.
#include <functional>

#include "game/ui/base/UIGameWindow.h"

class UISendAquariumWindowCreateData : public UIGameWindowCreateData {
public:
    int tableId = 0;
    std::function<void()> sendAquariumCallback;
};
