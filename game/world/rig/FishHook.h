#pragma once
// The hook at the end of the line. A point body linked to the rod tip's body
// by a maximum-distance link (the line length), so that at rest it dangles.
// A cast flies it along a precomputed ballistic path; while reeling it is
// moved by its own speeds: a slow sinking swing about the rod tip, an upward
// jerk on a tap and a pull toward the tip while the button is held. It
// carries the bait (coloured by grade), the guard, hide and sinker effects
// and the fish that bit.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"
#include "engine/world/Material.h"
#include "engine/world/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/core/base/Args.h"
#include "framework/core/state/StateFunction.h"
#include "game/data/keys/eFishGradeType.h"
#include "game/world/fish/Fish.h"

class Character;

class FishHook : public engine::Component {
public:
    enum class eState : int { Idle = 0, CastingReady = 1, Casting = 2, Reeling = 3, ReelEnd = 4 };
    using Callback = std::function<void()>;

    // Set on the template.
    engine::Ref<engine::Entity> m_objBaitGuard;
    engine::Ref<engine::ParticleSystem> m_waterTrailParticle;
    engine::Ref<engine::physics::Rigidbody> m_rigidbody;
    engine::Ref<engine::physics::MaxDistanceLink> m_configurableJoint;
    engine::Ref<engine::Transform> m_hangedDummy;
    engine::Ref<engine::Transform> m_hangedRotDummy;
    std::shared_ptr<engine::Material> m_matBait;
    engine::Ref<engine::SpriteRenderer> m_meshBait;
    engine::Ref<engine::Transform> m_hook;
    // The hook's trail; an entity whose look the world's trail renderer draws.
    engine::Ref<engine::Entity> m_hookTrail;
    engine::Ref<engine::Transform> m_sinkerDummy;

    engine::Ref<Fish> m_hangedFish;
    float m_sinkSpeed = 3.f;

    FishHook();
    void awake() override;
    // The hook's copy shares nothing with the template's: a fresh state machine and bait material.
    FishHook(const FishHook& o);
    std::unique_ptr<engine::Component> clone() const override;
    void remapRefs(const engine::CloneMap& map) override;

    void initialize(Character* character);
    void setStateCase(eState state, const TLib::Args& args = {});
    eState curState() const { return static_cast<eState>(m_stateFunc.curType()); }
    void update() override {}
    void updateHook();  // the rig's per-frame call
    void fixedUpdate() override {}

    // The flight from start to end; false (logged) when no flight reaches the end.
    bool setFlyPoints(engine::Transform* start, engine::Transform* end);
    void hooking();
    void reeling(float speed);
    void hang(Fish* fish);
    void updateHookDistance();

    void setColorBySizeType(eFishGradeType grade);
    void setActiveBaitGuardEffect(bool active);
    void setActiveHideBaitEffect(bool active);
    // The special hook has no look of its own.
    void setActiveSpecialHookEffect(bool) {}
    void setExecuteHide(bool execute, float sec);
    void setWaterTrailEmmision(float rate);
    // 0 removes the sinker; the id already shown changes nothing.
    void setSinker(int resId);
    void setEnableBaitMesh(bool enable);
    void setActiveHookTrail(bool active);
    void clearHookTrail() {}
    void setJointConnectBody(engine::Entity* body);

    float distance() const { return m_distance; }
    float sinkSpeed() const { return m_sinkSpeed; }
    void setSinkSpeed(float s) { m_sinkSpeed = s; }
    Fish* hangedFish() const { return m_hangedFish.get(); }
    engine::Vector3 velocity() const;
    void setVelocity(engine::Vector3 v);
    engine::Vector3 position() const;
    // World x and y; z kept.
    void setPosition(engine::Vector3 p);
    engine::Vector2 positionVec2() const;
    engine::Vector3 rigidBodyPosition() const;
    float totalFlyTime() const { return m_totalFlyTime; }
    const std::vector<engine::Vector3>& flyPoints() const { return m_flyPoints; }
    bool isHide() const { return m_isHide; }
    bool canSink() const { return m_canSink; }
    float hookSpeed() const { return m_hookSpeed; }
    // The pull toward the tip in the last reeling step (each step takes the speed asked for since the one before).
    float reelSpeedThisFrame() const { return m_appliedReelSpeed; }

    eFishGradeType colorType() const { return m_colorType; }
    bool isBaitGuardEffect() const { return m_objBaitGuard && m_objBaitGuard->activeSelf(); }
    bool isHideBaitEffect() const { return m_hideBlink; }
    int sinkerResId() const { return m_sinkerResId; }
    engine::Entity* objSinker() const { return m_objSinker.get(); }
    engine::Entity* jointBody() const;
    engine::Vector3 rodTipPosition() const;

private:
    void registerStates();
    void beginIdle();
    void updateCastingReady();
    void beginCasting(const TLib::Args& args);
    void beginReeling();
    void updateReeling();
    void endReeling();
    void updateHookDirection();
    void updateHangedRotDummyDistance();
    void updateHangedDummyDirection();
    void onGroundEnter(engine::physics::BoxCollider* box);
    void onGroundExit(engine::physics::BoxCollider* box);
    engine::Routine coFly();
    engine::Routine coExcuteHide(float sec);
    engine::Color baitColor(eFishGradeType grade) const;

    TLib::StateFunction m_stateFunc;
    engine::Ref<engine::Entity> m_objSinker;
    int m_sinkerResId = 0;
    engine::Ref<engine::Transform> m_cachedTransform;
    Callback onStartFly, onUpdateFly, onEndFly;
    std::vector<engine::Vector3> m_flyPoints;
    float m_totalFlyTime = 0;
    float m_hookSpeed = 0;
    float m_hookSpeedDamp = 0;
    float m_reelSpeed = 0;
    float m_appliedReelSpeed = 0;
    bool m_canSink = false;
    bool m_isHide = false;
    float m_distance = 0;
    std::string m_colTagName = "FishingTerrain";
    engine::RoutineHandle m_coExcuteHide;
    engine::RoutineHandle m_coFly;
    eFishGradeType m_colorType = eFishGradeType::Small;
    bool m_hideBlink = false;
    std::shared_ptr<engine::tween::ColorTween> m_baitBlink;
    uint64_t m_enterSub = 0, m_exitSub = 0;
};
