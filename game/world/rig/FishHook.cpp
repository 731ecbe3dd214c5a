/*
 * Moves the fishing hook through its idle, cast and reel states and shows the bait, sinker and
 * hooked fish on it. A state machine runs the begin, update and end handlers, and updateHook
 * advances it once before turning the hook and the hanging dummies to match the new positions. A
 * cast needs setFlyPoints first, since the Casting state starts a routine that walks the stored
 * points and reports through three callbacks. In Reeling, hooking and reeling only store speeds,
 * which the next update turns into movement. The rod tip is the body connected to the joint, so
 * most geometry depends on that connection.
 */
#include "game/world/rig/FishHook.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "framework/core/math/HelperTrajectory.h"
#include "framework/core/motion/TransformForward.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/ePool.h"
#include "game/data/keys/eResource.h"
#include "game/data/save/DBHelper.h"
#include "game/data/settings/GameSettings.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/world/effect/CommonEffect.h"
#include "game/world/rig/Character.h"

using engine::Vector3;

namespace {
const GameSettings::Fishing& fishingSettings() {
    // Stands in while there is no settings instance; it is static because the function returns a
    // reference.
    static const GameSettings::Fishing defaults;
    GameSettings* s = GameSettings::instance();
    return s ? s->fishing() : defaults;
}
// Below this a direction or a radius is no direction at all.
constexpr float kTiny = 1e-4f;
Vector3 planar(Vector3 v) { return {v.x, v.y, 0}; }
// Each hook tints its own bait.
std::shared_ptr<engine::Material> copyMaterial(const engine::Material& m) {
    // Only the shader and _Color are carried over; a bait material that relies on another property
    // needs it copied here too.
    auto copy = engine::Material::create(m.shaderName());
    copy->setColor("_Color", m.getColor("_Color"));
    return copy;
}
}  // namespace

FishHook::FishHook() { registerStates(); }

// Copies what is set on the template and leaves run-time state such as the flight, speeds,
// subscriptions and sinker at its defaults. A new field set on the template must be added here,
// and in remapRefs if it is a reference.
FishHook::FishHook(const FishHook& o)
    : engine::Component(o),
      m_objBaitGuard(o.m_objBaitGuard),
      m_waterTrailParticle(o.m_waterTrailParticle),
      m_rigidbody(o.m_rigidbody),
      m_configurableJoint(o.m_configurableJoint),
      m_hangedDummy(o.m_hangedDummy),
      m_hangedRotDummy(o.m_hangedRotDummy),
      m_matBait(o.m_matBait ? copyMaterial(*o.m_matBait) : nullptr),
      m_meshBait(o.m_meshBait),
      m_hook(o.m_hook),
      m_hookTrail(o.m_hookTrail),
      m_sinkerDummy(o.m_sinkerDummy),
      m_sinkSpeed(o.m_sinkSpeed) {
    // The state handlers capture this, so they are registered anew; copied ones would drive the
    // template's hook.
    registerStates();
}

std::unique_ptr<engine::Component> FishHook::clone() const {
    // A derived class that does not override clone gets null here, not a copy cut down to a plain
    // FishHook.
    if (typeid(*this) != typeid(FishHook)) return nullptr;
    return std::make_unique<FishHook>(*this);
}

// The copy constructor leaves these references on the template's objects, and the map points them
// at the copy's own. The bait material is absent because the constructor already duplicated it.
void FishHook::remapRefs(const engine::CloneMap& map) {
    map.remap(m_objBaitGuard);
    map.remap(m_waterTrailParticle);
    map.remap(m_rigidbody);
    map.remap(m_configurableJoint);
    map.remap(m_hangedDummy);
    map.remap(m_hangedRotDummy);
    map.remap(m_meshBait);
    map.remap(m_hook);
    map.remap(m_hookTrail);
    map.remap(m_sinkerDummy);
}

