/*
 * Runs a pooled effect from its enabling to its return to the pool. Each enabling starts a routine
 * that adds up frame time and calls Dispose once the duration is reached. Placing is a separate
 * call, which goes to the UI canvas or into the world depending on the object's transform.
 */
#include "game/world/effect/CommonEffect.h"

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "framework/core/console/Console.h"
#include "framework/core/graphics/UIHelper.h"
#include "game/ui/base/GameUIManager.h"

void CommonEffect::awake() { TLib::Console::assertion(static_cast<bool>(m_effect), "m_effect is null"); }

void CommonEffect::onEnable() {
    // A routine left from an earlier use would add to m_sumDelta as well and end the effect too
    // soon.
    if (m_coUpdate.valid()) stopRoutine(m_coUpdate);
    m_coUpdate = startRoutine(coUpdate());
}

engine::Routine CommonEffect::coUpdate() {
    m_sumDelta = 0;
    for (;;) {
        // The duration is read anew each frame: turning it negative holds the effect, and 0 ends
        // it at the first check.
        if (m_duration >= 0) {
            m_sumDelta += engine::Time::deltaTime();
            if (m_sumDelta >= m_duration) {
                Dispose();
                co_return;
            }
        }
        co_await engine::nextFrame();
    }
}

void CommonEffect::initialize(engine::Vector3 position, engine::Vector3 rotation, engine::Vector3 scale) {
    if (auto* rect = entity()->transformAs<engine::ui::RectTransform>()) {
        // An interface effect over a world point: on the root canvas, where the camera sees the point.
        engine::ui::Canvas* canvas = GameUIManager::isInstantiated() ? GameUIManager::instance()->getCanvas() : nullptr;
        auto* canvasRect = canvas ? canvas->entity()->transformAs<engine::ui::RectTransform>() : nullptr;
        if (!canvasRect) {
            TLib::Console::warning("CommonEffect: no interface root canvas to place {0} on", entity()->name());
            return;
        }
        // The parent is set first, because the anchored position counts from the parent's rect.
        entity()->setParent(canvas->entity(), true);
        rect->setAnchoredPosition(TLib::UIHelper::worldToCanvasPosition(engine::Camera::main(), canvasRect, position));
        rect->setLocalEulerAngles(rotation);
        rect->setLocalScale(scale);
        return;
    }
    entity()->transform()->setPosition(position);
    entity()->transform()->setLocalEulerAngles(rotation);
    entity()->transform()->setLocalScale(scale);
}

void CommonEffect::Dispose(bool disposing) {
    // An early return stops the timer, which could otherwise give back an object already in use
    // again.
    if (disposing && m_coUpdate.valid()) stopRoutine(m_coUpdate);
    GameBasePool::Dispose(disposing);
}
