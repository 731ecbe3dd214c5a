#pragma once
// The camera's blur image effect: while enabled, the camera it sits on draws
// the world softened and dimmed behind the interface.
#include "engine/scene/Clone.h"
#include "engine/world/Camera.h"

class BoxBlur : public engine::Cloneable<BoxBlur> {
public:
    BoxBlur() { setEnabled(false); }
    void onEnable() override {
        if (auto* c = entity()->getComponent<engine::Camera>()) c->setBlur(true);
    }
    void onDisable() override {
        if (auto* c = entity()->getComponent<engine::Camera>()) c->setBlur(false);
    }
};
