#pragma once
// The game camera's component in the play and aquarium scenes: the zoom of
// each scene and fishing phase, what the camera follows, the parallax root
// and the parallax speeds read from a document, the blur, and the camera
// state machine it runs every physics step, frame and late frame.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/Clone.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraFollow2D.h"
#include "engine/world/Parallax.h"
#include "framework/core/base/Args.h"
#include "game/world/camera/BoxBlur.h"
#include "game/world/camera/CameraStateMachine.h"

class CameraController : public engine::Component {
public:
    CameraController();
    ~CameraController() override;

    // The game camera on an object: the camera, its 2D follow, parallax and
    // blur, and the controller bound to them (wired before it wakes).
    static CameraController* createOn(engine::Entity* object);

    void awake() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;

    // The scene's zoom ("Play": fishing size, "FishFarm": aquarium size), then the camera states.
    void initialize();
    // The only target of the 2D camera (influence 1 on both axes), or none.
    void setTarget(engine::Transform* target);
    void setParallaxRootPos(float x, float y);
    void centerOnTargets();
    void setStateCase(CameraStateMachine::eCase state, const TLib::Args& args = {});
    void loadParallaxData(const std::string& path);
    // Switches the blur effect when it differs.
    void setActiveBlur(bool active);

    engine::Camera* mainCamera() const { return m_mainCamera.get(); }
    engine::CameraFollow2D* camera2D() const { return m_camera2D.get(); }
    engine::Parallax* parallax() const { return m_parallax.get(); }
    float landCameraSize() const { return m_landCameraSize; }
    float fishingCameraSize() const { return m_fishingCameraSize; }
    float fishfarmCameraSize() const { return m_fishfarmCameraSize; }
    float maxCastingCameraSize() const { return m_maxCastingCameraSize; }
    float reelingCameraSize() const { return m_reelingCameraSize; }
    float castingReadyCameraSize() const { return m_castingReadyCameraSize; }
    CameraStateMachine& stateMachine() { return *m_stateMachine; }

    // The state now (None before the first switch) and the arguments it was given.
    CameraStateMachine::eCase curStateCase() const;
    const TLib::Args& curStateArgs() const { return m_stateArgs; }
    // The 2D camera's first target, or null.
    engine::Transform* target() const;
    bool isActiveBlur() const;

    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Parallax> m_parallax;
    engine::Ref<BoxBlur> m_mainCameraBoxBlur;
    // The follow of the 2D camera; found on the camera's object when not set.
    engine::Ref<engine::CameraFollow2D> m_camera2D;
    float m_landCameraSize = 6.5f;
    float m_fishingCameraSize = 6.5f;
    float m_fishfarmCameraSize = 7.f;
    float m_maxCastingCameraSize = 9.5f;
    float m_reelingCameraSize = 4.2f;
    float m_castingReadyCameraSize = 4.5f;

private:
    std::unique_ptr<CameraStateMachine> m_stateMachine;
    TLib::Args m_stateArgs;
};
