// The player rig and its models: "Player/Player" (boat, angler, line and
// hook), the six costumes "Character/CharacterNN" with their skeletons, the
// six boats "Boat/BoatNN" with their splashes, the sinker models and the
// splash where the hook lands. Sizes are in world units; the water line is
// y = 0, the rig's root sits on it.
#include <cstdio>
#include <limits>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Material.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Skeleton.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/keys/ePool.h"
#include "game/world/effect/CommonEffect.h"
#include "game/world/rig/Boat.h"
#include "game/world/rig/Character.h"
#include "game/world/rig/FishHook.h"
#include "game/world/rig/FishLine.h"
#include "game/world/rig/Player.h"

namespace {

using engine::Color;
using engine::Vector3;

// Pads the number to two digits, so "Character" and 3 give "Character03". snprintf cuts off
// anything beyond 31 characters, so prefixes must stay short.
std::string numbered(const char* prefix, int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, i);
    return buf;
}

// Shared look of a boat's two splashes; only rate and speed differ. With a lifetime of half a
// second, a rate of 24 keeps about 12 drops in the air and a rate of 8 about 4. The end colour's
// alpha of 0 fades the drops out instead of letting them vanish at once.
engine::ParticleSystem* splash(engine::Node n, float rate, float speed) {
    auto* p = n.add<engine::ParticleSystem>();
    p->setEmissionRate(rate);
    p->setStartLifetime(0.5f);
    p->setStartSpeed(speed);
    p->setStartSize(0.12f);
    p->setSpreadAngle(40);
    p->setGravity(-6);
    p->setStartColor({1, 1, 1, 0.9f});
    p->setEndColor({0.8f, 0.95f, 1, 0});
    p->setSortingOrder(32);
    return p;
}

// Builds one costume model. The number names both the root and the skeleton data, so 2 needs data
// at "Skeleton/Character/Character02". The parts are handed to CharacterModel through its fields;
// a new part needs a field there as well as a node here.
void buildCharacter(engine::TemplateBuilder& b, int i) {
    auto root = b.root(numbered("Character", i));
    auto* model = root.add<CharacterModel>();
    auto* skeleton = root.add<engine::Skeleton>();
    skeleton->setSkeletonData("Skeleton/Character/" + numbered("Character", i));
    skeleton->setSortingOrder(22);
    model->m_skeleton = skeleton;
    auto rod = root.child("Rod");
    auto* line = rod.add<engine::LineRenderer>();
    line->setWidth(0.06f);
    line->setColor({0.45f, 0.28f, 0.12f, 1});
    // One above the skeleton's 22, so the rod is drawn in front of the angler.
    line->setSortingOrder(23);
    model->m_rod = line;
    auto tip = root.child("RodEnd");
    auto* body = tip.add<engine::physics::Rigidbody>();
    // A kinematic body is moved by its transform and not by forces, so the rod tip neither falls
    // nor gives way to what hangs on it.
    body->setKinematic(true);
    body->setUseGravity(false);
    model->m_rodEndRigidbody = body;
}

// Each boat its own hull sprite and length; the splashes sit at its ends.
void buildBoat(engine::TemplateBuilder& b, int i) {
    // Distances from the boat's middle to either end, indexed by i - 1 without a check, so i must
    // be 1 to 6. Boat 1 gets a hull scale of 1.4 * 1.4 = 1.96 and markers at x 1.4 and -1.4.
    static const float lengths[] = {1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 2.0f};
    const float half = lengths[i - 1];
    auto root = b.root(numbered("Boat", i));
    auto* model = root.add<BoatModel>();
    auto hull = root.child("Hull").position({0, 0.35f, 0}).scale({half * 1.4f, 1.2f, 1});
    auto* sprite = hull.add<engine::SpriteRenderer>();
    sprite->setSprite(numbered("boat_", i));
    sprite->setFlipX(true);
    sprite->setSortingOrder(20);
    model->m_particleFrontDummy = root.child("FrontDummy").position({half, 0.05f, 0})->transform();
    model->m_particleBackDummy = root.child("BackDummy").position({-half, 0.05f, 0})->transform();
    // The stronger spray starts at the front marker's position; the weaker one sits at the middle
    // of the hull.
    model->m_splashParticle1 = splash(root.child("Splash1").position({half, 0.05f, 0}), 24, 2.2f);
    model->m_splashParticle2 = splash(root.child("Splash2").position({0, 0.02f, 0}), 8, 1.2f);
}

// The sinkers share one sprite and differ only in name, tint and size. The scale sits on the root,
// so anything added below it would shrink too.
void buildSinker(engine::TemplateBuilder& b, const char* name, Color color, float size) {
    auto root = b.root(name).scale({size, size, 1});
    auto* s = root.add<engine::SpriteRenderer>();
    s->setSprite("rig_sinker");
    s->setColor(color);
    s->setSortingOrder(26);
}

}  // namespace

