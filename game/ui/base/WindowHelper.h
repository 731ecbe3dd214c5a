#pragma once
// Openers of the game's windows by their resource paths.
#include <memory>

#include "game/ui/window/UIMessageWindow.h"

class WindowHelper {
public:
    static constexpr const char* kMessageWindow = "UI/Window/UIMessageWindow/UIMessageWindow";
    static constexpr const char* kImageMessageWindow = "UI/Window/UIImageMessageWindow/UIImageMessageWindow";
    static constexpr const char* kUpdateMessageWindow = "UI/Window/UIUpdateMessageWindow/UIUpdateMessageWindow";

    static UIMessageWindow* openMessageWindow(std::shared_ptr<UIMessageWindowCreateData> createData);
    static UIImageMessageWindow* openImageMessageWindow(std::shared_ptr<UIImageMessageWindowCreateData> createData);
    // Put under the object tagged "LoadingCanvas", so that it shows above the loading screens.
    static UIUpdateMessageWindow* openUpdateMessageWindow(std::shared_ptr<UIMessageWindowCreateData> createData);
};
