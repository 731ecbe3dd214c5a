/*
 * Carries out single loading steps and passes their progress to the caller's callback within the
 * same run() call.
 */
#include "framework/ui/LoadingItem.h"

#include "framework/core/console/Console.h"

namespace TLib::Loading {

// Leaves the callback uncalled, so a step that does not override this reports nothing.
void LoadingItem::run(ProgressCallback /*callback*/) {}

LoadingItemAction::LoadingItemAction(std::function<void()> runCallback) : m_runCallback(std::move(runCallback)) {
    Console::assertion(static_cast<bool>(m_runCallback), "runCallback is null");
}

void LoadingItemAction::run(ProgressCallback callback) {
    Console::assertion(static_cast<bool>(m_runCallback), "m_runCallback is null");
    if (m_runCallback) m_runCallback();
    // Reported even when no action is held, so such a step still counts as finished.
    if (callback) callback(1.f);
}

LoadingItemFunc::LoadingItemFunc(std::function<float()> runCallback) : m_runCallback(std::move(runCallback)) {
    Console::assertion(static_cast<bool>(m_runCallback), "runCallback is null");
}

void LoadingItemFunc::run(ProgressCallback callback) {
    Console::assertion(static_cast<bool>(m_runCallback), "m_runCallback is null");
    if (callback && m_runCallback) callback(m_runCallback());
}

}  // namespace TLib::Loading
