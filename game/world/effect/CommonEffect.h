#pragma once
// The game's self-returning pooled effect: taken from its pool it plays for
// m_duration seconds of game time, then goes back (a negative duration
// never returns by itself).
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/flow/bind/GameBasePool.h"

class CommonEffect : public GameBasePool {
public:
    using GameBasePool::Dispose;

    void awake() override;
    void onEnable() override;

    // World placement; an interface effect (with a rect transform) goes on the
    // UI root canvas where the main camera sees the world position.
    virtual void initialize(engine::Vector3 position, engine::Vector3 rotation, engine::Vector3 scale);

    engine::Entity* effect() const { return m_effect.get(); }
    float duration() const { return m_duration; }

    engine::Ref<engine::Entity> m_effect;
    float m_duration = 1.f;

protected:
    void Dispose(bool disposing) override;

private:
    engine::Routine coUpdate();

    float m_sumDelta = 0;
    engine::RoutineHandle m_coUpdate;
};
