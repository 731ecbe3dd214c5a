#pragma once
// The play scene's day: a position from 0 to 1 that advances with game time
// over m_daySec seconds and loops for ever, colouring the light, the ambient
// light, the fog, the sky, the light rays and the water through the
// gradients of the day object of the current fishing map.
#include "engine/core/Object.h"
#include "engine/scene/Clone.h"
#include "engine/world/Light.h"
#include "game/world/day/Day.h"

class DayController : public engine::Cloneable<DayController> {
public:
    void awake() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_day, m_dirLight); }

    void initialize(int mapId) { setDay(mapId); }
    // Replaces the day object with the Map row's day resource.
    void setDay(int mapId);

    float dayEvaluate() const { return m_dayEvaluate; }
    // Clamped to 0..1; the stored position follows on the next advance.
    void setDayEvaluate(float value);
    float daySec() const { return m_daySec; }
    bool pause() const { return m_pause; }
    void setPause(bool p) { m_pause = p; }
    Day* day() const { return m_day.get(); }
    float delta() const { return m_delta; }

    // Colours the scene for a day position with the current day object.
    void apply(float e);

    engine::Ref<Day> m_day;
    float m_daySec = 600.f;
    engine::Ref<engine::Light> m_dirLight;

private:
    float m_dayEvaluate = 0;
    bool m_pause = false;
    float m_delta = 0;
};
