#pragma once
// The player's hook: its effects by equipped bait, its sink speed and sinker,
// and the fish it holds. So far it keeps what it was set to; the physics
// and the looks come with the rig.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/keys/eFishGradeType.h"
#include "game/world/fish/Fish.h"

class FishHook : public engine::Component {
public:
    engine::Ref<Fish> m_hangedFish;
    float m_sinkSpeed = 0;

    engine::Vector3 position() const;

    void setColorBySizeType(eFishGradeType type);
    void setActiveBaitGuardEffect(bool active) { m_baitGuard = active; }
    void setActiveHideBaitEffect(bool active) { m_hideBait = active; }
    // The special hook has no look of its own.
    void setActiveSpecialHookEffect(bool) {}
    // 0 removes the sinker.
    void setSinker(int resId) { m_sinkerResId = resId; }
    void setJointConnectBody(engine::Entity* body) { m_jointBody = body; }

    eFishGradeType colorType() const { return m_colorType; }
    bool isBaitGuardEffect() const { return m_baitGuard; }
    bool isHideBaitEffect() const { return m_hideBait; }
    int sinkerResId() const { return m_sinkerResId; }
    engine::Entity* jointBody() const { return m_jointBody.get(); }

private:
    eFishGradeType m_colorType = eFishGradeType::Small;
    bool m_baitGuard = false;
    bool m_hideBait = false;
    int m_sinkerResId = 0;
    engine::Ref<engine::Entity> m_jointBody;
};
