#include "framework/core/graphics/EngineHelper.h"

#include "engine/world/Camera.h"
#include "engine/core/Routine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"

namespace TLib {
namespace {
// The download routine. Requests go through the platform's web-request
// service; until one is installed every request fails with this error text.
engine::Routine coDownload(std::string url, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    co_await engine::nextFrame();
    Console::error("Cannot download " + url + ": no web request service");
    callback(nullptr);
}
}  // namespace

bool EngineHelper::isIphoneX() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) < 0.5f;
}

void EngineHelper::setParent(engine::Transform* parent, engine::Transform* child, bool resetPosition, bool resetScale,
                             bool resetRotation) {
    Console::assertion(child != nullptr, "child is null");
    if (!child) return;
    child->setParent(parent, true);
    if (resetPosition) child->setLocalPosition({0, 0, 0});
    if (resetScale) child->setLocalScale({1, 1, 1});
    if (resetRotation) child->setLocalEulerAngles({0, 0, 0});
}

void EngineHelper::setLayer(engine::Entity* obj, int layer) {
    Console::assertion(obj != nullptr, "obj is null");
    if (!obj) return;
    obj->setLayer(layer);
    for (auto& c : obj->children()) setLayer(c.get(), layer);
}

float EngineHelper::getHorizontalFov(engine::Camera* camera) {
    Console::assertion(camera != nullptr, "camera is null");
    if (!camera) return 0.f;
    return camera->fieldOfView() * camera->aspect();
}

void EngineHelper::downloadTexture(engine::Component* component, const std::string& url,
                                   std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    Console::assertion(component != nullptr, "component is null");
    Console::assertion(static_cast<bool>(callback), "callback is null");
    if (!callback) return;
    if (url.empty()) {
        callback(nullptr);
        return;
    }
    if (!component) return;
    component->startRoutine(coDownload(url, std::move(callback)));
}

}  // namespace TLib
