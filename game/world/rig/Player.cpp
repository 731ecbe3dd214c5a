/*
 * Sets up the rig's parts and advances them once a frame: the state machine first, then the boat's
 * movement, the hook and the line. Steering is split in two: moveboat records a direction and
 * builds up speed, and updateMove applies that speed and clears the direction, so steering has to
 * be repeated to keep the boat from slowing. The bobbing tweens work on the same root, but on its
 * height and tilt, while steering changes its x.
 */
#include "game/world/rig/Player.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eString.h"
#include "game/data/save/DBHelper.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIPopDontMoveTriggerTextEffect.h"
#include "game/world/fishing/FishingManager.h"

using engine::Vector3;

void Player::awake() {
    TLib::Console::assertion(static_cast<bool>(m_rootDummy), "m_rootDummy is null");
    TLib::Console::assertion(static_cast<bool>(m_cameraDummy), "m_cameraDummy is null");
    TLib::Console::assertion(static_cast<bool>(m_castingStartPointDummy), "m_castingStartPointDummy is null");
    TLib::Console::assertion(static_cast<bool>(m_castingEndPointDummy), "m_castingEndPointDummy is null");
    TLib::Console::assertion(static_cast<bool>(m_character), "m_character is null");
    TLib::Console::assertion(static_cast<bool>(m_fishLine), "m_fishLine is null");
    TLib::Console::assertion(static_cast<bool>(m_fishHook), "m_fishHook is null");
    TLib::Console::assertion(static_cast<bool>(m_boat), "m_boat is null");
}

// The character is initialized before its rod end is read for the line, and the state machine
// comes last, when the parts have been set up. Without the databases the character falls back to
// id 1 and the boat to id 0. Missing transforms reach the line as null.
void Player::initialize(FishingManager* fishingMgr) {
    auto* characters = DBHelper::getDB<UserCharacterDB>(eDB::Character);
    auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat);
    if (Character* c = m_character.get()) c->initialize(characters ? characters->equipId() : 1);
    if (FishHook* h = m_fishHook.get()) h->initialize(m_character.get());
    if (FishLine* l = m_fishLine.get()) {
        engine::Entity* rodEnd = m_character ? m_character->rodEndRigidbody() : nullptr;
        l->initialize(rodEnd ? rodEnd->transform() : nullptr, m_fishHook ? m_fishHook->transform() : nullptr);
    }
    if (Boat* b = m_boat.get()) b->initialize(boats ? boats->equipId() : 0);
    m_fishingStateMachine.initialize({std::any(fishingMgr)});
}

FishingStateMachine::eCase Player::getCurStateCase() const {
    return static_cast<FishingStateMachine::eCase>(m_fishingStateMachine.curType());
}
FishingStateMachine::eCase Player::getOldStateCase() const {
    return static_cast<FishingStateMachine::eCase>(m_fishingStateMachine.oldType());
}
void Player::setStateCase(FishingStateMachine::eCase state, const TLib::Args& args) {
    m_fishingStateMachine.setCase(static_cast<int>(state), args);
}

Vector3 Player::position() const { return m_rootDummy ? m_rootDummy->position() : Vector3{}; }
void Player::setPosition(Vector3 p) {
    if (m_rootDummy) m_rootDummy->setPosition(p);
}

void Player::moveboat(MoveDirection direction) {
    m_moveDirection = direction;
    float sign = m_moveXVelocity;
    // Only Right and Left change the sign; None keeps the last one. The built-up speed is not
    // reset on a turn, so a reversal carries it over in the new direction.
    if (direction == MoveDirection::Right || direction == MoveDirection::Left) {
        const bool back = direction == MoveDirection::Left;
        sign = back ? -1.f : 1.f;
        if (Boat* b = m_boat.get())
            if (b->isParticleFlip() != back) b->flipParticle(back);
    }
    m_moveXVelocity = sign;
    auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status);
    const float speed = status ? status->boatSpeed() : 0.f;
    // Gains 60% of the boat's speed per second, so a full run-up from rest takes about 1.7
    // seconds. At speed 3 and a 0.02 second frame each call adds 0.036. Without a status database
    // the speed is 0 and the clamp brings the acceleration to 0 as well.
    m_acceleration = std::clamp(m_acceleration + speed * engine::Time::deltaTime() * 0.6f, 0.f, speed);
}

void Player::stopBoat() {
    m_acceleration = 0;
    m_moveDirection = MoveDirection::None;
}

