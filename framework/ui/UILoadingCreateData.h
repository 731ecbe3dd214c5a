#pragma once
// The options a loading screen is started with.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/LoadingContainer.h"

namespace TLib::Loading {

class UILoadingCreateData {
public:
    virtual ~UILoadingCreateData() = default;

    // Hide and finish after the last step; when false the screen stays until forced done.
    bool allowHide = true;
    std::shared_ptr<LoadingContainer> container = std::make_shared<LoadingContainer>();
    std::function<void()> doneCallback;
    // The manager sets its own.
    std::function<void(const std::string&)> disposeCallback;
};

}  // namespace TLib::Loading
