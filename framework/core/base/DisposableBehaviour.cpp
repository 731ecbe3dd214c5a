#include "framework/core/base/DisposableBehaviour.h"

#include "engine/core/Log.h"

namespace TLib {

void DisposableBehaviour::Dispose() {
    try {
        Dispose(true);
    } catch (...) {
        // Straight to the engine: a tear-down failure is reported at every console level.
        engine::Log::error(engine::Log::describe(std::current_exception()));
    }
}

void DisposableBehaviour::Dispose(bool /*disposing*/) {}

}  // namespace TLib
