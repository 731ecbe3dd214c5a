#pragma once
// A chest floating on a fishing map. The hook or the boat touching it rolls
// its reward into the chest store, hides it and starts its respawn work; the
// play window's notifier shows the chest from then on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/keys/eChestType.h"

class ChestRow;

class ChestObject : public engine::Component {
public:
    // Set on the map template.
    eChestType m_chestType = eChestType::None;
    float m_respawnTime = 60;
    engine::Ref<engine::Transform> m_root;  // the visible body, tilted when the map is set up

    void awake() override;

    int uid() const { return m_uid; }
    void setUid(int uid) { m_uid = uid; }
    eChestType chestType() const { return m_chestType; }
    engine::Transform* root() const { return m_root.get(); }
    engine::Transform* cachedTransform() const { return m_cachedTransform.get(); }
    engine::Vector3 defaultPos() const { return m_defaultPos; }

    void initialize() {}
    // Collects the chest: into the chest store when it has room, otherwise
    // the chest stays and the player is told the store is full.
    void acquire();
    // Shown again at its place.
    void respawn();

    // The reward a chest row gives: an item id by the weights, and a count
    // from its minimum up to (not including) its maximum; a 0 id when the
    // row's lists give nothing to draw.
    struct Reward {
        int itemId = 0;
        int count = 0;
    };
    static Reward rollReward(const ChestRow& row);

private:
    void onContact(const std::string& tag);

    int m_uid = 0;
    engine::Vector3 m_defaultPos;
    engine::Ref<engine::Transform> m_cachedTransform;
};
