/*
 * Drives one fish, in the sea or in an aquarium, through a state machine: it patrols random
 * points, follows a hook that is being reeled in, takes the bait or the hook, and swims off. awake
 * registers the states; initialize then supplies the hook, the table values and the patrol points.
 * The state updates move the fish and choose the next state. The bait points in the status record
 * and the hook's hanged fish are shared by all fish and decide who may bite. reset and respawn
 * take a fish out of play and bring it back.
 */
#include "game/world/fish/Fish.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eEquipmentType.h"
#include "game/data/keys/ePool.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eStringGrade.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/RodTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetFishingState.h"
#include "game/flow/msg/MsgUIPopTriggerTextEffect.h"
#include "game/world/effect/Effects.h"
#include "game/world/map/FieldMap.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/RespawnWorks.h"
#include "game/world/rig/FishHook.h"
#include "game/world/rig/Player.h"

using engine::Vector3;
using S = Fish::eState;

namespace {

UserStatusDB* status() { return DBHelper::getDB<UserStatusDB>(eDB::Status); }
// A missing status record counts as no bait, so the fish then leave the hook alone.
int curBaitHp() {
    const UserStatusDB* s = status();
    return s ? s->curBaitHp() : 0;
}

float planarDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Shortest turn from one angle to another, degrees.
float deltaAngle(float from, float to) {
    // fmod stays within -360..360, so one correction is enough: from 350 to 10 gives -340, then
    // 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

void popFishingText(const std::string& text) {
    GameMsgManager::send<MsgUIPopTriggerTextEffect>(UITriggerTextEffect::Type::Fishing, text, TLib::Args{});
}

void playSound(eResource id) {
    if (GameSoundManager* sound = GameSoundManager::instance()) sound->play(id, TLib::SoundType::SE);
}

}  // namespace

// --- set-up ----------------------------------------------------------------

void Fish::awake() {
    if (m_tableId == 0) TLib::Console::error("Fish: no table id on {0}", entity()->name());
    if (!m_root || !m_skeleton) TLib::Console::error("Fish: no root or skeleton on {0}", entity()->name());
    m_cachedTransform = transform();
    // reset puts the fish back under this parent if it has been moved to another one meanwhile.
    if (engine::Entity* parent = entity()->parent()) m_defaultParent = parent;
    // The wake position is the centre of a sea fish's life area. It has to be read before
    // initialize, which moves the fish to a patrol point.
    m_lifeAreaPoint = transform()->position();
    if (m_skeleton) m_skeleton->setAnimation(eAnimation::Animation, true);
    registerStates();
}

void Fish::onDestroy() { unsubscribeHeart(); }

void Fish::registerStates() {
    m_stateFunc.initialize();
    using C = TLib::StateFunctionCase;
    // These helpers wrap a member function as a callback, and a null one as an empty action. The
    // callbacks hold this, so they may run only while the fish exists.
    auto on = [this](void (Fish::*fn)()) { return fn ? C::Action([this, fn] { (this->*fn)(); }) : C::Action(); };
    auto onBegin = [this](void (Fish::*fn)()) {
        return fn ? C::ArgAction([this, fn](const TLib::Args&) { (this->*fn)(); }) : C::ArgAction();
    };
    // None has no callbacks: the fish stays where it is until something sets another state.
    m_stateFunc.addCase(static_cast<int>(S::None), C());
    m_stateFunc.addCase(static_cast<int>(S::Patrol), C({}, {}, on(&Fish::updatePatrol)));
    m_stateFunc.addCase(static_cast<int>(S::Follow), C(onBegin(&Fish::beginFollow), {}, on(&Fish::updateFollow)));
    // Bite has no update, so a hanged fish no longer steers itself.
    m_stateFunc.addCase(static_cast<int>(S::Bite), C(onBegin(&Fish::beginBite)));
    // A fish that took a bite and one that took the last of the bait leave the same way.
    m_stateFunc.addCase(static_cast<int>(S::AttackAndReturn),
                        C(onBegin(&Fish::beginEatOrAttack), {}, on(&Fish::updateEatOrAttack)));
    m_stateFunc.addCase(static_cast<int>(S::EatAndReturn),
                        C(onBegin(&Fish::beginEatOrAttack), {}, on(&Fish::updateEatOrAttack)));
    m_stateFunc.addCase(static_cast<int>(S::Return), C(onBegin(&Fish::beginReturn), {}, on(&Fish::updateReturn)));
}

void Fish::initialize(const FishCreateData* data) {
    if (!data) {
        TLib::Console::error("Fish: no create data");
        return;
    }
    m_target = data->target;
    m_eCreateType = data->createType;
    m_slotUID = data->slotUID;
    m_fieldMap = data->fieldMap;
    // Without a table row the grade, type and power keep the values they had.
    if (const FishRow* row = GameTableManager::instance()->findRow<FishRow>(eTable::Fish, m_tableId)) {
        m_fishGradeType = row->fishGradeType;
        m_eFishType = row->fishType;
        m_power = row->power;
    }
    // Needs the field map and the fish type set above. It leaves the fish on point 0, so the call
    // after it makes point 1 the first goal.
    initializePoses();
    updateCurPatrolPosIndex();
    setStateCase(S::None);
    if (m_eCreateType == eCreateType::FishFarm) {
        initializeBoxCollider();
        setCollectHeartAni();
    }
    updateShadow();
    setAlpha(1);
}

void Fish::setStateCase(eState state, const TLib::Args& args) { m_stateFunc.setCase(static_cast<int>(state), args); }

void Fish::initializePoses() {
    engine::Rect area;
    // A tank fish uses the whole field; other fish use a box around the wake position. With life
    // distances 3 and 1 at (10, -4), the box runs from x 7 to 13 and from y -5 to -3.
    if (!isSeaFish() && m_fieldMap) area = m_fieldMap->fieldArea();
    else
        area = engine::Rect(m_lifeAreaPoint.x - m_lifeAreaDisX, m_lifeAreaPoint.y - m_lifeAreaDisY, 2 * m_lifeAreaDisX,
                            2 * m_lifeAreaDisY);
    const float w = area.width * 0.5f, h = area.height * 0.5f;
    // Neighbouring points should lie at least 0.9 of the longer half side apart, so an area of 10
    // by 4 asks for 4.5. This keeps the fish from turning on the spot.
    const float r = 0.9f * std::max(w, h);
    // The aquarium fish patrols around its tank's area, not where its pooled object happened to wake.
    const Vector3 centre = isSeaFish() ? m_lifeAreaPoint : Vector3{area.x + w, area.y + h, 0};
    // Serves only the distance rule of the first roll; types other than Fish measure it from the
    // origin.
    Vector3 start{0, 0, 0};
    if (m_eFishType == eFishType::Fish) {
        if (m_skeleton) m_skeleton->transform()->setLocalPosition({0, 0, 0});
        start = transform()->position();
    }
    auto roll = [&] {
        return Vector3{engine::Random::range(centre.x - w, centre.x + w),
                       engine::Random::range(centre.y - h, centre.y + h), 0};
    };
    // A bounded number of rolls: an area wholly above the water or too small for the distance
    // rule would otherwise never end; the last candidate (kept under water) is taken then.
    auto underWater = [&](Vector3 p) {
        if (isSeaFish()) p.y = std::min(p.y, 0.f);
        return p;
    };
    Vector3 prev = start;
    for (int i = 0; i < kPatrolPointCount; ++i) {
        Vector3 candidate = roll();
        for (int tries = 1; tries < kMaxPatrolRolls; ++tries) {
            const bool farEnough = planarDistance(candidate, prev) >= r;
            const bool wet = !isSeaFish() || candidate.y <= 0;
            // The patrol wraps from the last point to the first, so the last one must keep its
            // distance from that too.
            const bool apartFromFirst = i < kPatrolPointCount - 1 || planarDistance(candidate, m_patrolPoses[0]) > r;
            if (farEnough && wet && apartFromFirst) break;
            candidate = roll();
        }
        m_patrolPoses[i] = underWater(candidate);
        prev = m_patrolPoses[i];
    }
    m_curPatrolPosIndex = 0;
    transform()->setPosition(m_patrolPoses[0]);
}

// Goes on to the next point, and from the last one back to 0. m_patrolPos always holds the current
// goal, which reset also uses as the place to put the fish.
void Fish::updateCurPatrolPosIndex() {
    m_curPatrolPosIndex = (m_curPatrolPosIndex + 1) % kPatrolPointCount;
    m_patrolPos = m_patrolPoses[m_curPatrolPosIndex];
}

// --- looks -------------------------------------------------------------------

Vector3 Fish::getHeadPosition() const {
    // Without a skeleton, or a bone of that name, the fish's own position stands in for the head.
    Vector3 p = transform()->position();
    if (m_skeleton)
        if (auto head = m_skeleton->boneWorldPosition("head")) p = *head;
    p.z = 0;
    return p;
}

engine::Rect Fish::getBounds() const {
    if (!m_skeleton) return {transform()->position().x, transform()->position().y, 0, 0};
    const engine::Rect local = m_skeleton->bounds();
    const engine::Transform* t = m_skeleton->transform();
    const Vector3 a = t->transformPoint({local.xMin(), local.yMin(), 0});
    const Vector3 b = t->transformPoint({local.xMax(), local.yMax(), 0});
    // A mirrored transform swaps the corners; the minimum and the absolute difference keep the
    // size from going negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void Fish::setAlpha(float alpha) {
    if (m_skeleton) m_skeleton->setAlpha(alpha);
}

float Fish::alpha() const { return m_skeleton ? m_skeleton->alpha() : 1.f; }

void Fish::popEffectAtHead(const char* pool) {
    if (!GamePoolManager::isInstantiated()) return;
    if (auto* effect = GamePoolManager::instance()->pop<CommonEffect>(pool)) {
        // The parent is set first and the world position after it, so the effect starts at the
        // head and then moves along with the fish.
        effect->entity()->setParent(entity(), true);
        effect->transform()->setPosition(getHeadPosition());
    }
}

// --- movement ----------------------------------------------------------------

void Fish::updateMove(Vector3 target, float speed, float rotSpeed) {
    engine::Transform* t = transform();
    // Other patrol types are not steered here; for them only the surface limit below applies.
    if (m_patrolType == ePatrolType::Random) {
        const float dt = engine::Time::deltaTime();
        const Vector3 head = getHeadPosition();
        const float aim = std::atan2(target.y - head.y, target.x - head.x) * engine::math::Rad2Deg;
        const float z = t->rotationZ();
        // Turns by a share of the remaining angle, not by a fixed step: with rotSpeed 2 and a
        // frame of 0.1 s, a gap of 90 degrees closes by 18. The clamp keeps a long frame from
        // turning past the aim.
        const float turned = z + deltaAngle(z, aim) * std::clamp(dt * rotSpeed, 0.f, 1.f);
        t->setEulerAngles({0, 0, turned});
        const float rad = turned * engine::math::Deg2Rad;
        // The step follows the turned heading, not the line to the target, so the fish swims in
        // curves.
        t->translate(Vector3{std::cos(rad), std::sin(rad), 0} * (speed * dt));
        // Swimming left, the look is turned over so the fish stays upright.
        const float rightX = std::cos(rad);
        if (m_root) {
            Vector3 s = m_root->localScale();
            // Between -0.2 and 0.2 the look stays as it was, so a fish swimming almost straight up
            // or down does not flicker between the two sides.
            if (rightX < -0.2f) s.y = -std::fabs(s.y);
            else if (rightX > 0.2f) s.y = std::fabs(s.y);
            m_root->setLocalScale(s);
        }
    }
    // After each move a sea fish is held at or below the surface, which is y 0.
    if (isSeaFish()) {
        Vector3 p = t->position();
        if (p.y > 0) t->setPosition({p.x, 0, p.z});
    }
}

// Chooses a point one life distance beyond the patrol goal, seen from the fish: at x 2 with the
// goal at 5 and a distance of 3, it is 8. If the fish is exactly level with the goal, the side is
// random and the distance doubled. The height stays that of the goal.
void Fish::chooseReturnPoint() {
    m_lastPatrolPos = m_patrolPos;
    const float x = transform()->position().x;
    if (m_patrolPos.x < x) m_lastPatrolPos.x = m_patrolPos.x - m_lifeAreaDisX;
    else if (m_patrolPos.x > x) m_lastPatrolPos.x = m_patrolPos.x + m_lifeAreaDisX;
    else m_lastPatrolPos.x = m_patrolPos.x + (engine::Random::range(0, 2) == 0 ? 2 : -2) * m_lifeAreaDisX;
}

// --- noticing the hook -------------------------------------------------------

FishHook* Fish::target() const { return m_target.get(); }

bool Fish::isHookInPlay() const {
    const FishHook* hook = m_target.get();
    if (!hook) return false;
    // A hook at rest, flying or being wound in after a failure is no bait:
    // fish take notice only while a cast is reeled in.
    const Player* player = hook->getComponentInParent<Player>();
    // The player's state decides when the hook belongs to one; only a hook without a player is
    // judged by its own state.
    return player ? player->curStateCase() == FishingStateMachine::eCase::Reeling
                  : hook->curState() == FishHook::eState::Reeling;
}

bool Fish::canFollow() const {
    // Must come first, as it also rejects a missing hook, which the next line would dereference.
    if (!isHookInPlay()) return false;
    const Vector3 h = m_target->position();
    const Vector3 p = transform()->position();
    // The range is a square, not a circle: a search distance of 5 takes in a hook at an offset of
    // (4, 4). The hook must also be below the surface.
    return std::fabs(h.x - p.x) <= m_searchDistance && std::fabs(h.y - p.y) <= m_searchDistance && h.y < 0;
}

// Fish are kept off by a hidden hook or by a guard value that reaches their grade: a value of 3
// holds back grades up to 3. Without an equipment record or a guard value there is no protection.
bool Fish::isGuarded() const {
    const FishHook* hook = m_target.get();
    if (hook && hook->isHide()) return true;
    const auto* equipment = DBHelper::getDB<UserEquipmentDB>(eDB::Equipment);
    if (!equipment) return false;
    const auto guard = equipment->tryGetEquipAbilityValue(eEquipmentType::GuardBait);
    return guard && *guard >= static_cast<float>(m_fishGradeType);
}

// --- states ------------------------------------------------------------------

void Fish::updatePatrol() {
    const bool aquarium = !isSeaFish();
    const float speed = aquarium ? m_aquariumPatrolSpeed : m_patrolSpeed;
    const float rot = aquarium ? m_aquariumPatrolRotSpeed : m_patrolRotSpeed;
    if (m_patrolType == ePatrolType::Random) {
        updateMove(m_patrolPos, speed, rot);
        // The head has to arrive, not the centre of the body, just as for a bite.
        if (planarDistance(getHeadPosition(), m_patrolPos) <= m_biteDistance) updateCurPatrolPosIndex();
    } else if (m_patrolType == ePatrolType::Path) {
        updateMove(m_patrolPos, speed, rot);
    }
    // Aquarium fish only ever patrol, and without bait a sea fish does the same.
    if (aquarium || curBaitHp() <= 0) return;
    if (!canFollow()) {
        // Cleared once the hook is out of range, so a guarded hook pops the question mark once per
        // approach and not in every frame.
        m_isShowQuestionEffect = false;
        return;
    }
    if (isGuarded()) {
        if (!m_isShowQuestionEffect) {
            m_isShowQuestionEffect = true;
            popEffectAtHead(ePool::QuestionEffect);
        }
        return;
    }
    setStateCase(S::Follow);
}

void Fish::beginFollow() { popEffectAtHead(ePool::ExclamationEffect); }

void Fish::updateFollow() {
    FishHook* hook = m_target.get();
    if (!hook) {
        setStateCase(S::Return);
        return;
    }
    const Vector3 hookPos = hook->position();
    // The move comes before the tests, so they judge the fish where it now is.
    updateMove(hookPos, m_followSpeed, m_followRotSpeed);
    // Only a cast being reeled in is taken: a hook at rest or flying never loses bait.
    if (hookPos.y > 0 || curBaitHp() <= 0 || !isHookInPlay() ||
        (hookPos - transform()->position()).magnitude() > m_searchDistance) {
        setStateCase(S::Return);
        return;
    }
    // A hook that already holds a fish is still followed but not bitten.
    if (planarDistance(hookPos, getHeadPosition()) > m_biteDistance || hook->hangedFish()) return;
    UserStatusDB* s = status();
    auto* play = DBHelper::getDB<UserPlayDB>(eDB::Play);
    const int hp = curBaitHp();
    // With more than one bait point left the fish only takes a bite and leaves. No bait was ruled
    // out above, so past this branch the last point is at stake, and size and then power decide
    // between a failure and a catch.
    if (hp > 1) {
        if (play) play->setFishingFailed(true);
        setStateCase(S::AttackAndReturn);
        return;
    }
    const int grade = static_cast<int>(m_fishGradeType);
    // The bait size must reach the grade: size 2 loses the bait to a fish of grade 3, while size 3
    // goes on to the power test.
    if (s && static_cast<int>(s->curBaitSize()) < grade) {
        if (play) play->setFishingFailed(true);
        setStateCase(S::EatAndReturn);
        GameMsgManager::send<MsgSetFishingState>(FishingStateMachine::eCase::Fail, TLib::Args{});
        popFishingText(StringHelper::get(eString::NeedBiggerBait, TLib::Args{eStringGrade::get(grade - 1)}));
        playSound(eResource::SeFail);
        return;
    }
    // Equal power is enough for a catch. A failure by power is also flagged and counted on its
    // own, apart from the general failure flag.
    if (s && s->power() < m_power) {
        if (play) {
            play->setFishingFailed(true);
            play->setFishingFailedByPower(true);
            play->setFishingFailedCountByPower(play->fishingFailedCountByPower() + 1);
        }
        setStateCase(S::EatAndReturn);
        GameMsgManager::send<MsgSetFishingState>(FishingStateMachine::eCase::Fail, TLib::Args{});
        // Stays 0 when the rod table is missing; the message is shown even then.
        int level = 0;
        if (auto* rods = GameTableManager::instance()->getTable<RodTable>(eTable::Rod))
            level = rods->getNeedLevelByPower(m_power);
        popFishingText(StringHelper::get(eString::NeedMoreRodLevel, TLib::Args{level}));
        playSound(eResource::SeFail);
        return;
    }
    // Marks the hook as taken at once, so another fish updated after this one does not bite it
    // too. The begin step of Bite then does the hanging.
    hook->m_hangedFish = this;
    setStateCase(S::Bite);
    popFishingText(StringHelper::get(eString::Success));
    playSound(eResource::SeSuccess);
}

void Fish::beginBite() {
    if (FishHook* hook = m_target.get()) hook->hang(this);
    // A catch costs bait just as a lost bite does.
    if (UserStatusDB* s = status()) s->setDamage();
}

void Fish::beginEatOrAttack() {
    if (UserStatusDB* s = status()) s->setDamage();
    // The way out is chosen from where the fish is at this moment, so it runs once on entry and
    // not in the update.
    chooseReturnPoint();
}

void Fish::updateEatOrAttack() {
    updateMove(m_lastPatrolPos, m_followSpeed, m_followRotSpeed);
    const FishHook* hook = m_target.get();
    // The hook is not considered again on the way out, so a fish that has just bitten cannot bite
    // again at once. It patrols when it arrives, or earlier when the hook is gone or above the
    // surface.
    if (planarDistance(getHeadPosition(), m_lastPatrolPos) <= m_biteDistance || !hook || hook->position().y > 0)
        setStateCase(S::Patrol);
}

void Fish::beginReturn() { chooseReturnPoint(); }

void Fish::updateReturn() {
    updateMove(m_lastPatrolPos, m_patrolSpeed, m_patrolRotSpeed);
    const FishHook* hook = m_target.get();
    if (planarDistance(getHeadPosition(), m_lastPatrolPos) <= m_biteDistance || !hook || hook->position().y > 0) {
        setStateCase(S::Patrol);
        return;
    }
    // Unlike a fish that has bitten, this one may turn back. The straight distance repeats the
    // limit at which updateFollow gives up: with a search distance of 5, a hook at (4, 4) passes
    // canFollow but is 5.7 away, and without this test the fish would switch between the two
    // states.
    if ((hook->position() - transform()->position()).magnitude() <= m_searchDistance && curBaitHp() > 0 &&
        canFollow() && !isGuarded())
        setStateCase(S::Follow);
}

// --- release, respawn, summons -----------------------------------------------

void Fish::reserveRespawn() {
    reset();
    // Summoned fish are not scheduled; setActiveSummon brings them back.
    if (isSummonFish()) return;
    // Back under its map, the fish knows the sea its respawn belongs to.
    const FishingFieldMap* map = getComponentInParent<FishingFieldMap>();
    RespawnWorks::reserve(eScheduler::RespawnFish, map ? map->mapId() : 0, m_uid, m_respawnTime);
}

void Fish::reset() {
    stopRoutine(m_coFade);
    if (isSummonFish()) {
        // The fade-out ends at alpha 0, so the look is restored for the next summons.
        setAlpha(1);
        m_isSummoned = false;
    }
    if (m_defaultParent && entity()->parent() != m_defaultParent.get())
        entity()->setParent(m_defaultParent.get(), true);
    // The fish waits on its current goal with the next point already chosen, so it reappears on
    // its route and swims on.
    transform()->setPosition(m_patrolPos);
    updateCurPatrolPosIndex();
    setStateCase(S::None);
    entity()->setActive(false);
}

// Position and goal were already set by reset, so only activity and state are left to restore.
void Fish::respawn() {
    entity()->setActive(true);
    setStateCase(S::Patrol);
}

void Fish::setActiveSummon(bool active, bool immediate) {
    if (!isSummonFish()) return;
    // Stops a fade still running, or two routines would write the alpha in turn.
    stopRoutine(m_coFade);
    if (active) {
        m_isSummoned = true;
        entity()->setActive(true);
        if (immediate) setAlpha(1);
        else m_coFade = startRoutine(coFade(0, 1, false));
        return;
    }
    // A fish that is not active in the scene is not seen, so it is reset without a fade.
    if (immediate || !entity()->activeInHierarchy()) {
        reset();
        return;
    }
    // m_isSummoned stays true during the fade-out; the reset at its end clears it.
    m_coFade = startRoutine(coFade(1, 0, true));
}

engine::Routine Fish::coFade(float from, float to, bool resetAtEnd) {
    // One second of frame time.
    for (float t = 0; t < 1.f; t += engine::Time::deltaTime()) {
        setAlpha(from + (to - from) * t);
        co_await engine::nextFrame();
    }
    // The loop stops short of the end value: fading from 1 to 0 it writes 0.75 at a quarter of a
    // second, but the exact 0 only here.
    setAlpha(to);
    if (resetAtEnd) reset();
}

// --- aquarium ----------------------------------------------------------------

void Fish::initializeBoxCollider() {
    // One collider per use: a second initialize without a Dispose between keeps the old one.
    if (isSeaFish() || m_boxCollider) return;
    auto* box = entity()->addComponent<engine::physics::BoxCollider>();
    box->setTrigger(true);
    const engine::Rect b = getBounds();
    const Vector3 centre = transform()->inverseTransformPoint({b.x + b.width * 0.5f, b.y + b.height * 0.5f, 0});
    const Vector3 scale = transform()->lossyScale();
    box->setCenter({centre.x, centre.y});
    // The bounds are in world units and the collider size is local, so a width of 2 at scale 0.5
    // becomes 4. The lower limit avoids a division by zero for a fish scaled to nothing.
    box->setSize({b.width / std::max(std::fabs(scale.x), 1e-4f), b.height / std::max(std::fabs(scale.y), 1e-4f)});
    m_boxCollider = box;
}

void Fish::updateShadow() {
    engine::SpriteRenderer* shadow = m_shadow.get();
    if (!shadow) return;
    if (isSeaFish()) {
        shadow->entity()->setActive(false);
        return;
    }
    shadow->entity()->setActive(true);
    const Vector3 p = shadow->transform()->position();
    shadow->transform()->setPosition({p.x, -6.8f, p.z});
    // The shadow fades as the fish rises: with its lower edge at -6.5 or below the alpha is about
    // 0.25, at -5.75 half of that, and from -5 upwards 0.
    const float y = std::clamp(transform()->position().y - getBounds().height * 0.5f, -6.5f, -5.f);
    engine::Color c = shadow->color();
    c.a = 0.2509804f * (std::fabs(y) - 5.f) / 1.5f;
    shadow->setColor(c);
}

void Fish::unsubscribeHeart() {
    // An id of 0 means no subscription, so a repeated call does nothing.
    if (!m_heartSubscription) return;
    if (GameSchedulerManager::isInstantiated())
        if (ScheduleWork* work =
                GameSchedulerManager::instance()->GetScheduleWork(eScheduler::HeartCollectTime, m_slotUID))
            work->OnReachWork.unsubscribe(m_heartSubscription);
    m_heartSubscription = 0;
}

void Fish::setCollectHeartAni() {
    // Without this, a fish initialized again would pop two hearts for one event.
    unsubscribeHeart();
    if (!GameSchedulerManager::isInstantiated()) return;
    ScheduleWork* work = GameSchedulerManager::instance()->GetScheduleWork(eScheduler::HeartCollectTime, m_slotUID);
    if (!work) return;
    // The scheduled work can outlive the fish, so the callback tests a Ref before it calls.
    m_heartSubscription = work->OnReachWork.subscribe([self = engine::Ref<Fish>(this)](int count) {
        if (self) self->onCollectHeartAni(count);
    });
}

void Fish::onCollectHeartAni(int) {
    // The heart's tweens ignore the time scale and would play during a pause, so it is held back
    // here.
    if (engine::Time::timeScale() <= 0 || !GamePoolManager::isInstantiated()) return;
    auto* effect = GamePoolManager::instance()->pop<HeartCollectEffect>(ePool::HeartCollectEffect);
    if (!effect) return;
    Vector3 at = transform()->position();
    if (const engine::physics::BoxCollider* box = m_boxCollider.get()) {
        const engine::Rect b = box->bounds();
        // The heart starts at the middle of the upper edge: bounds at (2, -3) sized 4 by 1 give
        // (4, -2).
        at = {b.x + b.width * 0.5f, b.y + b.height, 0};
    }
    effect->transform()->setPosition(at);
    effect->entity()->setParent(entity(), true);
    effect->play();
}

// --- disposal ----------------------------------------------------------------

void Fish::Dispose(bool disposing) {
    if (!disposing) return;
    m_curPatrolPosIndex = 0;
    m_isSummoned = false;
    m_isShowQuestionEffect = false;
    if (isSeaFish()) {
        // A sea fish is destroyed instead of going back to a pool, and onDestroy drops its
        // subscription.
        engine::destroy(entity());
        return;
    }
    if (m_boxCollider) {
        setStateCase(S::None);
        engine::destroy(m_boxCollider.get());
        // Cleared by hand because initializeBoxCollider skips a fish that has a collider; the next
        // use then measures a new one.
        m_boxCollider.reset();
    }
    // Done before the pool takes the fish back, or a pooled fish would go on popping hearts for
    // its old slot.
    unsubscribeHeart();
    GameBasePool::Dispose(true);
}
