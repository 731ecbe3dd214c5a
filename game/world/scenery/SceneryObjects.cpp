/*
 * Animates the scenery: clouds drift between two markers, harbour lights and a shooting star
 * follow the time of day, a fish flock replays its animation after a pause, and parallax layers
 * shift with the camera. BgMap collects the layers below it in initialize and passes resets,
 * updates and disposal on to them, so until then those calls reach no layer. The objects tied to
 * the day poll its value each frame but switch their parts only when the result changes.
 */
#include "game/world/scenery/SceneryObjects.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/world/day/DayController.h"
#include "game/data/keys/eShaderPropertyName.h"

void CloudMapObject::awake() {
    TLib::Console::assertion(static_cast<bool>(m_transformCloud), "m_transformCloud is null");
    TLib::Console::assertion(static_cast<bool>(m_transformStart), "m_transformStart is null");
    TLib::Console::assertion(static_cast<bool>(m_transformEnd), "m_transformEnd is null");
}

void CloudMapObject::update() {
    if (!m_transformCloud || !m_transformStart || !m_transformEnd) return;
    engine::Vector3 start = m_transformStart->position(), end = m_transformEnd->position();
    engine::Vector3 d = (end - start).normalized();  // markers on one spot give no direction, not NaN
    m_transformCloud->setPosition(m_transformCloud->position() + d * (moveSpeed * engine::Time::deltaTime()));
    const float x = m_transformCloud->position().x;
    // Handles drift in either direction by comparing x alone, so the markers must differ in x. The
    // cloud returns exactly to the start and any overshoot is dropped.
    if ((start.x < end.x && x > end.x) || (start.x > end.x && x < end.x)) m_transformCloud->setPosition(start);
}

void HarborMapObject::awake() {
    TLib::Console::assertion(static_cast<bool>(m_objLight), "m_objLight is null");
    TLib::Console::assertion(static_cast<bool>(m_matWindow), "m_matWindow is null");
}

void HarborMapObject::applyNight(bool night) {
    m_isNight = night;
    if (m_objLight) m_objLight->setActive(night);
    if (m_matWindow)
        m_matWindow->setColor(eShaderPropertyName::Color, night ? m_windowLightColor : m_windowDefaultColor);
}

// With a controller already set, the state is applied whatever m_isNight holds, so lamp and window
// agree from the beginning. Otherwise this only looks for one and leaves the switching to update.
void HarborMapObject::start() {
    if (!m_dayController) {
        m_dayController = engine::findObjectOfType<DayController>();
        return;
    }
    applyNight(nightAt(m_dayController->dayEvaluate()));
}

void HarborMapObject::update() {
    // The search repeats each frame until a controller turns up; the day is first read on the call
    // after that.
    if (!m_dayController) {
        m_dayController = engine::findObjectOfType<DayController>();
        return;
    }
    const bool night = nightAt(m_dayController->dayEvaluate());
    if (night != m_isNight) applyNight(night);
}

void FishFlockMapObject::awake() { TLib::Console::assertion(static_cast<bool>(m_skeleton), "m_skeleton is null"); }

void FishFlockMapObject::start() {
    if (!m_skeleton) return;
    // The handler holds a reference it can test instead of a bare this, since the animation may
    // complete after the flock is gone.
    engine::Ref<FishFlockMapObject> self(this);
    m_skeleton->onComplete().subscribe([self](const std::string&) {
        if (FishFlockMapObject* flock = self.get()) flock->startRoutine(flock->coReplay(flock->m_delay));
    });
}

engine::Routine FishFlockMapObject::coReplay(float delay) {
    co_await engine::waitSeconds(delay);
    // Checked again because the skeleton may have been destroyed during the wait. Each completed
    // replay leads back here through the handler in start.
    if (!m_skeleton) co_return;
    ++m_replays;
    m_skeleton->setAnimation(m_skeleton->animationName(), false);
}

void ShootingStarMapObject::awake() { TLib::Console::assertion(static_cast<bool>(m_objEffect), "m_objEffect is null"); }

void ShootingStarMapObject::start() {
    m_playScene =
        GameSceneManager::isInstantiated() ? GameSceneManager::instance()->getCurrentScene<PlayScene>() : nullptr;
}

void ShootingStarMapObject::update() {
    DayController* day = m_playScene ? m_playScene->dayController() : nullptr;
    if (!day || !m_objEffect) return;
    const float e = day->dayEvaluate();
    // Both ends are excluded: with a window of 0.7 to 0.9, the star is off at exactly 0.7. The
    // start must be below the end, so a window can't run across the day's wrap.
    const bool active = m_activeStartEvaluate < e && e < m_activeEndEvaluate;
    if (m_objEffect->activeSelf() != active) m_objEffect->setActive(active);
}

void ParallaxObject::initialize(engine::Camera* camera) {
    m_cashedTransform = transform();
    m_cameraTransform = camera ? camera->transform() : nullptr;
    m_isScrolling = true;
    engine::Vector3 p = transform()->position();
    // Recorded before initializePos moves the object.
    m_originPos = {p.x, p.y};
    initializePos();
}

void ParallaxObject::initializePos() {
    engine::Vector3 p = transform()->position();
    engine::Vector3 c = m_cameraTransform ? m_cameraTransform->position() : engine::Vector3{};
    // Takes out the camera's share so that updateObject can add it back. With x 10, camera 4 and
    // speed 0.5 the base is 8; updateObject then gives 10, and 11 once the camera is at 6. The
    // object stands at 8 until that first update.
    m_defaultPos = {p.x - c.x * m_speedX, p.y - c.y * m_speedY};
    transform()->setPosition({m_defaultPos.x, m_defaultPos.y, p.z});
}

void ParallaxObject::reset() { initializePos(); }

void ParallaxObject::updateObject() {
    if (!m_isScrolling) return;
    engine::Vector3 p = transform()->position();
    engine::Vector3 c = m_cameraTransform ? m_cameraTransform->position() : engine::Vector3{};
    transform()->setPosition({m_defaultPos.x + c.x * m_speedX, m_defaultPos.y + c.y * m_speedY, p.z});
}

void ParallaxObject::Dispose() { engine::destroy(entity()); }

void BgMap::initialize() {
    // Keeps a repeated initialize from listing the layers twice.
    m_parallaxObjs.clear();
    engine::Camera* camera = engine::Camera::main();
    for (ParallaxObject* o : getComponentsInChildren<ParallaxObject>(false)) {
        m_parallaxObjs.emplace_back(o);
        o->initialize(camera);
    }
}

void BgMap::reset() {
    for (auto& o : m_parallaxObjs)
        if (o) o->reset();
}

void BgMap::updateObjects() {
    for (auto& o : m_parallaxObjs)
        if (o) o->updateObject();
}

void BgMap::Dispose() {
    // The layers destroy their own entities first, then the map's entity goes; the check skips
    // layers that are already gone.
    for (auto& o : m_parallaxObjs)
        if (o) o->Dispose();
    engine::destroy(entity());
}