void FishHook::registerStates() {
    m_stateFunc.initialize();
    using Case = TLib::StateFunctionCase;
    m_stateFunc.addCase(static_cast<int>(eState::Idle), Case([this](const TLib::Args&) { beginIdle(); }));
    m_stateFunc.addCase(static_cast<int>(eState::CastingReady), Case({}, {}, [this] { updateCastingReady(); }));
    m_stateFunc.addCase(static_cast<int>(eState::Casting), Case([this](const TLib::Args& a) { beginCasting(a); }));
    m_stateFunc.addCase(static_cast<int>(eState::Reeling),
                        Case([this](const TLib::Args&) { beginReeling(); }, {}, [this] { updateReeling(); }, {},
                             [this] { endReeling(); }));
}

void FishHook::awake() {
    TLib::Console::assertion(static_cast<bool>(m_objBaitGuard), "m_objBaitGuard is null");
    TLib::Console::assertion(static_cast<bool>(m_waterTrailParticle), "m_waterTrailParticle is null");
    TLib::Console::assertion(static_cast<bool>(m_rigidbody), "m_rigidbody is null");
    TLib::Console::assertion(static_cast<bool>(m_configurableJoint), "m_configurableJoint is null");
    TLib::Console::assertion(static_cast<bool>(m_hangedDummy), "m_hangedDummy is null");
    TLib::Console::assertion(static_cast<bool>(m_hangedRotDummy), "m_hangedRotDummy is null");
    TLib::Console::assertion(static_cast<bool>(m_matBait), "m_matBait is null");
    TLib::Console::assertion(static_cast<bool>(m_meshBait), "m_meshBait is null");
    TLib::Console::assertion(static_cast<bool>(m_hook), "m_hook is null");
    TLib::Console::assertion(static_cast<bool>(m_hookTrail), "m_hookTrail is null");
    TLib::Console::assertion(static_cast<bool>(m_sinkerDummy), "m_sinkerDummy is null");
    m_cachedTransform = transform();
    if (engine::physics::Rigidbody* body = m_rigidbody.get()) {
        m_enterSub = body->onCollisionEnter().subscribe([this](engine::physics::BoxCollider* b) { onGroundEnter(b); });
        m_exitSub = body->onCollisionExit().subscribe([this](engine::physics::BoxCollider* b) { onGroundExit(b); });
    }
}

void FishHook::initialize(Character* character) {
    // Idle comes first so that gravity, drag and line length are set before the hook is tied to
    // the rod tip at the end.
    m_stateFunc.setCase(static_cast<int>(eState::Idle));
    m_distance = fishingSettings().fishingLine.defaultFishLineDistance;
    if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) setColorBySizeType(status->curBaitSize());
    setJointConnectBody(character ? character->rodEndRigidbody() : nullptr);
}

void FishHook::setStateCase(eState state, const TLib::Args& args) {
    m_stateFunc.setCase(static_cast<int>(state), args);
}

void FishHook::updateHook() {
    // The state update may move the hook, so it runs before the directions are worked out. The
    // rotation dummy is then pulled within its link before the hanged dummy is aimed from its
    // position; another order would aim from the previous frame's place.
    m_stateFunc.update();
    updateHookDirection();
    updateHangedRotDummyDistance();
    updateHangedDummyDirection();
}

// --- states ----------------------------------------------------------------

void FishHook::beginIdle() {
    setWaterTrailEmmision(0);
    if (auto* body = m_rigidbody.get()) {
        body->setUseGravity(true);
        body->setDrag(0.5f);
    }
    if (auto* joint = m_configurableJoint.get())
        joint->setMaxDistance(fishingSettings().fishingLine.defaultFishLineDistance);
    m_canSink = false;
}

void FishHook::updateCastingReady() {
    // Draws the hook back along negative x at 7 units a second; a frame of 0.02 s moves it 0.14.
    if (auto* body = m_rigidbody.get())
        body->movePosition(body->position() + Vector3{-7.f * engine::Time::deltaTime(), 0, 0});
}

