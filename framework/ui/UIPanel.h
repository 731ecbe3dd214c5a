#pragma once
// The base of every interface element that is more than a window: panels,
// widgets, tab bars, loading screens.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/base/DisposableBehaviour.h"

namespace TLib {

class UIPanel : public DisposableBehaviour {
public:
    using DisposableBehaviour::Dispose;

    // Subclasses that override it call it first.
    void awake() override;
    virtual void initialize() {}
    virtual void refresh() {}

    engine::ui::CanvasGroup* canvasGroup() const { return m_canvasGroup.get(); }

protected:
    // Shows (raising a value from currentAlpha to 1) or hides (lowering it to 0)
    // at fadeInOutSpeed per second; the caller applies each value.
    void setFadeInOutActive(bool isActive, float currentAlpha, float fadeInOutSpeed,
                            std::function<void(double value, bool done)> callback);

    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
    engine::RoutineHandle m_coFadeInOutActive;
};

}  // namespace TLib
