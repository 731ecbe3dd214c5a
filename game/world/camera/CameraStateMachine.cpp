/*
 * Changes the camera's orthographic size and its 2D follow as the states are entered and left. The
 * casting and reeling states kill the camera's running zoom before starting their own, so two
 * zooms do not pull on the size at once. Land scroll does not move the camera itself: it shifts
 * the play scene's dummy transform and holds it inside the move area. Its begin has to find the
 * play scene first, because its update does nothing without one.
 */
#include "game/world/camera/CameraStateMachine.h"

#include <any>
#include <cmath>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/console/Console.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/world/camera/CameraController.h"
#include "game/world/camera/CameraMoveArea.h"

namespace {
// Zooms run on game time with an ease-out quartic curve.
engine::tween::TweenPtr zoom(engine::Camera* camera, float size, float duration) {
    if (!camera) return nullptr;
    return engine::tween::orthoSize(camera, size, duration)->setEase(engine::tween::Ease::OutQuart);
}
// Called before a new zoom or a direct placement, so that an earlier tween on the same camera
// cannot go on changing it afterwards.
void killZooms(engine::Camera* camera) {
    if (camera) engine::tween::Tweens::kill(camera);
}
}  // namespace

void CameraStateMachine::addCases(CameraController* c) {
    addCase(static_cast<int>(eCase::None), std::make_unique<CameraStateMachineNone>(this, c));
    addCase(static_cast<int>(eCase::Follow), std::make_unique<CameraStateMachineFollow>(this, c));
    addCase(static_cast<int>(eCase::CastingReady), std::make_unique<CameraStateMachineCastingReady>(this, c));
    addCase(static_cast<int>(eCase::Casting), std::make_unique<CameraStateMachineCasting>(this, c));
    addCase(static_cast<int>(eCase::ReelingEnd), std::make_unique<CameraStateMachineReelingEnd>(this, c));
    addCase(static_cast<int>(eCase::LandScroll), std::make_unique<CameraStateMachineLandScroll>(this, c));
}

void CameraStateMachineNone::begin(const TLib::Args&) {
    TLib::Console::trace("CameraState : None");
    engine::CameraFollow2D* follow = m_controller->camera2D();
    engine::Camera* camera = m_controller->mainCamera();
    // Jumps straight to the first target instead of easing there. The camera keeps its own z,
    // since taking the target's depth would change its distance to the scene.
    if (follow && follow->targetCount() > 0 && camera) {
        killZooms(camera);
        engine::Vector3 t = follow->targets().front().target->position();
        engine::Vector3 p = camera->transform()->position();
        camera->transform()->setPosition({t.x, t.y, p.z});
    }
    // Set even when there was no target to jump to. end() puts the follow back to LateUpdate, so
    // leaving this state is what restores automatic following.
    if (follow) follow->setUpdateMode(engine::CameraFollow2D::UpdateMode::Manual);
}

void CameraStateMachineNone::end() {
    if (auto* follow = m_controller->camera2D()) follow->setUpdateMode(engine::CameraFollow2D::UpdateMode::LateUpdate);
}

void CameraStateMachineFollow::begin(const TLib::Args&) { TLib::Console::trace("CameraState : Follow"); }

void CameraStateMachineCastingReady::begin(const TLib::Args&) {
    TLib::Console::trace("CameraState : CastingReady");
    killZooms(m_controller->mainCamera());
    zoom(m_controller->mainCamera(), m_controller->castingReadyCameraSize(), 0.3f);
}

void CameraStateMachineCasting::begin(const TLib::Args& args) {
    TLib::Console::trace("CameraState : Casting");
    float t = 0;
    if (!args.empty()) {
        if (const float* f = std::any_cast<float>(&args[0])) t = *f;
        else if (const double* d = std::any_cast<double>(&args[0])) t = static_cast<float>(*d);
    }
    // Written as a negated test so that NaN, which fails every comparison, is caught along with
    // negative values; isfinite then catches infinity.
    if (!(t >= 0) || !std::isfinite(t)) t = 0;  // a broken flight time zooms at once instead of never
    engine::Camera* camera = m_controller->mainCamera();
    killZooms(camera);
    // The timing scales with the flight time. For t = 2 the zoom out takes 0.6 s, then the zoom in
    // waits 0.8 s and runs for 1.4 s.
    auto out = zoom(camera, m_controller->maxCastingCameraSize(), 0.3f * t);
    if (!out) return;
    // The callback runs later, so it holds a Ref it can test for a camera that is gone, and a copy
    // of the reeling size instead of the controller.
    engine::Ref<engine::Camera> cam(camera);
    const float reeling = m_controller->reelingCameraSize();
    out->onComplete([cam, reeling, t] {
        if (auto* c = cam.get()) zoom(c, reeling, 0.7f * t)->setDelay(0.4f * t);
    });
}

void CameraStateMachineReelingEnd::begin(const TLib::Args&) {
    TLib::Console::trace("CameraState : ReelingEnd");
    engine::Camera* camera = m_controller->mainCamera();
    if (!camera || camera->orthographicSize() == m_controller->fishingCameraSize()) return;
    killZooms(camera);
    // The zoom is started before the switch to Follow and outlives it, because Follow's begin
    // neither kills nor starts a zoom.
    zoom(camera, m_controller->fishingCameraSize(), 0.7f);
    m_controller->setStateCase(CameraStateMachine::eCase::Follow);
}

