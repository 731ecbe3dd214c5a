#pragma once
// Number texts with group separators, 2D positions of transforms, the world
// rectangle a camera sees, and a show/hide that only acts on a change.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Entity;
class Transform;
}  // namespace engine

class ExtensionHelper {
public:
    // Group separators and two decimals: 1234.5 gives "1,234.50".
    static std::string doubleCommma(double value);
    static std::string floatCommma(float value);
    // Group separators, no decimals: 1234567 gives "1,234,567".
    static std::string longComma(int64_t value);
    static std::string intComma(int32_t value);
    static std::string shortComma(int16_t value);

    // World x and y; z stays.
    static void setPositionVec2(engine::Transform* transform, engine::Vector2 position);
    static void setLocalPositionVec2(engine::Transform* transform, engine::Vector2 position);
    static engine::Vector2 getPositionVec2(const engine::Transform* transform);
    static engine::Vector2 getLocalPositionVec2(const engine::Transform* transform);

    // The world rectangle the camera sees, from its viewport's lower-left corner.
    static engine::Rect getRectViewPortToWorld(const engine::Camera* cam);

    // Changes the object's own active flag only when it differs.
    static void setActive(engine::Entity* obj, bool active);
};
