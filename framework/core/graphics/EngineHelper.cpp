/*
 * Static helpers over the engine's scene objects, plus one asynchronous job, the image download.
 * The helpers assert on a null object and then test it again themselves, so they return early
 * instead of using it. The download runs as a routine started on the caller's component and
 * delivers its sprite, or null on failure, through the callback.
 */
#include "framework/core/graphics/EngineHelper.h"

#include "engine/world/Camera.h"
#include "engine/core/Routine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

namespace TLib {
namespace {
// The download routine: a request through the platform's web-request
// service, then a sprite over the whole image.
engine::Routine coDownload(std::string url, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    // This local shared pointer holds the request across the suspension, since the response is
    // read only after the wait.
    std::shared_ptr<engine::platform::WebRequestOperation> request = engine::platform::WebRequests::current().send(url);
    co_await request;
    const auto& response = request->response();
    if (!response.error.empty()) {
        Console::error(response.error);
        callback(nullptr);
        co_return;
    }
    std::shared_ptr<engine::Texture2D> texture = engine::decodeImage(response.body);
    if (!texture) {
        Console::error("Cannot decode the image at " + url);
        callback(nullptr);
        co_return;
    }
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    callback(engine::Sprite::create(texture, whole, {0.5f, 0.5f}));
}
}  // namespace

// A 1080x2400 screen gives 0.45 and passes; 1080x1920 gives 0.5625 and does not, nor does exactly
// one half.
bool EngineHelper::isIphoneX() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) < 0.5f;
}

void EngineHelper::setParent(engine::Transform* parent, engine::Transform* child, bool resetPosition, bool resetScale,
                             bool resetRotation) {
    Console::assertion(child != nullptr, "child is null");
    if (!child) return;
    // Attach first: the local values reset below are relative to the new parent.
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
    // Tested before the component, so an empty url is answered at once even without one. A null
    // component with a real url gets no callback.
    if (url.empty()) {
        callback(nullptr);
        return;
    }
    if (!component) return;
    // The routine takes its parameters by value, because it can still be running after the
    // caller's url string is gone.
    component->startRoutine(coDownload(url, std::move(callback)));
}

}  // namespace TLib
