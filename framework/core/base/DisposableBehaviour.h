#pragma once
// A component with a two-step tear-down: Dispose() runs Dispose(true), and a
// failure there goes to the engine's error log (whatever the console level)
// instead of reaching the caller.
//
// A class that overrides Dispose(bool) hides Dispose(); add
// `using DisposableBehaviour::Dispose;` (or its own base's) to keep it callable.
#include "engine/core/Component.h"

namespace TLib {

class DisposableBehaviour : public engine::Component {
public:
    // Never throws.
    virtual void Dispose();

protected:
    // Release what is held when disposing, then call the base.
    virtual void Dispose(bool disposing);
};

}  // namespace TLib
