#pragma once
// Turns a camera so that a target stays within a share of its field of view.
#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

namespace TLib {

class PutInOnCamera {
public:
    enum eType { Width = 1, Height = 2, All = 3 };

    void initialize(engine::Camera* camera, engine::Entity* target, eType type, float horizontalFovBound,
                    float moveAccel);
    // Once a frame by the owner.
    void update();

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Entity> m_target;
    eType m_type = Width;
    float m_boundVerticalFov = 0;
    float m_boundHorizontalFov = 0;
    float m_moveAccel = 0;
};

}  // namespace TLib