void FishHook::beginCasting(const TLib::Args& args) {
    TLib::Console::assertion(args.size() == 3, "FishHook Casting takes 3 arguments, {0} given", args.size());
    auto callbackAt = [&](size_t i) -> Callback {
        if (i >= args.size()) return {};
        // The argument must hold exactly a Callback. A bare lambda stored in the arguments has
        // another type, so it comes out as an empty callback and is skipped without an error.
        if (const auto* cb = std::any_cast<Callback>(&args[i])) return *cb;
        return {};
    };
    onStartFly = callbackAt(0);
    onUpdateFly = callbackAt(1);
    onEndFly = callbackAt(2);
    // The flight writes positions itself, so gravity, drag and leftover velocity are removed to
    // keep physics from pulling the hook off the path.
    if (auto* body = m_rigidbody.get()) {
        body->setUseGravity(false);
        body->setDrag(0);
        body->setVelocity({});
    }
    // The line limit is lifted for the flight, or the link would hold the hook near the rod tip.
    // beginIdle sets the default length again.
    if (auto* joint = m_configurableJoint.get()) joint->setMaxDistance(std::numeric_limits<float>::max());
    // An earlier flight is stopped first, otherwise two routines would move the hook at once.
    if (m_coFly) stopRoutine(m_coFly);
    m_coFly = startRoutine(coFly());
}

engine::Routine FishHook::coFly() {
    if (onStartFly) onStartFly();
    size_t index = 0;
    double elapsed = 0;
    for (;;) {
        // Fewer than three points end the routine with neither a splash nor onEndFly, so
        // setFlyPoints must have succeeded before the cast.
        if (m_flyPoints.size() < 3) co_return;
        // Each path segment gets an equal share of the flight time: 2 s over 20 segments gives a
        // step of 0.1 s.
        const float step = m_totalFlyTime / static_cast<float>(fishingSettings().trajectory.segment);
        elapsed += engine::Time::deltaTime();
        float t = step > 0 ? static_cast<float>(elapsed / step) : 1.f;
        bool ended = false;
        // A slow frame can cross several segments. With a step of 0.1 and 0.25 s elapsed, the
        // index rises by 2, 0.05 s is left over and t becomes 0.5, halfway along the third
        // segment. A step of 0 keeps t at 1, so the loop runs straight to the landing.
        while (t >= 1.f) {
            ++index;
            // A segment needs a point after its index, so reaching the last point means the path
            // is used up.
            if (index >= m_flyPoints.size() - 1) {
                ended = true;
                break;
            }
            elapsed -= step;
            t = step > 0 ? static_cast<float>(elapsed / step) : 1.f;
        }
        if (ended) {
            setPosition(m_flyPoints.back());
            // The line length at landing becomes the reported distance, measured in x and y only.
            m_distance = planar(rodTipPosition() - rigidBodyPosition()).magnitude();
            CommonEffect* splash = GamePoolManager::instance()->pop<CommonEffect>(ePool::WaterSplashEffect);
            TLib::Console::assertion(splash != nullptr, "WaterSplashEffect is null");
            if (splash) splash->transform()->setPosition(m_hook ? m_hook->position() : position());
            GameSoundManager::instance()->play(eResource::SeInWater, TLib::SoundType::SE);
            // Copied before the call because the callback may start another cast, which overwrites
            // onEndFly while it is still running.
            Callback end = onEndFly;
            if (end) end();
            co_return;
        }
        const Vector3 a = m_flyPoints[index], b = m_flyPoints[index + 1];
        Vector3 p = Vector3::lerp(a, b, engine::math::clamp01(t));
        p.z = 0;
        transform()->setPosition(p);
        if (onUpdateFly) onUpdateFly();
        co_await engine::nextFrame();
    }
}

void FishHook::beginReeling() {
    setWaterTrailEmmision(5);
    m_canSink = true;
}