// Assembles the rig and fills in the references that Player::awake asserts. The line, the hook and
// the cast points hang beside "Root" and not under it, so they don't inherit the boat's travel or
// its bobbing. A node moved under "Root" would start to do both.
WM_TEMPLATE("Player/Player", [](engine::TemplateBuilder& b) {
    auto root = b.root("Player");
    auto* player = root.add<Player>();

    // What moves along the sea and bobs: the boat with the angler standing in it.
    auto rig = root.child("Root");
    player->m_rootDummy = rig->transform();
    // Being under the rig's root, this point travels with the boat and stays 2.5 ahead of it and
    // 1.5 up.
    player->m_cameraDummy = rig.child("CameraDummy").position({2.5f, 1.5f, 0})->transform();
    auto boat = rig.child("Boat");
    auto* boatComp = boat.add<Boat>();
    auto* box = boat.add<engine::physics::BoxCollider>();
    box->setSize({3.2f, 1.0f});
    box->setCenter({0, 0.4f});
    // As a trigger the box reports overlaps without pushing anything away. It reaches 1.6 to
    // either side and from -0.1 to 0.9 in height around the boat's node.
    box->setTrigger(true);
    boat.tag("Boat");
    boatComp->m_boxcollider = box;
    player->m_boat = boatComp;
    auto character = rig.child("Character").position({-0.2f, 0.35f, 0});
    player->m_character = character.add<Character>();

    // The cast's points stay level: the launch is moved to the hook, the target
    // lies on the water line 5 units ahead until the gauge adds to it.
    player->m_castingStartPointDummy = root.child("CastingStartPoint").position({1.7f, 1.3f, 0})->transform();
    player->m_castingEndPointDummy = root.child("CastingEndPoint").position({5, 0, 0})->transform();

    auto line = root.child("FishLine");
    auto* renderer = line.add<engine::LineRenderer>();
    renderer->setColor({1, 1, 1, 0.9f});
    // Between the rod's 23 and the hook's 26, so the line passes over the rod and behind the hook.
    renderer->setSortingOrder(24);
    player->m_fishLine = line.add<FishLine>();

    // The hook hangs below the rod tip (about 2.85 up at rest) by the line's rest length.
    auto hookNode = root.child("FishHook").position({1.7f, 1.3f, 0});
    // Chests and items at sea take what enters them by this tag.
    hookNode.tag("Hook");
    auto* hook = hookNode.add<FishHook>();
    auto* body = hookNode.add<engine::physics::Rigidbody>();
    body->setMass(10);
    body->setDrag(0.5f);
    hook->m_rigidbody = body;
    // The limit fits the starting pose: the tip at about 2.85 less the hook's height of 1.3 leaves
    // 1.55, close to the 1.54 set here. Changing the hook's start height or the rod's rest pose
    // calls for a new limit. The body at the other end of this link is not set in the template.
    auto* joint = hookNode.add<engine::physics::MaxDistanceLink>();
    joint->setMaxDistance(1.54f);
    hook->m_configurableJoint = joint;
    auto visual = hookNode.child("Hook").scale({0.28f, 0.28f, 1});
    visual.add<engine::SpriteRenderer>()->setSprite("rig_hook");
    visual->getComponent<engine::SpriteRenderer>()->setSortingOrder(26);
    hook->m_hook = visual->transform();
    // Slightly below the hook's centre and one sorting step above it, so the bait covers the
    // hook's lower part.
    auto bait = hookNode.child("Bait").position({0, -0.12f, 0}).scale({0.2f, 0.2f, 1});
    auto* baitSprite = bait.add<engine::SpriteRenderer>();
    baitSprite->setSprite("rig_bait");
    baitSprite->setSortingOrder(27);
    hook->m_meshBait = baitSprite;
    hook->m_matBait = engine::Material::create("Bait");
    // Starts inactive, so the guard stays hidden until it is switched on. Its order of 28 puts it
    // in front of both hook and bait.
    auto guard = hookNode.child("BaitGuard").scale({0.5f, 0.5f, 1}).active(false);
    guard.add<engine::SpriteRenderer>()->setSprite("rig_guard");
    guard->getComponent<engine::SpriteRenderer>()->setSortingOrder(28);
    hook->m_objBaitGuard = guard.entity();
    auto trail = hookNode.child("WaterTrail");
    auto* bubbles = trail.add<engine::ParticleSystem>();
    // A rate of zero keeps the trail from giving off a steady stream as soon as the rig appears.
    bubbles->setEmissionRate(0);
    bubbles->setStartLifetime(0.8f);
    bubbles->setStartSpeed(0.4f);
    bubbles->setStartSize(0.06f);
    bubbles->setSpreadAngle(30);
    // Positive, against the -6 of the boat's splashes, so the bubbles drift upwards instead of
    // falling.
    bubbles->setGravity(0.5f);
    bubbles->setStartColor({0.85f, 0.95f, 1, 0.8f});
    bubbles->setSortingOrder(25);
    hook->m_waterTrailParticle = bubbles;
    hook->m_hookTrail = hookNode.child("HookTrail").entity();
    hook->m_sinkerDummy = hookNode.child("SinkerDummy").position({0, 0.18f, 0})->transform();
    // The hooked fish swings from its own small pendulum below the hook.
    auto rot = hookNode.child("HangedRotDummy").position({0, -1.5f, 0});
    auto* rotBody = rot.add<engine::physics::Rigidbody>();
    // Four times the hook's drag of 0.5, which calms the swing sooner.
    rotBody->setDrag(2);
    auto* rotLink = rot.add<engine::physics::MaxDistanceLink>();
    // Linked to the hook's own body, with a limit equal to the starting offset of 1.5, so the
    // pendulum begins fully stretched and doesn't drop first. Keep the two numbers equal when
    // changing either.
    rotLink->setConnectedBody(body);
    rotLink->setMaxDistance(1.5f);
    hook->m_hangedRotDummy = rot->transform();
    // Unlike the pendulum, this point has no body of its own and stays fixed at the hook's origin.
    hook->m_hangedDummy = hookNode.child("HangedDummy")->transform();
    player->m_fishHook = hook;
});

