#pragma once
// A one-shot morph of one interface object into another: position, scale,
// rotation and rectangle size blend over a time on game time.
#include <functional>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/UIPanel.h"

namespace TLib {

class UITransformObject : public UIPanel {
public:
    using UIPanel::Dispose;

    static UITransformObject* create(engine::Entity* parent);
    // callback(false) every step, callback(true) at the end.
    void start(engine::Entity* src, engine::Entity* dest, float transformTime, bool isDoneDestroy,
               std::function<void(bool done)> callback);

protected:
    void Dispose(bool disposing) override;

private:
    engine::Routine coTransform(engine::Ref<engine::Entity> src, engine::Ref<engine::Entity> dest, float transformTime,
                                bool isDoneDestroy, std::function<void(bool)> callback);
    engine::RoutineHandle m_coTransform;
};

}  // namespace TLib