void FishHook::updateReeling() {
    const float dt = engine::Time::deltaTime();
    const Vector3 tip = rodTipPosition();
    Vector3 hook = position();
    m_distance = Vector3::distance(tip, hook);
    Vector3 v{};
    // Reeling moves the transform directly, so physics velocity is cleared each frame and does not
    // add to the movement.
    if (auto* body = m_rigidbody.get()) body->setVelocity({});

    const Vector3 d = hook - tip;
    // Straight below the tip is -90 degrees. A hook to the right of that point swings down toward
    // it, and the test below stops the swing once the angle has passed it.
    const float a = std::atan2(d.y, d.x);
    // A hook at the rod tip has no circle to swing on.
    if (a >= -90.f * engine::math::Deg2Rad && m_canSink && m_distance > kTiny) {
        // Dividing by the distance makes the step a fixed arc of 2 units a second: at distance 10
        // and 0.02 s the angle changes by 0.004 rad, an arc of 0.04. The target only gives the
        // direction; m_sinkSpeed sets the actual speed.
        const float next = a - (2.f / m_distance) * dt;
        const Vector3 target{tip.x + std::cos(next) * m_distance, tip.y + std::sin(next) * m_distance, tip.z};
        v = (target - hook).normalized() * m_sinkSpeed;
    }
    if (m_hookSpeed > 0) {
        v += Vector3::up() * m_hookSpeed;
        // The damping equals the starting speed, so the jerk fades evenly to nothing in about one
        // second: from 10, a 0.1 s frame leaves 9.
        m_hookSpeed -= m_hookSpeedDamp * dt;
        if (m_hookSpeed <= 0) m_hookSpeed = m_hookSpeedDamp = 0;
    }
    // Kept before the request is cleared below, so reelSpeedThisFrame can still report what this
    // step used.
    m_appliedReelSpeed = m_reelSpeed;
    if (m_reelSpeed > 0) {
        v += (tip - hook).normalized() * m_reelSpeed;
        // The request is used up by one step, so reeling has to be called again each frame for the
        // pull to go on.
        m_reelSpeed = 0;
    }
    transform()->translate(v * dt);
}

void FishHook::endReeling() {
    // Leaving the reel state gives the body one push along the hook's own up direction, turned
    // into world space.
    if (auto* body = m_rigidbody.get())
        body->addForce(transform()->transformDirection(Vector3::up()).normalized() * 300.f);
}

void FishHook::onGroundEnter(engine::physics::BoxCollider* box) {
    if (!box || box->tag() != m_colTagName) return;
    TLib::Console::trace("ColGroundEnter");
    // Touching the terrain stops the swing in updateReeling, while the jerk and the pull still
    // move the hook. Leaving the terrain lets it sink again.
    m_canSink = false;
}

void FishHook::onGroundExit(engine::physics::BoxCollider* box) {
    if (!box || box->tag() != m_colTagName) return;
    TLib::Console::trace("ColGroundExit");
    m_canSink = true;
}

// --- flight ----------------------------------------------------------------

bool FishHook::setFlyPoints(engine::Transform* start, engine::Transform* end) {
    // Cleared before any check, so a failed call leaves no old path for coFly to follow.
    m_flyPoints.clear();
    m_totalFlyTime = 0;
    if (!start || !end) return false;
    const auto& traj = fishingSettings().trajectory;
    const Vector3 s = start->position(), e = end->position();
    // This turns the caller's start transform toward the target, and the pitch is written to it
    // further down; it does not get its old rotation back.
    TLib::detail::setForward(*start, e - s);
    const float d = e.x - s.x;
    // From 40 units on, the launch drops by 0.1 degree per unit: a base angle of 45 gives 35 for a
    // cast of 100.
    float angle = d < 40.f ? traj.angle : traj.angle - 0.1f * d;
    // A long cast flattens the launch until no speed reaches the target; the
    // flattening stops where a real launch still does (raised a degree at a time).
    const Vector3 flat{e.x - s.x, 0, e.z - s.z};
    const float h = flat.magnitude();
    const float dy = e.y - s.y;
    // The straight line at the launch angle must pass above the target, since gravity only bends
    // the path down from it. With h 100 and dy 80, 35 degrees reaches just 70, and the loop below
    // climbs to 39 degrees, which reaches about 81.
    auto reachable = [&](float deg) {
        const float tanA = std::tan(deg * engine::math::Deg2Rad);
        return h * tanA - dy > kTiny;
    };
    while (angle < 89.f && !reachable(angle)) angle += 1.f;
    const Vector3 euler = start->eulerAngles();
    // The pitch is stored as 360 minus the angle, so 35 becomes 325. It is set before the helper
    // call because the helper is given the start transform itself.
    start->setEulerAngles({360.f - angle, euler.y, euler.z});
    auto velocity = TLib::HelperTrajectory::GetVelocityWithAngleAndTarget(*start, e, angle);
    if (!velocity) return false;
    auto time = TLib::HelperTrajectory::TimeToReachTarget(*velocity, angle, s.y, e.y);
    if (!time) return false;
    // The later height crossing is the landing only when the target lies on
    // the falling branch; a flat launch to a raised target (the raised long
    // casts above) meets it while still rising. The time to cover the
    // horizontal distance is the landing either way.
    const float horizontalSpeed = std::sqrt(velocity->x * velocity->x + velocity->z * velocity->z);
    // With h 100 and a horizontal speed of 50 the flight takes 2 s. A nearly vertical launch has
    // no usable horizontal speed and keeps the helper's time.
    if (horizontalSpeed > kTiny) *time = h / horizontalSpeed;
    m_totalFlyTime = *time;
    m_flyPoints = TLib::HelperTrajectory::GetTrajectoryPath(*velocity, s, fishingSettings().trajectory.segment, *time);
    return true;
}

