#pragma once
// A light of the scenery switched on inside its night window of the day
// (both bounds excluded; the window does not wrap past the end of the day).
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/scene/Clone.h"

class PlayScene;

class LightMapObject : public engine::Cloneable<LightMapObject> {
public:
    void awake() override;
    void start() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_objLight); }

    bool isNight() const { return m_isNight; }

    engine::Ref<engine::Entity> m_objLight;
    PlayScene* m_playScene = nullptr;
    float m_nightStartEvaluate = 0.75f;
    float m_nightEndEvaluate = 1.f;

private:
    bool nightNow() const;
    bool m_isNight = false;
};
