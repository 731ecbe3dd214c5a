#pragma once
// The casting power gauge: it fills on game time while the fishing button is
// held (a full gauge in about 0.83 s), blinks once full, and hands its fill
// to the cast.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UIPlayCastingPowerGauge : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> m_castingBg;
    engine::Ref<engine::ui::Image> m_imgGauge;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;

    void awake() override;
    // The name keeps the interface's own spelling.
    void setAcitve(bool active);
    void reset();
    float getCastingPowerAndStop();

private:
    engine::Routine coMoveCastingBar();
    engine::RoutineHandle m_coMoveCastingBar;
};