void Player::updateMove() {
    // Speeds up to 0.35 don't move the boat at all. In the example of speed 3 and 0.02 second
    // frames, the tenth call to moveboat reaches 0.36 and sets it going.
    if (m_acceleration <= 0.35f || !m_rootDummy) return;
    auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status);
    const float speed = status ? status->boatSpeed() : 0.f;
    const float dt = engine::Time::deltaTime();
    // No steering since the last move means coasting: half the boat's speed is lost per second,
    // while m_moveXVelocity still holds the last direction.
    if (m_moveDirection == MoveDirection::None)
        m_acceleration = std::clamp(m_acceleration - speed * dt * 0.5f, 0.f, speed);
    engine::Transform* root = m_rootDummy.get();
    // The normalized direction makes the step's length depend only on speed and frame time.
    root->translate(root->transformDirection(Vector3::right()).normalized() * (m_acceleration * m_moveXVelocity * dt));
    const Vector3 p = root->position();
    // Picks which end stops the boat and which message is shown. With a boat range of 50 and a map
    // end of 100, an x of 50.3 shows the boat message and is put back to 50.
    float limit;
    if (p.x > m_mapMoveEndPosX) {
        GameMsgManager::instance()->addMsg(
            std::make_shared<MsgUIPopDontMoveTriggerTextEffect>(StringHelper::get(eString::NoMoreMove)));
        limit = m_mapMoveEndPosX;
    } else {
        limit = m_boatMoveEndPosX;
        if (p.x > m_boatMoveEndPosX)
            GameMsgManager::instance()->addMsg(
                std::make_shared<MsgUIPopDontMoveTriggerTextEffect>(StringHelper::get(eString::NoMoreBoatMove)));
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const float x = std::clamp(p.x, 0.f, std::max(limit, 0.f));
    // Exact comparison works here because std::clamp returns the bound itself when it cuts the
    // value off.
    if (x == 0.f || x == m_boatMoveEndPosX || x == m_mapMoveEndPosX) m_acceleration = 0;
    root->setPosition({x, p.y, p.z});
    m_moveDirection = MoveDirection::None;
}

// Only x follows the root: a root at 12 puts the target at 17, and its y and z stay as they were.
void Player::resetEndCastingPointDummy() {
    if (!m_castingEndPointDummy || !m_rootDummy) return;
    const Vector3 e = m_castingEndPointDummy->position();
    m_castingEndPointDummy->setPosition({m_rootDummy->position().x + 5.f, e.y, e.z});
}

void Player::startTweener() {
    if (!m_rootDummy) return;
    // Ending the earlier pair first keeps two sets of endless tweens from writing to the same
    // root.
    if (m_moveYTweener) m_moveYTweener->kill();
    if (m_rotTweener) m_rotTweener->kill();
    engine::Transform* root = m_rootDummy.get();
    m_bobStartY = root->localPosition().y;
    // Only y bobs: the boat's x is steered meanwhile.
    engine::Ref<engine::Transform> r(root);
    // Both lambdas check the reference, so a root destroyed while the tween is alive is neither
    // read nor written.
    m_moveYTweener = engine::tween::to([r] { return r ? r->localPosition().y : 0.f; },
                                       [r](float y) {
                                           if (!r) return;
                                           const Vector3 p = r->localPosition();
                                           r->setLocalPosition({p.x, y, p.z});
                                       },
                                       0.1f, 2.f)
                         ->setTarget(root)
                         ->setEase(engine::tween::Ease::InOutQuad)
                         ->setLoops(-1, engine::tween::LoopType::Yoyo);
    // The tilt has to start at one extreme, because the yoyo runs from the present angle to 0.5
    // and back. This gives an even swing from -0.5 to 0.5 degrees, 2 seconds each way.
    root->setLocalEulerAngles({0, 0, -0.5f});
    m_rotTweener = engine::tween::rotateLocal(root, {0, 0, 0.5f}, 2.f)
                       ->setEase(engine::tween::Ease::InOutQuad)
                       ->setLoops(-1, engine::tween::LoopType::Yoyo);
}

// Kills the tweens instead of holding them, so resumeTwenner has to build new ones.
void Player::pauseTwenner() {
    if (m_moveYTweener) m_moveYTweener->kill();
    if (m_rotTweener) m_rotTweener->kill();
}

void Player::resumeTwenner() {
    if (!m_rootDummy) return;
    engine::Transform* root = m_rootDummy.get();
    const Vector3 lp = root->localPosition();
    // startTweener takes the current height as its new base, so the old base must be restored
    // first. Otherwise a pause at 0.06 on the way up from 0 would leave the boat bobbing only
    // between 0.06 and 0.1.
    root->setLocalPosition({lp.x, m_bobStartY, lp.z});
    startTweener();
}

size_t Player::bobbingTweenCount() const {
    size_t n = 0;
    if (m_moveYTweener && m_moveYTweener->isActive()) ++n;
    if (m_rotTweener && m_rotTweener->isActive()) ++n;
    return n;
}

void Player::update() {
    // A second call in the same frame would advance the states, the boat and the line twice.
    if (m_lastFrame == engine::Time::frameCount()) return;
    m_lastFrame = engine::Time::frameCount();
    m_fishingStateMachine.update();
    updateMove();
    if (FishHook* h = m_fishHook.get()) h->updateHook();
    if (FishLine* l = m_fishLine.get()) l->update();
}

void Player::fixedUpdate() {
    if (FishHook* h = m_fishHook.get()) h->fixedUpdate();
}

float Player::incrementTowards(float cur, float target, float accel) {
    if (cur == target) return cur;
    const float dir = target > cur ? 1.f : -1.f;
    cur += accel * engine::Time::deltaTime() * dir;
    return dir == (target - cur > 0 ? 1.f : -1.f) ? cur : target;
}

void Player::Dispose(bool disposing) {
    // The bobbing loops have no end of their own, so they are stopped here before the base class
    // disposes the rest.
    if (disposing) pauseTwenner();
    TLib::DisposableBehaviour::Dispose(disposing);
}
