#pragma once
// The player rig at sea: a boat with the angler, the rod's line and the
// hook, and the fishing state machine that runs them. The root moves along
// the sea (its world x is the boat's place, 0 at the left end) with a simple
// speed-up and slow-down, stays within the boat's range and the map's end,
// and bobs on the water.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/core/base/Args.h"
#include "framework/core/base/DisposableBehaviour.h"
#include "game/world/fishing/FishingStateMachine.h"
#include "game/world/rig/Boat.h"
#include "game/world/rig/Character.h"
#include "game/world/rig/FishHook.h"
#include "game/world/rig/FishLine.h"

class FishingManager;

class Player : public TLib::DisposableBehaviour {
public:
    using TLib::DisposableBehaviour::Dispose;
    enum class MoveDirection : int { None = 0, Right = 1, Left = 2 };

    // Set on the template "Player/Player".
    engine::Ref<engine::Transform> m_rootDummy;
    engine::Ref<engine::Transform> m_cameraDummy;
    engine::Ref<engine::Transform> m_castingStartPointDummy;
    engine::Ref<engine::Transform> m_castingEndPointDummy;
    engine::Ref<Character> m_character;
    engine::Ref<FishLine> m_fishLine;
    engine::Ref<FishHook> m_fishHook;
    engine::Ref<Boat> m_boat;

    void awake() override;
    void initialize(FishingManager* fishingMgr);

    FishingStateMachine::eCase getCurStateCase() const;
    FishingStateMachine::eCase getOldStateCase() const;
    FishingStateMachine::eCase curStateCase() const { return getCurStateCase(); }
    void setStateCase(FishingStateMachine::eCase state, const TLib::Args& args = {});
    FishingStateMachine& fishingStateMachine() { return m_fishingStateMachine; }

    void moveboat(MoveDirection direction);
    void stopBoat();
    void updateMove();
    void resetEndCastingPointDummy();
    void startTweener();
    void pauseTwenner();
    void resumeTwenner();
    // The rig's frame: state machine, boat, hook, line; once a frame
    // whether the fishing manager or the engine calls it first.
    void update() override;
    void fixedUpdate() override;
    static float incrementTowards(float cur, float target, float accel);

    engine::Transform* rootDummy() const { return m_rootDummy.get(); }
    engine::Transform* cameraDummy() const { return m_cameraDummy.get(); }
    engine::Transform* castingStartPointDummy() const { return m_castingStartPointDummy.get(); }
    engine::Transform* castingEndPointDummy() const { return m_castingEndPointDummy.get(); }
    Character* character() const { return m_character.get(); }
    FishLine* fishLine() const { return m_fishLine.get(); }
    FishHook* fishHook() const { return m_fishHook.get(); }
    Boat* boat() const { return m_boat.get(); }
    float acceleration() const { return m_acceleration; }
    float moveXVelocity() const { return m_moveXVelocity; }
    MoveDirection moveDirection() const { return m_moveDirection; }
    engine::Vector3 position() const;
    void setPosition(engine::Vector3 p);
    float boatMoveEndPosX() const { return m_boatMoveEndPosX; }
    void setBoatMoveEndPosX(float x) { m_boatMoveEndPosX = x; }
    float mapMoveEndPosX() const { return m_mapMoveEndPosX; }
    void setMapMoveEndPosX(float x) { m_mapMoveEndPosX = x; }
    bool isBobbing() const { return m_moveYTweener && m_moveYTweener->isActive(); }
    size_t bobbingTweenCount() const;

protected:
    void Dispose(bool disposing) override;

private:
    MoveDirection m_moveDirection = MoveDirection::None;
    float m_moveXVelocity = 1;
    float m_acceleration = 0;
    engine::tween::TweenPtr m_rotTweener;
    engine::tween::TweenPtr m_moveYTweener;
    float m_bobStartY = 0;
    FishingStateMachine m_fishingStateMachine;
    float m_boatMoveEndPosX = 0;
    float m_mapMoveEndPosX = 0;
    uint64_t m_lastFrame = 0;
};
