/*
 * Places each layer from its stored origin rather than its current position, so repeated calls to
 * apply do not add up.
 */
#include "engine/world/Parallax.h"

namespace engine {

void Parallax::remapRefs(const CloneMap& map) {
    for (auto& l : m_layers) map.remap(l.layer);
}

void Parallax::addLayer(Transform* layer, float speed, float speedX, float speedY) {
    if (!layer) return;
    m_layers.push_back({Ref<Transform>(layer), speed, speedX, speedY, layer->localPosition()});
}

Vector2 Parallax::offsetOf(const ParallaxLayer& l) const {
    Vector3 c = transform()->position();
    // A camera 10 right of the root, with speed 0.5 and speedX 0.8, shifts the layer by 4.
    return {(c.x - m_root.x) * l.speed * l.speedX, (c.y - m_root.y) * l.speed * l.speedY};
}

void Parallax::apply() {
    for (auto& l : m_layers) {
        Transform* t = l.layer.get();
        if (!t) continue;
        Vector2 o = offsetOf(l);
        t->setLocalPosition({l.origin.x + o.x, l.origin.y + o.y, l.origin.z});
    }
}

}  // namespace engine
