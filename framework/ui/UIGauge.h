#pragma once
// A filled image moved to a value at once or at a rate on game time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace TLib {

class UIGauge : public engine::Component {
public:
    void awake() override;
    void setFillAmount(float value, bool isAni, float aniV);
    float getFillAmount() const;

private:
    engine::Routine coFill(float value, float aniV);
    engine::Ref<engine::ui::Image> m_image;
    engine::RoutineHandle m_coroutine;
};

}  // namespace TLib
