/*
 * Turns the stars by the same angle as Planet and sets their emission from a curve, once a day
 * controller has been found.
 */
#include "game/world/day/Star.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "game/world/day/DayController.h"
#include "game/world/day/Planet.h"

void Star::update() {
    if (!m_dayController) {
        m_dayController = engine::findObjectOfType<DayController>();
        // The frame that looks for the controller does nothing else.
        return;
    }
    const float e = m_dayController->dayEvaluate();
    transform()->setEulerAngles({0, 0, dayRotationZ(e)});
    if (m_partcle) m_partcle->setEmissionRate(m_curveParticle.evaluate(e));
}
