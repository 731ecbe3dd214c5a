#pragma once
// Moves a target between the world positions of two marker transforms,
// eased by a curve, on game time; optionally looping (restarting from the
// first marker, not bouncing).
#include <functional>
#include <optional>

#include "engine/world/AnimationCurve.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/motion/Mover.h"
#include "framework/ui/UIPanel.h"

namespace TLib {

class UIMoveTransform : public UIPanel {
public:
    using Action = std::function<void()>;

    // Set where the widget is built.
    engine::Ref<engine::Entity> m_target;
    engine::Ref<engine::Entity> m_from;
    engine::Ref<engine::Entity> m_to;
    std::optional<engine::AnimationCurve> m_moveCurve;
    float m_moveTime = 1.f;

    void play(bool isLoop, Action endCallback);
    void reverse(bool isLoop, Action endCallback);
    void toggle(Action endCallback);
    void stop() { m_isMoving = false; }
    void setFromPosition();
    void setToPosition();
    bool isFromPosition() const;
    bool isToPosition() const;
    engine::Vector3 fromPosition() const;
    engine::Vector3 toPosition() const;
    engine::Entity* target() const { return m_target.get(); }
    bool isMoving() const { return m_isMoving; }

    void update() override;

private:
    void begin(bool reverse, bool isLoop, Action endCallback);

    Action m_endCallback;
    bool m_isMoving = false;
    Mover m_mover;
    bool m_isLoop = false;
    bool m_isReverse = false;
};

}  // namespace TLib