void CameraStateMachineLandScroll::begin(const TLib::Args&) {
    TLib::Console::trace("CameraState : LandScroll");
    // Looked up again on each entry. With no scene manager, or no current play scene, the pointer
    // is null and update returns at once.
    playScene =
        GameSceneManager::isInstantiated() ? GameSceneManager::instance()->getCurrentScene<PlayScene>() : nullptr;
    TLib::Console::assertion(playScene != nullptr, "playScene is null");
}

void CameraStateMachineLandScroll::clampDummy(bool overscroll) {
    engine::Transform* dummy = playScene ? playScene->landCameraDummy() : nullptr;
    CameraMoveArea* area = playScene ? playScene->m_landCameraMoveArea.get() : nullptr;
    if (!dummy) return;
    engine::Vector3 p = dummy->position();
    if (area) {
        // Overscroll lets a drag pass the edges by 3 units sideways and 0.5 vertically. With edges
        // at -10 and 10, x may reach 13 during the drag and is pulled back to 10 by the first
        // clamp without overscroll.
        const float ox = overscroll ? 3.f : 0.f, oy = overscroll ? 0.5f : 0.f;
        // An area authored inside out (min above max) holds the dummy at its middle instead of flipping.
        auto limit = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
        p.x = limit(p.x, area->xMin() - ox, area->xMax() + ox);
        p.y = limit(p.y, area->yMin() - oy, area->yMax() + oy);
    }
    p.z = 0;
    dummy->setPosition(p);
}

void CameraStateMachineLandScroll::moveDummy(engine::Vector3 by, bool overscroll) {
    engine::Transform* dummy = playScene ? playScene->landCameraDummy() : nullptr;
    if (!dummy) return;
    dummy->setPosition(dummy->position() + by);
    clampDummy(overscroll);
}

void CameraStateMachineLandScroll::update() {
    if (!playScene || !playScene->landCameraDummy()) return;
    engine::CameraFollow2D* follow = m_controller->camera2D();
    const float dt = engine::Time::deltaTime();
    // Only a single finger drags. With two or more touches this block is skipped and the code
    // below still runs on the stored speed and drag flag.
    if (engine::ui::Input::touchCount() == 1) {
        engine::ui::Touch touch = engine::ui::Input::getTouch(0);
        if (!touch.overInterface) {
            if (touch.phase == engine::ui::TouchPhase::Began) m_isMouseDown = true;
            if (touch.phase == engine::ui::TouchPhase::Moved) {
                if (follow) follow->setSmoothnessX(0.04f);
                // The dummy moves against the finger so that the view appears to be dragged along.
                // A delta of 100 gives v = 75, and at dt = 0.02 the dummy shifts by -1.5. The
                // speed is kept for the glide after release.
                engine::Vector2 v = touch.deltaPosition * m_targetHandlerSpeed;
                moveDummy({-v.x * dt, 0, 0}, m_isMouseDown);
                m_velocity = v;
            }
        }
        // Outside the interface check on purpose of the flag: a finger lifted over a button must
        // still end the drag, or the glide below would stay blocked.
        if (touch.phase == engine::ui::TouchPhase::Ended || touch.phase == engine::ui::TouchPhase::Canceled) {
            m_isMouseDown = false;
            if (follow) follow->setSmoothnessX(0.1f);
        }
    }
    // At rest and released, the clamp without overscroll brings the dummy back inside the edges.
    // While a finger is held it may stay beyond them.
    if (m_velocity == engine::Vector2{}) {
        if (!m_isMouseDown) clampDummy(false);
        return;
    }
    if (m_isMouseDown) return;
    moveDummy({-m_velocity.x * dt, -m_velocity.y * dt, 0}, false);
    // Damping is applied per frame, not per second: 10 becomes 7.5, then 5.625. Values of 0.01 or
    // less are cut to exactly zero, so the rest test above can succeed and the glide ends.
    auto damp = [this](float v) { return std::fabs(v) > 0.01f ? v * m_damping : 0.f; };
    m_velocity = {damp(m_velocity.x), damp(m_velocity.y)};
}

void CameraStateMachineLandScroll::updateMouseMove() {
    if (!playScene || !playScene->landCameraDummy()) return;
    const float dt = engine::Time::deltaTime();
    const bool down = engine::ui::Input::isPointerDown();
    const engine::Vector2 pos = engine::ui::Input::pointerPosition();
    if (down && !m_isMouseDown && engine::ui::Input::raycast(pos) == nullptr) {
        m_isMouseDown = true;
        m_prevMouseMovePos = pos;
    }
    if (m_isMouseDown && down) {
        engine::Vector2 v = (pos - m_prevMouseMovePos) * m_targetHandlerSpeed;
        m_prevMouseMovePos = pos;
        moveDummy({-v.x * dt, 0, 0}, true);
        m_velocity = {v.x, 0};
        return;
    }
    if (m_isMouseDown && !down) m_isMouseDown = false;
    if (m_velocity == engine::Vector2{}) {
        clampDummy(false);
        return;
    }
    moveDummy({-m_velocity.x * dt, 0, 0}, false);
    m_velocity = m_velocity * 0.92f;
    if (std::fabs(m_velocity.x) <= 0.01f) m_velocity = {};
}

// begin does not reset these, so they are cleared here; otherwise a leftover speed would start a
// glide on the next entry.
void CameraStateMachineLandScroll::end() {
    m_isMouseDown = false;
    m_velocity = {};
}