void FishHook::hooking() {
    if (curState() != eState::Reeling) return;
    // Speed and damping start equal, which fixes the length of the jerk in updateReeling. Another
    // tap starts it afresh and does not add to it.
    m_hookSpeed = m_hookSpeedDamp = fishingSettings().fishingHook.hookingSpeed;
}

void FishHook::reeling(float speed) {
    if (curState() != eState::Reeling) return;
    m_reelSpeed = speed;
}

void FishHook::hang(Fish* fish) {
    if (!fish) return;
    // The fish is recorded even when a dummy is missing; then it is simply not moved or attached.
    m_hangedFish = fish;
    engine::Transform* rot = m_hangedRotDummy.get();
    engine::Transform* hanged = m_hangedDummy.get();
    if (!rot || !hanged) return;
    const Vector3 fishPos = fish->transform()->position();
    const Vector3 head = fish->getHeadPosition();
    const Vector3 toHead = planar(head - fishPos).normalized();
    // The rotation dummy is first put 5 units from the fish's position on the head's side, giving
    // a line along the body to take the angle from.
    const Vector3 bodyPos = fishPos + toHead * 5.f;
    auto* rotBody = rot->entity()->getComponent<engine::physics::Rigidbody>();
    if (rotBody) rotBody->setPosition(bodyPos);
    else rot->setPosition(bodyPos);
    const Vector3 dir = fishPos - bodyPos;
    // The 90 degrees make straight down the zero angle: with the head above the body, dir points
    // to -90 and the dummy's rotation is 0.
    hanged->setEulerAngles({0, 0, std::atan2(dir.y, dir.x) * engine::math::Rad2Deg + 90.f});
    rot->setPosition(hanged->position() + toHead * 1.5f);
    // Moves the fish by the gap between head and dummy, so the head and not the fish's origin
    // lands on it. This comes before parenting: a head at (3, 4) and a dummy at (3, 6) move the
    // fish up by 2.
    fish->transform()->translate(hanged->position() - fish->getHeadPosition());
    fish->entity()->setParent(hanged->entity(), true);
}

void FishHook::updateHookDistance() {
    engine::physics::MaxDistanceLink* joint = m_configurableJoint.get();
    if (!joint) return;
    const Vector3 tip = rodTipPosition();
    const Vector3 d = planar(position() - tip);
    const float len = d.magnitude();
    if (curState() == eState::Idle) {
        if (len > joint->maxDistance()) setPosition(transform()->position());
    } else if (curState() == eState::Reeling) {
        // While reeling, the link's limit follows the present length, so line already taken in is
        // not given out again by the link.
        joint->setMaxDistance(len);
        if (len > kTiny) setPosition(tip + d / len * len);
    }
}

