#pragma once
// One fish. A sea fish stands in its fishing map's template and wanders
// between ten patrol points rolled inside its life area; it notices the hook
// when it comes within reach under water, follows it and at the bait
// nibbles (one bait HP) and swims off, or, at the last HP, refuses a bait of
// too low a grade or a rod too weak (the cast fails) or bites and hangs on
// the hook. An aquarium fish is pooled, wanders its tank's field area and
// has a touch box, a floor shadow and hearts. A caught sea fish is released
// hidden and comes back when its respawn work (keyed by its map and uid)
// ends; a summon fish shows only while its group is summoned.
#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/world/Skeleton.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/core/state/StateFunction.h"
#include "game/data/keys/eFishGradeType.h"
#include "game/data/keys/eFishType.h"
#include "game/flow/bind/GameBasePool.h"

class FieldMap;
class FishHook;
struct FishCreateData;

class Fish : public GameBasePool {
public:
    enum class eState : int {
        None = 0,
        Patrol = 1,
        Follow = 2,
        Bite = 3,
        AttackAndReturn = 4,
        EatAndReturn = 5,
        Return = 6
    };
    enum class eCreateType : int { None = 0, FishFarm = 1 };
    enum class ePatrolType : int { None = 0, Path = 1, Random = 2 };
    struct eAnimation {
        static constexpr const char* Animation = "animation";
    };
    static constexpr int kPatrolPointCount = 10;
    // Rolls of one patrol point before the last candidate is taken.
    static constexpr int kMaxPatrolRolls = 64;

    using GameBasePool::Dispose;

    // Set on the template.
    int m_tableId = 0;
    int m_summonTableId = 0;
    engine::Ref<engine::Skeleton> m_skeleton;
    engine::Ref<engine::Transform> m_root;
    engine::Ref<engine::SpriteRenderer> m_shadow;
    ePatrolType m_patrolType = ePatrolType::Random;
    float m_lifeAreaDisX = 5, m_lifeAreaDisY = 5;
    float m_searchDistance = 3;
    float m_biteDistance = 0.5f;
    float m_followSpeed = 2.5f, m_followRotSpeed = 6;
    float m_patrolSpeed = 1, m_patrolRotSpeed = 2;
    float m_respawnTime = 60;
    float m_aquariumPatrolSpeed = 0.6f, m_aquariumPatrolRotSpeed = 1.5f;

    void awake() override;
    void onDestroy() override;

    void initialize(const FishCreateData* createData);
    eState getCurStateCase() const { return static_cast<eState>(m_stateFunc.curType()); }
    void setStateCase(eState state, const TLib::Args& args = {});
    // The state's frame work; the field maps call it for every active fish.
    void updateState() { m_stateFunc.update(); }

    // The hook within search distance in x and y and under water, while a
    // cast is being reeled in.
    bool canFollow() const;
    // Whether the hook keeps this fish away: hidden, or a guard bait of at
    // least the fish's grade.
    bool isGuarded() const;
    engine::Vector3 getHeadPosition() const;
    // The skeleton's current bounds in world units (x, y: the lower left corner).
    engine::Rect getBounds() const;
    void setAlpha(float alpha);
    float alpha() const;

    // Releases the fish after a catch: hidden, and unless it is a summon fish
    // back after its respawn time.
    void reserveRespawn();
    void reset();
    void respawn();
    void setActiveSummon(bool active, bool immediate);
    // Aquarium fish.
    void initializeBoxCollider();
    void updateShadow();
    void setCollectHeartAni();
    void onCollectHeartAni(int count);

    int uid() const { return m_uid; }
    void setUid(int uid) { m_uid = uid; }
    int summonTableId() const { return m_summonTableId; }
    void setSummonTableId(int id) { m_summonTableId = id; }
    bool isSummoned() const { return m_isSummoned; }
    bool isSummonFish() const { return m_summonTableId > 0; }
    int slotUID() const { return m_slotUID; }
    int tableId() const { return m_tableId; }
    eFishGradeType fishGradeType() const { return m_fishGradeType; }
    eFishType fishType() const { return m_eFishType; }
    eCreateType createType() const { return m_eCreateType; }
    engine::Transform* cachedTransform() const { return m_cachedTransform.get(); }
    engine::Transform* skeletonTransform() const { return m_skeleton ? m_skeleton->transform() : nullptr; }
    FishHook* target() const;
    float power() const { return m_power; }
    void setPower(float power) { m_power = power; }
    engine::physics::BoxCollider* boxCollider() const { return m_boxCollider.get(); }
    const std::array<engine::Vector3, kPatrolPointCount>& patrolPoses() const { return m_patrolPoses; }
    engine::Vector3 lifeAreaPoint() const { return m_lifeAreaPoint; }
    engine::Vector3 patrolPos() const { return m_patrolPos; }
    engine::Vector3 lastPatrolPos() const { return m_lastPatrolPos; }

protected:
    void Dispose(bool disposing) override;

private:
    bool isSeaFish() const { return m_eCreateType != eCreateType::FishFarm; }
    // A cast is being reeled in (the only time a fish takes bait).
    bool isHookInPlay() const;
    void registerStates();
    void initializePoses();
    void updateCurPatrolPosIndex();
    void updateMove(engine::Vector3 target, float speed, float rotSpeed);
    void chooseReturnPoint();
    void popEffectAtHead(const char* pool);
    void updatePatrol();
    void beginFollow();
    void updateFollow();
    void beginBite();
    void beginEatOrAttack();
    void updateEatOrAttack();
    void beginReturn();
    void updateReturn();
    void unsubscribeHeart();
    engine::Routine coFade(float from, float to, bool resetAtEnd);

    TLib::StateFunction m_stateFunc;
    bool m_isSummoned = false;
    int m_uid = 0;
    int m_slotUID = 0;
    eFishGradeType m_fishGradeType = eFishGradeType::Small;
    eCreateType m_eCreateType = eCreateType::None;
    eFishType m_eFishType = eFishType::None;
    engine::Ref<engine::Entity> m_defaultParent;
    engine::Ref<engine::physics::BoxCollider> m_boxCollider;
    engine::Ref<FishHook> m_target;
    engine::Vector3 m_lifeAreaPoint;
    engine::Vector3 m_lastPatrolPos;
    engine::Vector3 m_patrolPos;
    std::array<engine::Vector3, kPatrolPointCount> m_patrolPoses{};
    int m_curPatrolPosIndex = 0;
    engine::Ref<FieldMap> m_fieldMap;
    engine::Ref<engine::Transform> m_cachedTransform;
    bool m_isShowQuestionEffect = false;
    float m_power = 0;
    engine::RoutineHandle m_coFade;
    // The heart work this fish listens to (its slot's), and its subscription.
    uint64_t m_heartSubscription = 0;
};

// What sets a fish up; the creator fills it.
struct FishCreateData {
    engine::Ref<FieldMap> fieldMap;  // the aquarium map (aquarium fish only)
    engine::Ref<FishHook> target;  // the hook (sea fish only)
    Fish::eCreateType createType = Fish::eCreateType::None;
    int slotUID = 0;
    int aquariumOrder = 0;
};
