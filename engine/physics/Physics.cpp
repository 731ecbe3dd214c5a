/*
 * Moves bodies as points against axis-aligned boxes in the XY plane and reports which boxes they
 * touch or overlap. Components register themselves on enable and leave on disable, and one shared
 * state holds both lists with gravity and the contact offset. Each step first integrates every
 * live body, applies its distance link and pushes it out of solid boxes. A second pass then
 * compares the boxes around each body with those stored on it from the last step and raises enter
 * and exit events. Bodies do not collide with each other.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace engine::physics {
namespace {

constexpr Vector3 kDefaultGravity{0.f, -9.81f, 0.f};
constexpr float kDefaultContactOffset = 0.01f;

struct State {
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<BoxCollider>> boxes;
    Vector3 gravity = kDefaultGravity;
    float contactOffset = kDefaultContactOffset;
};
State& state() {
    // Allocated once and never deleted, so components disabled during program shutdown can still
    // reach the lists.
    static auto* s = new State;
    return *s;
}

template <class T>
void compact(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

template <class T>
bool holds(const std::vector<Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
}

bool live(const Component* c) { return c && c->isActiveAndEnabled() && !c->isDestroyed(); }

// Moves each side out by the given amount, so width and height grow by twice that: width 4 grown
// by 0.5 becomes 5.
Rect grown(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Out of the box through its nearest side, offset beyond it; the velocity
// into that side is removed.
void pushOut(Vector3& p, Vector3& v, const Rect& box, float offset) {
    // Distances from the point to the four sides, all positive because the caller has checked
    // inside() first. For a box with y from 0 to 2 and a point at y = 1.7 near its middle, up =
    // 0.3 is the least, and with offset 0.01 the point lands at y = 2.01. Ties go to up, then
    // down, then left.
    const float left = p.x - box.xMin(), right = box.xMax() - p.x;
    const float down = p.y - box.yMin(), up = box.yMax() - p.y;
    const float least = std::min({left, right, down, up});
    if (least == up) {
        p.y = box.yMax() + offset;
        if (v.y < 0) v.y = 0;
    } else if (least == down) {
        p.y = box.yMin() - offset;
        if (v.y > 0) v.y = 0;
    } else if (least == left) {
        p.x = box.xMin() - offset;
        if (v.x > 0) v.x = 0;
    } else {
        p.x = box.xMax() + offset;
        if (v.x < 0) v.x = 0;
    }
}

// Strict comparisons: a point exactly on an edge is outside, so even with offset 0 a pushed-out
// point is not pushed again.
bool inside(const Rect& r, Vector3 p) { return p.x > r.xMin() && p.x < r.xMax() && p.y > r.yMin() && p.y < r.yMax(); }

}  // namespace

// --- Rigidbody -------------------------------------------------------------

Rigidbody::Rigidbody(const Rigidbody& o)
    : Cloneable<Rigidbody>(o),
      m_mass(o.m_mass),
      m_velocity(o.m_velocity),
      m_useGravity(o.m_useGravity),
      m_drag(o.m_drag),
      m_kinematic(o.m_kinematic) {}

void Rigidbody::onEnable() { Physics::add(this); }
void Rigidbody::onDisable() {
    Physics::remove(this);
    // Contacts end without events: a body that comes back meets its boxes anew.
    m_contacts.clear();
    m_triggers.clear();
}

Vector3 Rigidbody::position() const { return transform() ? transform()->position() : Vector3{}; }
void Rigidbody::setPosition(Vector3 p) {
    if (transform()) transform()->setPosition(p);
}

bool Rigidbody::isTouching(const std::string& tag) const {
    return std::any_of(m_contacts.begin(), m_contacts.end(),
                       [&](const Ref<BoxCollider>& b) { return b && b->tag() == tag; });
}

// --- BoxCollider -----------------------------------------------------------

BoxCollider::BoxCollider(const BoxCollider& o)
    : Cloneable<BoxCollider>(o), m_center(o.m_center), m_size(o.m_size), m_trigger(o.m_trigger) {}

void BoxCollider::onEnable() { Physics::add(this); }
void BoxCollider::onDisable() { Physics::remove(this); }

const std::string& BoxCollider::tag() const {
    // Static, so the returned reference stays valid when there is no entity.
    static const std::string none;
    return entity() ? entity()->tag() : none;
}

Rect BoxCollider::bounds() const {
    if (!transform()) return {};
    const Vector3 scale = transform()->lossyScale();
    // The centre takes the signed scale and the size its absolute value. With scale.x = -2, a
    // centre of 1 shifts by -2 while a size of 3 gives width 6, never a negative one.
    const Vector3 c = transform()->position() + Vector3{m_center.x * scale.x, m_center.y * scale.y, 0};
    const float w = std::fabs(m_size.x * scale.x), h = std::fabs(m_size.y * scale.y);
    return {c.x - w / 2, c.y - h / 2, w, h};
}

// --- Physics ---------------------------------------------------------------

Vector3 Physics::gravity() { return state().gravity; }
void Physics::setGravity(Vector3 g) { state().gravity = g; }
float Physics::contactOffset() { return state().contactOffset; }
// Negative values and NaN both become 0.
void Physics::setContactOffset(float offset) { state().contactOffset = offset > 0 ? offset : 0; }

void Physics::add(Rigidbody* body) {
    compact(state().bodies);
    if (!holds(state().bodies, body)) state().bodies.emplace_back(body);
}
void Physics::remove(Rigidbody* body) {
    std::erase_if(state().bodies, [body](const Ref<Rigidbody>& r) { return !r || r.get() == body; });
}
void Physics::add(BoxCollider* box) {
    compact(state().boxes);
    if (!holds(state().boxes, box)) state().boxes.emplace_back(box);
}
void Physics::remove(BoxCollider* box) {
    std::erase_if(state().boxes, [box](const Ref<BoxCollider>& r) { return !r || r.get() == box; });
    // Bodies inside a box that goes away leave it quietly.
    for (auto& b : state().bodies) {
        if (!b) continue;
        // Taking the box out of the stored lists here keeps the next step from seeing it as an old
        // contact and raising an exit event.
        std::erase_if(b->m_contacts, [box](const Ref<BoxCollider>& r) { return !r || r.get() == box; });
        std::erase_if(b->m_triggers, [box](const Ref<BoxCollider>& r) { return !r || r.get() == box; });
    }
}

void Physics::reset() {
    auto& s = state();
    s.bodies.clear();
    s.boxes.clear();
    s.gravity = kDefaultGravity;
    s.contactOffset = kDefaultContactOffset;
}

void Physics::step(float dt) {
    auto& s = state();
    // Written as a negation so that NaN is rejected too; pending forces and moves then wait for
    // the next step.
    if (!(dt > 0)) return;
    compact(s.bodies);
    compact(s.boxes);
    // Snapshots: handlers may enable, disable or destroy bodies and boxes.
    std::vector<Ref<Rigidbody>> bodies = s.bodies;
    std::vector<Ref<BoxCollider>> boxes = s.boxes;
    const float offset = s.contactOffset;

    for (auto& ref : bodies) {
        Rigidbody* b = ref.get();
        if (!live(b)) continue;
        Vector3 p = b->position();
        Vector3 v = b->m_velocity;
        if (b->m_kinematic) {
            // A kinematic body goes only where its pending move says; links and solid boxes don't
            // shift it, and its velocity is left alone.
            if (b->m_move) p = *b->m_move;
        } else {
            v += b->m_force * (dt / b->m_mass);
            if (b->m_useGravity) v += s.gravity * dt;
            // Dividing keeps the factor between 0 and 1 for any step length, so drag slows a body
            // but can't reverse it: drag 1 with dt 0.5 gives 1/1.5, about 0.67.
            if (b->m_drag > 0) v *= 1.f / (1.f + b->m_drag * dt);
            // Uses the velocity just updated. A pending move replaces the integrated position, but
            // is still subject to the link and the boxes below.
            p = b->m_move ? *b->m_move : p + v * dt;

            if (auto* link = b->entity()->getComponent<MaxDistanceLink>(); live(link) && link->connectedBody()) {
                const Vector3 anchor = link->connectedBody()->position();
                Vector3 d{p.x - anchor.x, p.y - anchor.y, 0};
                const float len = d.magnitude();
                const float limit = link->maxDistance();
                // The second test avoids dividing by zero when the limit is 0 and the body sits on
                // its anchor.
                if (len > limit && len > 1e-6f) {
                    const Vector3 dir = d / len;
                    p.x = anchor.x + dir.x * limit;
                    p.y = anchor.y + dir.y * limit;
                    // Only the outward part of the velocity is removed, so the body can still
                    // swing around the anchor or move back towards it.
                    const float out = Vector3::dot(v, dir);
                    if (out > 0) v -= dir * out;
                }
            }
            for (auto& boxRef : boxes) {
                BoxCollider* box = boxRef.get();
                if (!live(box) || box->isTrigger() || box->entity() == b->entity()) continue;
                const Rect r = box->bounds();
                // Changes p at once, so later boxes in the list test the point already pushed.
                if (inside(r, p)) pushOut(p, v, r, offset);
            }
        }
        // Force and move last for one step, and are dropped for kinematic bodies as well.
        b->m_force = {};
        b->m_move.reset();
        b->m_velocity = v;
        if (p != b->position()) b->setPosition(p);
    }

    // Contacts and overlaps against the last step.
    for (auto& ref : bodies) {
        Rigidbody* b = ref.get();
        if (!live(b)) continue;
        const Vector3 p = b->position();
        std::vector<Ref<BoxCollider>> contacts, triggers;
        for (auto& boxRef : boxes) {
            BoxCollider* box = boxRef.get();
            if (!live(box) || box->entity() == b->entity()) continue;
            if (box->isTrigger()) {
                if (box->containsPoint({p.x, p.y})) triggers.emplace_back(box);
            } else {
                // The margin is twice the offset because a pushed-out body rests one offset away:
                // 0.01 from the side lies within 0.02 and still counts as touching.
                if (grown(box->bounds(), 2 * offset).contains({p.x, p.y})) contacts.emplace_back(box);
            }
        }
        const auto oldContacts = b->m_contacts;
        const auto oldTriggers = b->m_triggers;
        // Stored before any handler runs, so isTouching() inside a handler sees the new state. The
        // loops below walk local copies, which handlers can't change by disabling a box.
        b->m_contacts = contacts;
        b->m_triggers = triggers;
        // Tested again before each event, since an earlier handler may have destroyed the body.
        Ref<Rigidbody> self(b);
        for (auto& c : contacts)
            if (!holds(oldContacts, c.get()) && c && self) b->m_collisionEnter.invoke(c.get());
        for (auto& t : triggers)
            if (!holds(oldTriggers, t.get()) && t && self) {
                b->m_triggerEnter.invoke(t.get());
                if (t && self) t->m_triggerEnter.invoke(b);
            }
        for (auto& c : oldContacts)
            if (c && self && !holds(contacts, c.get())) b->m_collisionExit.invoke(c.get());
        for (auto& t : oldTriggers)
            if (t && self && !holds(triggers, t.get())) {
                b->m_triggerExit.invoke(t.get());
                if (t && self) t->m_triggerExit.invoke(b);
            }
    }
}

std::vector<BoxCollider*> Physics::pickTriggers(Vector2 point, const std::string& tag) {
    std::vector<BoxCollider*> out;
    for (auto& ref : state().boxes) {
        BoxCollider* box = ref.get();
        if (!live(box) || !box->isTrigger()) continue;
        // An empty tag matches every trigger.
        if (!tag.empty() && box->tag() != tag) continue;
        if (box->containsPoint(point)) out.push_back(box);
    }
    return out;
}

BoxCollider* Physics::pickTrigger(Vector2 point, const std::string& tag) {
    auto all = pickTriggers(point, tag);
    // With overlapping triggers, the one registered first wins.
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine::physics