// --- every frame -------------------------------------------------------------

void FishHook::updateHookDirection() {
    if (!m_hook) return;
    const Vector3 d = position() - rodTipPosition();
    // With the hook on the rod tip there is no direction to read, so the last rotation is kept.
    if (planar(d).magnitude() < kTiny) return;
    m_hook->setEulerAngles({0, 0, std::atan2(d.y, d.x) * engine::math::Rad2Deg + 90.f});
}

void FishHook::updateHangedRotDummyDistance() {
    engine::Transform* rot = m_hangedRotDummy.get();
    if (!rot) return;
    auto* link = rot->entity()->getComponent<engine::physics::MaxDistanceLink>();
    auto* body = rot->entity()->getComponent<engine::physics::Rigidbody>();
    if (!link || !link->connectedBody()) return;
    const Vector3 anchor = link->connectedBody()->position();
    const Vector3 p = rot->position();
    const Vector3 d = planar(p - anchor);
    const float len = d.magnitude();
    // Inside the limit nothing moves; the length check also protects the division below.
    if (len <= link->maxDistance() || len < kTiny) return;
    // Pulls the dummy back along its own direction: an offset of (3, 4) has length 5, and with a
    // limit of 2 it becomes (1.2, 1.6).
    const Vector3 at = anchor + d / len * link->maxDistance();
    const Vector3 put{at.x, at.y, p.z};
    rot->setPosition(put);
    // The body is given the same place as the transform, so the two do not disagree about where
    // the dummy is.
    if (body) body->movePosition(put);
}

void FishHook::updateHangedDummyDirection() {
    engine::Transform* rot = m_hangedRotDummy.get();
    engine::Transform* hanged = m_hangedDummy.get();
    if (!rot || !hanged) return;
    auto* link = rot->entity()->getComponent<engine::physics::MaxDistanceLink>();
    if (!link || !link->connectedBody()) return;
    const Vector3 d = rot->position() - link->connectedBody()->position();
    if (planar(d).magnitude() < kTiny) return;
    hanged->setEulerAngles({0, 0, std::atan2(d.y, d.x) * engine::math::Rad2Deg + 90.f});
}

// --- effects -----------------------------------------------------------------

engine::Color FishHook::baitColor(eFishGradeType grade) const {
    return fishingSettings().baitGradeColor.get(static_cast<int>(grade));
}

void FishHook::setColorBySizeType(eFishGradeType grade) {
    const int v = static_cast<int>(grade);
    // A grade outside Small to BigHuge leaves the present colour and m_colorType as they were.
    if (v < static_cast<int>(eFishGradeType::Small) || v > static_cast<int>(eFishGradeType::BigHuge)) return;
    m_colorType = grade;
    const engine::Color c = baitColor(grade);
    if (m_matBait) m_matBait->setColor("_Color", c);
    if (m_meshBait) m_meshBait->setColor(c);
}

void FishHook::setActiveBaitGuardEffect(bool active) {
    if (engine::Entity* guard = m_objBaitGuard.get())
        if (guard->activeSelf() != active) guard->setActive(active);
}

void FishHook::setActiveHideBaitEffect(bool active) {
    // The old blink must stop before the colour is reset, or it would go on writing its faded
    // colour over it.
    if (m_baitBlink) m_baitBlink->kill();
    m_baitBlink.reset();
    m_hideBlink = active;
    eFishGradeType grade = m_colorType;
    // The saved bait size wins over the last shown grade, so a bait changed during the blink gets
    // its right colour back.
    if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) grade = status->curBaitSize();
    setColorBySizeType(grade);
    if (!active || !m_matBait) return;
    engine::Color to = baitColor(m_colorType);
    to.a = 0;
    // The tween holds the material and the sprite reference by value and not this, so its setters
    // do not reach through the hook.
    auto mat = m_matBait;
    engine::Ref<engine::SpriteRenderer> mesh = m_meshBait;
    m_baitBlink = engine::tween::to([mat] { return mat->getColor("_Color"); },
                                    [mat, mesh](engine::Color c) {
                                        mat->setColor("_Color", c);
                                        if (mesh) mesh->setColor(c);
                                    },
                                    to, 0.3f);
    m_baitBlink->setTarget(this);
    m_baitBlink->setEase(engine::tween::Ease::Linear);
    // Each fade takes 0.3 s and the yoyo plays it back, so the bait vanishes and returns in 0.6 s.
    m_baitBlink->setLoops(-1, engine::tween::LoopType::Yoyo);
}

