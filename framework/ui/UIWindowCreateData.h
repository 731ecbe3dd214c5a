#pragma once
// The options a window is opened with. The UI manager fills in the close
// entry; games extend the record with fields of their own windows.
#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"

namespace TLib {

using Action = std::function<void()>;
// The manager's close entry: (window name, the window's close callbacks).
using UIWindowCloseCallback = std::function<void(const std::string& windowName, Action callback)>;

class UIWindowCreateData {
public:
    virtual ~UIWindowCreateData() = default;

    bool lastWindowDeactive = false;
    bool forceInstantiate = false;
    engine::Ref<engine::Entity> customParent;
    bool isAlwaysActive = false;
    UIWindowCloseCallback closeLastCallback;
    Action closeCallback;
    Action disposeCallback;
    bool isMessageBox = false;
    bool isAlwaysOnMemory = false;
};

}  // namespace TLib
