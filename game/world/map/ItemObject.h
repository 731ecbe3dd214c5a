#pragma once
// A pick-up item floating on a fishing map. The hook or the boat touching a
// material adds one to the player's items, hides it and starts its respawn
// work; an item the player holds the most of already stays.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class ItemObject : public engine::Component {
public:
    // Set on the map template.
    int m_tableId = 0;
    float m_respawnTime = 60;

    void awake() override;

    int uid() const { return m_uid; }
    void setUid(int uid) { m_uid = uid; }
    int tableId() const { return m_tableId; }
    engine::Transform* cachedTransform() const { return m_cachedTransform.get(); }
    engine::Vector3 defaultPos() const { return m_defaultPos; }

    void initialize() {}
    void acquire();
    // Shown again at its place.
    void respawn();

private:
    void onContact(const std::string& tag);

    int m_uid = 0;
    engine::Vector3 m_defaultPos;
    engine::Ref<engine::Transform> m_cachedTransform;
};
