/*
 * Keeps the time of day as elapsed seconds and turns it into a position by dividing by the day
 * length. Each unpaused update advances the seconds, wraps them, stores the position and passes it
 * to apply, which colours the scene from the current day object. Without a day object the clock
 * still runs, but nothing is coloured.
 */
#include "game/world/day/DayController.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/data/keys/eShaderPropertyName.h"

namespace {
constexpr float kDefaultDaySec = 600.f;
}

void DayController::awake() {
    TLib::Console::assertion(m_daySec > 0, "m_daySec is not above 0");
    TLib::Console::assertion(static_cast<bool>(m_dirLight), "m_dirLight is null");
    // The negated test also catches NaN, which a plain "<= 0" would let through.
    if (!(m_daySec > 0)) {
        // A day of no length would divide by zero every frame.
        TLib::Console::warning("DayController: day length {0} is not above 0, using {1}", m_daySec, kDefaultDaySec);
        m_daySec = kDefaultDaySec;
    }
}

void DayController::setDay(int mapId) {
    // The old day goes before the lookup, so an unknown map or a failed instantiate leaves no day
    // rather than the previous map's colours.
    if (m_day) {
        m_day->Dispose();
        m_day.reset();
    }
    MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, mapId);
    if (!row) return;
    Day* day = ResourceManager::instance()->instantiate<Day>(row->dayResId, entity());
    if (!day) {
        TLib::Console::warning("DayController: map {0} has no day object; the day runs uncoloured", mapId);
        return;
    }
    m_day = day;
}

void DayController::setDayEvaluate(float value) {
    if (!(value == value)) value = 0;  // NaN
    // Stored as seconds: 0.25 of a 600 s day becomes 150. While paused, dayEvaluate() keeps its
    // old value.
    m_delta = std::clamp(value, 0.f, 1.f) * m_daySec;
}

void DayController::update() {
    if (m_pause) return;
    m_delta += engine::Time::deltaTime();
    if (m_delta == 0) return;
    float e = m_delta / m_daySec;
    // Both values are wrapped together to stay in step: 601.5 s of a 600 s day leaves 1.5 s and a
    // position of 0.0025. Exactly 1 is not wrapped, so the end of the gradients can be shown.
    if (e > 1) {
        m_delta -= m_daySec;
        e -= 1;
    }
    m_dayEvaluate = e;
    apply(e);
}

void DayController::apply(float e) {
    Day* day = m_day.get();
    if (!day) return;
    using P = eShaderPropertyName;
    if (m_dirLight) m_dirLight->setColor(day->graDirLight.evaluate(e));
    engine::RenderSettings::setAmbientLight(day->graAmbient.evaluate(e));
    if (day->matSky) {
        day->matSky->setColor(P::Color2, day->graSkyTop.evaluate(e));
        day->matSky->setColor(P::Color, day->graSkyBottom.evaluate(e));
    }
    engine::RenderSettings::setFogColor(day->graFog.evaluate(e));
    engine::RenderSettings::setFogEndDistance(day->curveFogEnd.evaluate(e));
    if (day->matLightRay) day->matLightRay->setColor(P::Color1, day->graLightRay.evaluate(e));
    if (day->matWaterBack) {
        day->matWaterBack->setColor(P::Color2, day->graWaterBackTop.evaluate(e));
        day->matWaterBack->setColor(P::Color, day->graWaterBackBottom.evaluate(e));
    }
    if (day->matWaterFront) {
        day->matWaterFront->setColor(P::WaterColorGradientStart, day->graWaterFrontTop.evaluate(e));
        day->matWaterFront->setColor(P::WaterColorGradientEnd, day->graWaterFrontBottom.evaluate(e));
    }
}
