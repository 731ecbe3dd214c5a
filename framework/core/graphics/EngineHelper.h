#pragma once
// Screen shape, parenting, layers, field of view, image download and child lookup by name.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

namespace TLib {

class EngineHelper {
public:
    // Screens taller than twice their width.
    static bool isIphoneX();
    static void setParent(engine::Transform* parent, engine::Transform* child, bool isResetLocalPosition = true,
                          bool isResetLocalScale = true, bool isResetLocalRotation = true);
    static void setLayer(engine::Entity* obj, int layer);
    static float getHorizontalFov(engine::Camera* camera);
    static void downloadTexture(engine::Component* component, const std::string& url,
                                std::function<void(std::shared_ptr<engine::Sprite>)> callback);

    // The first T (inactive ones included) at or below obj whose entity is named goName.
    template <class T>
    static T* GetComponentInChildren(engine::Entity* obj, const std::string& goName) {
        Console::assertion(obj != nullptr, "obj is null");
        if (!obj) return nullptr;
        for (T* c : obj->getComponentsInChildren<T>(true))
            if (c->entity()->name() == goName) return c;
        return nullptr;
    }
};

}  // namespace TLib