WM_TEMPLATE("Character/Character01", [](engine::TemplateBuilder& b) { buildCharacter(b, 1); });
WM_TEMPLATE("Character/Character02", [](engine::TemplateBuilder& b) { buildCharacter(b, 2); });
WM_TEMPLATE("Character/Character03", [](engine::TemplateBuilder& b) { buildCharacter(b, 3); });
WM_TEMPLATE("Character/Character04", [](engine::TemplateBuilder& b) { buildCharacter(b, 4); });
WM_TEMPLATE("Character/Character05", [](engine::TemplateBuilder& b) { buildCharacter(b, 5); });
WM_TEMPLATE("Character/Character06", [](engine::TemplateBuilder& b) { buildCharacter(b, 6); });

// The number selects the hull sprite and the length, so a seventh boat also needs a seventh entry
// in the lengths table of buildBoat.
WM_TEMPLATE("Boat/Boat01", [](engine::TemplateBuilder& b) { buildBoat(b, 1); });
WM_TEMPLATE("Boat/Boat02", [](engine::TemplateBuilder& b) { buildBoat(b, 2); });
WM_TEMPLATE("Boat/Boat03", [](engine::TemplateBuilder& b) { buildBoat(b, 3); });
WM_TEMPLATE("Boat/Boat04", [](engine::TemplateBuilder& b) { buildBoat(b, 4); });
WM_TEMPLATE("Boat/Boat05", [](engine::TemplateBuilder& b) { buildBoat(b, 5); });
WM_TEMPLATE("Boat/Boat06", [](engine::TemplateBuilder& b) { buildBoat(b, 6); });

// The three sinkers grow from 0.14 through 0.17 to 0.2 and are told apart by their tint.
WM_TEMPLATE("Equipment/Sinker/LeadSinker", [](engine::TemplateBuilder& b) {
    buildSinker(b, "LeadSinker", {0.55f, 0.57f, 0.6f, 1}, 0.14f);
});
WM_TEMPLATE("Equipment/Sinker/IronSinker", [](engine::TemplateBuilder& b) {
    buildSinker(b, "IronSinker", {0.42f, 0.36f, 0.32f, 1}, 0.17f);
});
WM_TEMPLATE("Equipment/Sinker/TungstenSinker", [](engine::TemplateBuilder& b) {
    buildSinker(b, "TungstenSinker", {0.25f, 0.27f, 0.33f, 1}, 0.2f);
});

// Where the hook lands.
WM_TEMPLATE("Effect/WaterSplashEffect", [](engine::TemplateBuilder& b) {
    auto root = b.root(ePool::WaterSplashEffect);
    auto* effect = root.add<CommonEffect>();
    // Longer than the drops' lifetime of 0.6, which leaves 0.2 to spare after a burst at the
    // start. Raise it along with that lifetime.
    effect->m_duration = 0.8f;
    auto drops = root.child("Drops");
    auto* particles = drops.add<engine::ParticleSystem>();
    // All 16 drops come in one burst; the zero rate below keeps more from following.
    particles->setBurstCount(16);
    particles->setEmissionRate(0);
    particles->setStartLifetime(0.6f);
    particles->setStartSpeed(3.f);
    particles->setStartSize(0.12f);
    particles->setSpreadAngle(35);
    particles->setGravity(-9.81f);
    particles->setPlayOnAwake(true);
    particles->setSortingOrder(30);
    effect->m_effect = drops.entity();
});
