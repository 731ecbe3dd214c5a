#pragma once
// Parallax layers of a 2D camera. Each layer is a transform (a subtree of
// scenery) with an overall speed and a speed per axis. With c the camera's
// position and r the parallax root, the layer sits at
//
//   layer = origin + (c - r) * (speed * speedX, speed * speedY)
//
// where origin is where the layer was placed in its template. A factor of 0
// keeps the layer fixed in the world (the foreground plane, moving at the
// camera's own pace across the screen); 1 carries it with the camera (fixed
// on screen, infinitely far); values between drift slower than the world, so
// a distant hill uses something like 0.7 and a cloud band 0.9. Negative
// factors move the layer against the camera (closer than the foreground).
// When the camera sits at the root, every layer is at its origin, so content
// is laid out as seen from the root position.
//
// apply() places the layers now; the late frame applies them too (after the
// camera's follow). Layers whose objects are gone are skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/Clone.h"

namespace engine {

struct ParallaxLayer {
    Ref<Transform> layer;
    float speed = 1, speedX = 1, speedY = 1;
    Vector3 origin;  // the layer's local position when it was added
};

class Parallax : public Cloneable<Parallax> {
public:
    void lateUpdate() override { apply(); }
    void remapRefs(const CloneMap& map) override;

    // Adds a layer at the end, remembering where it stands now as its origin.
    void addLayer(Transform* layer, float speed = 1, float speedX = 1, float speedY = 1);
    int layerCount() const { return static_cast<int>(m_layers.size()); }
    std::vector<ParallaxLayer>& layers() { return m_layers; }
    const std::vector<ParallaxLayer>& layers() const { return m_layers; }

    Vector3 rootPosition() const { return m_root; }
    void setRootPosition(Vector3 root) { m_root = root; }

    // The offset of a layer from its origin for the camera where it is now.
    Vector2 offsetOf(const ParallaxLayer& layer) const;
    void apply();

private:
    std::vector<ParallaxLayer> m_layers;
    Vector3 m_root;
};

}  // namespace engine