void FishHook::setExecuteHide(bool execute, float sec) {
    // A running timer is dropped first, so a second call counts its full time anew and the old
    // timer cannot end the hiding early.
    if (m_coExcuteHide) stopRoutine(m_coExcuteHide);
    m_coExcuteHide.reset();
    if (!execute) {
        // Cancelling clears only the flag. The blink is switched separately through
        // setActiveHideBaitEffect; just a timer that runs out ends both.
        m_isHide = false;
        return;
    }
    m_isHide = true;
    m_coExcuteHide = startRoutine(coExcuteHide(sec));
}

engine::Routine FishHook::coExcuteHide(float sec) {
    co_await engine::waitSeconds(sec);
    m_isHide = false;
    setActiveHideBaitEffect(false);
}

void FishHook::setWaterTrailEmmision(float rate) {
    if (m_waterTrailParticle) m_waterTrailParticle->setEmissionRate(rate);
}

void FishHook::setSinker(int resId) {
    if (resId == 0) {
        if (engine::Entity* old = m_objSinker.get()) engine::destroy(old);
        m_objSinker = nullptr;
        m_sinkerResId = 0;
        return;
    }
    // The living sinker is checked as well as the id, so one that was destroyed elsewhere is made
    // again.
    if (resId == m_sinkerResId && m_objSinker) return;
    engine::Entity* made = ResourceManager::instance()->instantiate<engine::Entity>(
        resId, m_sinkerDummy ? m_sinkerDummy->entity() : entity());
    // The new sinker is made before the old one is destroyed, so a resource that fails to load
    // leaves the old one in place.
    if (!made) return;
    if (engine::Entity* old = m_objSinker.get()) engine::destroy(old);
    m_objSinker = made;
    m_sinkerResId = resId;
}

void FishHook::setEnableBaitMesh(bool enable) {
    if (m_meshBait) m_meshBait->setEnabled(enable);
}

void FishHook::setActiveHookTrail(bool active) {
    if (m_hookTrail) m_hookTrail->setActive(active);
}

void FishHook::setJointConnectBody(engine::Entity* body) {
    if (!m_configurableJoint) return;
    // A null entity disconnects the joint, and from then on rodTipPosition answers with the hook's
    // own position.
    m_configurableJoint->setConnectedBody(body ? body->getComponent<engine::physics::Rigidbody>() : nullptr);
}

engine::Entity* FishHook::jointBody() const {
    auto* b = m_configurableJoint ? m_configurableJoint->connectedBody() : nullptr;
    return b ? b->entity() : nullptr;
}

Vector3 FishHook::rodTipPosition() const {
    auto* b = m_configurableJoint ? m_configurableJoint->connectedBody() : nullptr;
    // Without a connected body the hook counts as its own rod tip, so distances come out as 0 and
    // the direction code leaves rotations alone.
    return b ? b->position() : position();
}

Vector3 FishHook::velocity() const { return m_rigidbody ? m_rigidbody->velocity() : Vector3{}; }
void FishHook::setVelocity(Vector3 v) {
    if (m_rigidbody) m_rigidbody->setVelocity(v);
}
Vector3 FishHook::position() const { return transform()->position(); }
void FishHook::setPosition(Vector3 p) {
    const Vector3 cur = transform()->position();
    transform()->setPosition({p.x, p.y, cur.z});
}
engine::Vector2 FishHook::positionVec2() const {
    const Vector3 p = position();
    return {p.x, p.y};
}
Vector3 FishHook::rigidBodyPosition() const { return m_rigidbody ? m_rigidbody->position() : position(); }
