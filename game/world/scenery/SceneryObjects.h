#pragma once
// Small components of the island and the map templates that animate the
// scenery on their own every frame: drifting clouds, a harbour lit at night,
// birds, fish flocks that replay after a pause, shooting stars in a part of
// the day. BgMap and ParallaxObject are a background that moves with the
// camera by its own factors; nothing in the game creates or drives them
// (the camera's parallax is what the game uses).
#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/Clone.h"
#include "engine/world/Camera.h"
#include "engine/world/Material.h"
#include "engine/world/Skeleton.h"

#include "game/world/day/DayController.h"

class PlayScene;

class CloudMapObject : public engine::Cloneable<CloudMapObject> {
public:
    void awake() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override {
        map.remap(m_transformCloud, m_transformStart, m_transformEnd);
    }

    float moveSpeed = 10.f;
    engine::Ref<engine::Transform> m_transformCloud, m_transformStart, m_transformEnd;
    engine::Vector3 m_startPos, m_endPos;  // kept as authored, not read
};

class HarborMapObject : public engine::Cloneable<HarborMapObject> {
public:
    void awake() override;
    void start() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_objLight, m_dayController); }
    bool isNight() const { return m_isNight; }

    engine::Ref<engine::Entity> m_objLight;
    std::shared_ptr<engine::Material> m_matWindow;
    engine::Color m_windowDefaultColor = engine::Color::white();
    engine::Color m_windowLightColor{1, 0.85f, 0.4f, 1};
    float m_nightStartEvaluate = 0.75f, m_nightEndEvaluate = 1.f;
    engine::Ref<DayController> m_dayController;

private:
    bool nightAt(float e) const { return m_nightStartEvaluate < e && e < m_nightEndEvaluate; }
    void applyNight(bool night);
    bool m_isNight = false;
};

class BirdMapObject : public engine::Cloneable<BirdMapObject> {};

class FishFlockMapObject : public engine::Cloneable<FishFlockMapObject> {
public:
    void awake() override;
    void start() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_skeleton); }
    int replays() const { return m_replays; }

    float m_delay = 2.f;
    engine::Ref<engine::Skeleton> m_skeleton;

private:
    engine::Routine coReplay(float delay);
    int m_replays = 0;
};

class ShootingStarMapObject : public engine::Cloneable<ShootingStarMapObject> {
public:
    void awake() override;
    void start() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_objEffect); }

    engine::Ref<engine::Entity> m_objEffect;
    PlayScene* m_playScene = nullptr;
    float m_activeStartEvaluate = 0.8f, m_activeEndEvaluate = 0.95f;
};

class ParallaxObject : public engine::Cloneable<ParallaxObject> {
public:
    virtual void Dispose();
    void initialize(engine::Camera* camera);
    void initializePos();
    void reset();
    void updateObject();
    bool isScrolling() const { return m_isScrolling; }
    void setScrolling(bool s) { m_isScrolling = s; }

    engine::Ref<engine::Transform> m_cashedTransform, m_cameraTransform;
    engine::Vector2 m_originPos, m_defaultPos;
    float m_speedX = 1.f, m_speedY = 1.f;

private:
    bool m_isScrolling = false;
};

class BgMap : public engine::Cloneable<BgMap> {
public:
    virtual void Dispose();
    void initialize();
    void reset();
    void updateObjects();
    const std::vector<engine::Ref<ParallaxObject>>& parallaxObjs() const { return m_parallaxObjs; }

private:
    std::vector<engine::Ref<ParallaxObject>> m_parallaxObjs;
};
