/*
 * Formats numbers for display and wraps small transform, camera and entity operations that accept
 * null. Every number text ends in grouped(), which works on plain decimal text; decimals first
 * pass through fixed2, which rounds them and sorts out values that are not finite. With a null
 * pointer the setters do nothing and the getters return a default value.
 */
#include "game/flow/helper/ExtensionHelper.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"

namespace {
// Inserts "," every three digits of the integer part of a plain decimal text.
std::string grouped(const std::string& plain) {
    // The sign is copied apart from the digits; otherwise "-123" would get a comma right after the
    // minus.
    size_t start = plain[0] == '-' ? 1 : 0;
    size_t dot = plain.find('.');
    size_t end = dot == std::string::npos ? plain.size() : dot;
    std::string out = plain.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += plain[i];
        // Counts the digits still to come, so groups form from the right: in "1234567" six are
        // left after the 1 and three after the 4, giving "1,234,567". None are left after the 7,
        // so no comma trails.
        size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out + plain.substr(end);
}

std::string fixed2(double value) {
    // Returned before grouping, which would put commas between the letters.
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // The largest double has 309 digits before the point; with sign, point, two decimals and the
    // terminator that makes 314, so the text is never cut.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string text = buf;
    // A small negative such as -0.001 rounds to "-0.00" and is shown without its sign.
    if (text == "-0.00") text = "0.00";
    return grouped(text);
}
}  // namespace

std::string ExtensionHelper::doubleCommma(double value) { return fixed2(value); }
std::string ExtensionHelper::floatCommma(float value) { return fixed2(value); }
std::string ExtensionHelper::longComma(int64_t value) { return grouped(std::to_string(value)); }
std::string ExtensionHelper::intComma(int32_t value) { return grouped(std::to_string(value)); }
std::string ExtensionHelper::shortComma(int16_t value) { return grouped(std::to_string(value)); }

void ExtensionHelper::setPositionVec2(engine::Transform* transform, engine::Vector2 position) {
    if (!transform) return;
    engine::Vector3 p = transform->position();
    transform->setPosition({position.x, position.y, p.z});
}

void ExtensionHelper::setLocalPositionVec2(engine::Transform* transform, engine::Vector2 position) {
    if (!transform) return;
    engine::Vector3 p = transform->localPosition();
    transform->setLocalPosition({position.x, position.y, p.z});
}

engine::Vector2 ExtensionHelper::getPositionVec2(const engine::Transform* transform) {
    if (!transform) return {};
    engine::Vector3 p = transform->position();
    return {p.x, p.y};
}

engine::Vector2 ExtensionHelper::getLocalPositionVec2(const engine::Transform* transform) {
    if (!transform) return {};
    engine::Vector3 p = transform->localPosition();
    return {p.x, p.y};
}

engine::Rect ExtensionHelper::getRectViewPortToWorld(const engine::Camera* cam) {
    if (!cam) return {};
    const engine::Vector3 origin = cam->viewportToWorldPoint({0, 0, 0});
    const engine::Vector3 right = cam->viewportToWorldPoint({1, 0, 0});
    const engine::Vector3 top = cam->viewportToWorldPoint({1, 1, 0});
    // Width and height are distances between the corner points, lower left to lower right and
    // lower right to upper right, not differences of x and y, so they stay true lengths when the
    // camera is rolled.
    return {origin.x, origin.y, (right - origin).magnitude(), (top - right).magnitude()};
}

void ExtensionHelper::setActive(engine::Entity* obj, bool active) {
    if (obj && obj->activeSelf() != active) obj->setActive(active);
}
