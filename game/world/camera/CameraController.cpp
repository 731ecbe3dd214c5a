#include "game/world/camera/CameraController.h"

#include <exception>

#include "engine/core/Entity.h"
#include "engine/scene/Resources.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/world/camera/ParallaxData.h"

CameraController::CameraController() : m_stateMachine(std::make_unique<CameraStateMachine>()) {}
CameraController::~CameraController() = default;

CameraController* CameraController::createOn(engine::Entity* object) {
    const bool active = object->activeSelf();
    object->setActive(false);
    auto* camera = object->getComponent<engine::Camera>();
    if (!camera) camera = object->addComponent<engine::Camera>();
    auto* follow = object->addComponent<engine::CameraFollow2D>();
    auto* parallax = object->addComponent<engine::Parallax>();
    auto* blur = object->addComponent<BoxBlur>();
    auto* controller = object->addComponent<CameraController>();
    controller->m_mainCamera = camera;
    controller->m_camera2D = follow;
    controller->m_parallax = parallax;
    controller->m_mainCameraBoxBlur = blur;
    object->setActive(active);
    return controller;
}

void CameraController::awake() {
    TLib::Console::assertion(static_cast<bool>(m_mainCamera), "m_mainCamera is null");
    TLib::Console::assertion(static_cast<bool>(m_parallax), "m_parallax is null");
    TLib::Console::assertion(static_cast<bool>(m_mainCameraBoxBlur), "m_mainCameraBoxBlur is null");
    if (!m_camera2D && m_mainCamera) m_camera2D = m_mainCamera->entity()->getComponent<engine::CameraFollow2D>();
}

void CameraController::initialize() {
    std::string scene;
    if (GameSceneManager::isInstantiated()) scene = GameSceneManager::instance()->currentSceneName();
    if (m_mainCamera) {
        if (scene == eScene::Play) m_mainCamera->setOrthographicSize(m_fishingCameraSize);
        else if (scene == eScene::FishFarm) m_mainCamera->setOrthographicSize(m_fishfarmCameraSize);
    }
    m_stateMachine->addCases(this);
}

void CameraController::setTarget(engine::Transform* target) {
    if (!m_camera2D) return;
    m_camera2D->removeAllTargets();
    if (target) m_camera2D->addTarget(target, 1, 1, {0, 0});
}

engine::Transform* CameraController::target() const {
    if (!m_camera2D) return nullptr;
    const auto& targets = m_camera2D->targets();
    return targets.empty() ? nullptr : targets.front().target.get();
}

void CameraController::setParallaxRootPos(float x, float y) {
    if (!m_parallax) return;
    m_parallax->setRootPosition({x, y, 0});
    m_parallax->apply();
}

void CameraController::centerOnTargets() {
    if (m_camera2D) m_camera2D->centerOnTargets();
}

void CameraController::setStateCase(CameraStateMachine::eCase state, const TLib::Args& args) {
    m_stateArgs = args;
    m_stateMachine->setCase(static_cast<int>(state), args);
}

CameraStateMachine::eCase CameraController::curStateCase() const {
    const int cur = m_stateMachine->curType();
    return cur < 0 ? CameraStateMachine::eCase::None : static_cast<CameraStateMachine::eCase>(cur);
}

void CameraController::loadParallaxData(const std::string& path) {
    try {
        auto text = engine::Resources::loadText(path);
        if (!text) throw std::runtime_error("parallax data " + path + " is not found");
        std::optional<ParallaxData> data = ParallaxData::parse(text->text);
        if (!data || !m_parallax) return;
        auto& layers = m_parallax->layers();
        for (size_t i = 0; i < layers.size() && i < data->layerDatas.size(); ++i) {
            layers[i].speed = data->layerDatas[i].speed;
            layers[i].speedX = data->layerDatas[i].speedX;
            layers[i].speedY = data->layerDatas[i].speedY;
        }
        m_parallax->apply();
    } catch (const std::exception& e) {
        TLib::Console::exception(e);
    }
}

void CameraController::setActiveBlur(bool active) {
    if (m_mainCameraBoxBlur) {
        if (m_mainCameraBoxBlur->enabled() != active) m_mainCameraBoxBlur->setEnabled(active);
    } else if (m_mainCamera && m_mainCamera->blur() != active) {
        m_mainCamera->setBlur(active);
    }
}

bool CameraController::isActiveBlur() const {
    if (m_mainCameraBoxBlur) return m_mainCameraBoxBlur->enabled();
    return m_mainCamera && m_mainCamera->blur();
}

void CameraController::fixedUpdate() { m_stateMachine->fixedUpdate(); }
void CameraController::update() { m_stateMachine->update(); }
void CameraController::lateUpdate() { m_stateMachine->lateUpdate(); }
