#pragma once
// A fish of a field map: its head (what a hook holds it by), its uid within
// its map, and its release after a catch, which hides it until its respawn
// work (keyed by its map and uid) brings it back.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Fish : public engine::Component {
public:
    engine::Ref<engine::Transform> m_head;
    // The Fish row.
    int m_tableId = 0;
    // Above 0: a fish shown only while its summon group is summoned.
    int m_summonTableId = 0;
    // Seconds until a caught fish comes back.
    float m_respawnTime = 60;

    void awake() override;

    int uid() const { return m_uid; }
    void setUid(int uid) { m_uid = uid; }
    int summonTableId() const { return m_summonTableId; }
    bool isSummonFish() const { return m_summonTableId > 0; }

    // The head's world position, or the fish's own without a head.
    engine::Vector3 headPosition() const { return m_head ? m_head->position() : transform()->position(); }
    // Releases the fish after a catch: hidden, and unless it is a summon fish
    // back after its respawn time.
    void reserveRespawn();
    // Hidden, back under the parent it woke under.
    void reset();
    // Shown again.
    void respawn();
    // The fish's power, from its row once fish are set up.
    float power() const { return m_power; }
    void setPower(float power) { m_power = power; }

private:
    int m_uid = 0;
    float m_power = 0;
    engine::Ref<engine::Entity> m_defaultParent;
};
