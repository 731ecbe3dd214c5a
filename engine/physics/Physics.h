#pragma once
// A small planar physics: what the game's rig and its sea need, no more.
//
//   Rigidbody        a point body at its entity's world position: mass,
//                    velocity, gravity on or off, drag; forces and physics
//                    moves are queued and applied at the next fixed step.
//   MaxDistanceLink  on a body: keeps it within maxDistance (x-y) of an
//                    anchor body; the outward part of its velocity is removed
//                    when the link pulls it back.
//   BoxCollider      an x-y box around its entity (centre offset, size). A
//                    solid box pushes bodies out to contactOffset beyond its
//                    surface; a body counts as touching while it is within
//                    twice the offset, so a body resting on a box under
//                    gravity stays in contact instead of entering and leaving
//                    every step. A trigger box pushes nothing and reports
//                    bodies entering and leaving it. The entity's tag is the
//                    box's tag.
//
// One step, on the engine's fixed step (Phase::Physics; none at time scale
// 0), bodies in the order they were enabled: queued forces (velocity +=
// force / mass x dt), gravity, drag (velocity x 1 / (1 + drag x dt)), a
// queued move or the integration, the link, the solid boxes; then contacts
// and trigger overlaps are compared with the last step and the enter and
// exit events fire, enters before exits, on the body and on the box.
// Moving a body's transform directly is allowed: the next step starts from
// where it is.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Clone.h"

namespace engine::physics {

class BoxCollider;

class Rigidbody : public Cloneable<Rigidbody> {
public:
    void onEnable() override;
    void onDisable() override;

    float mass() const { return m_mass; }
    // Masses of zero or less count as 1.
    void setMass(float m) { m_mass = m > 0 ? m : 1.f; }
    Vector3 velocity() const { return m_velocity; }
    void setVelocity(Vector3 v) { m_velocity = v; }
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool v) { m_useGravity = v; }
    float drag() const { return m_drag; }
    void setDrag(float d) { m_drag = d > 0 ? d : 0; }
    // A kinematic body is moved only by its transform and physics moves; no
    // force, gravity, link or box acts on it.
    bool isKinematic() const { return m_kinematic; }
    void setKinematic(bool v) { m_kinematic = v; }

    Vector3 position() const;
    // Puts the body (its transform) there at once.
    void setPosition(Vector3 p);
    // Applied at the next step.
    void addForce(Vector3 force) { m_force += force; }
    // A point body turns nothing: the same as addForce.
    void addForceAtPosition(Vector3 force, Vector3 /*position*/) { m_force += force; }
    // A physics move: the body is put there at the next step.
    void movePosition(Vector3 p) { m_move = p; }
    Vector3 pendingForce() const { return m_force; }

    // The solid boxes the body touches, in the order it met them.
    const std::vector<Ref<BoxCollider>>& contacts() const { return m_contacts; }
    const std::vector<Ref<BoxCollider>>& triggers() const { return m_triggers; }
    bool isTouching(const std::string& tag) const;

    Event<BoxCollider*>& onCollisionEnter() { return m_collisionEnter; }
    Event<BoxCollider*>& onCollisionExit() { return m_collisionExit; }
    Event<BoxCollider*>& onTriggerEnter() { return m_triggerEnter; }
    Event<BoxCollider*>& onTriggerExit() { return m_triggerExit; }

    // Copies are fresh bodies: settings only, no contacts, queued force or handlers.
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);

private:
    friend class Physics;
    float m_mass = 1.f;
    Vector3 m_velocity;
    bool m_useGravity = true;
    float m_drag = 0;
    bool m_kinematic = false;
    Vector3 m_force;
    std::optional<Vector3> m_move;
    std::vector<Ref<BoxCollider>> m_contacts, m_triggers;
    Event<BoxCollider*> m_collisionEnter, m_collisionExit, m_triggerEnter, m_triggerExit;
};

class MaxDistanceLink : public Cloneable<MaxDistanceLink> {
public:
    Rigidbody* connectedBody() const { return m_connected.get(); }
    void setConnectedBody(Rigidbody* body) { m_connected = body; }
    // The largest float means no limit; a negative limit counts as 0.
    float maxDistance() const { return m_maxDistance; }
    void setMaxDistance(float d) { m_maxDistance = d > 0 ? d : 0; }

    void remapRefs(const CloneMap& map) override { map.remap(m_connected); }

private:
    Ref<Rigidbody> m_connected;
    float m_maxDistance = 1.f;
};

class BoxCollider : public Cloneable<BoxCollider> {
public:
    void onEnable() override;
    void onDisable() override;

    Vector2 center() const { return m_center; }
    void setCenter(Vector2 c) { m_center = c; }
    Vector2 size() const { return m_size; }
    void setSize(Vector2 s) { m_size = {s.x > 0 ? s.x : 0, s.y > 0 ? s.y : 0}; }
    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool t) { m_trigger = t; }
    const std::string& tag() const;

    // The world box (x-y), from the entity's position and scale.
    Rect bounds() const;
    bool containsPoint(Vector2 p) const { return bounds().contains(p); }

    // Trigger boxes only; the body that came in or went out.
    Event<Rigidbody*>& onTriggerEnter() { return m_triggerEnter; }
    Event<Rigidbody*>& onTriggerExit() { return m_triggerExit; }

    BoxCollider() = default;
    BoxCollider(const BoxCollider& o);

private:
    friend class Physics;
    Vector2 m_center;
    Vector2 m_size{1, 1};
    bool m_trigger = false;
    Event<Rigidbody*> m_triggerEnter, m_triggerExit;
};

class Physics {
public:
    static Vector3 gravity();
    static void setGravity(Vector3 g);
    // How far beyond a solid surface a body is put; touching counts up to twice it.
    static float contactOffset();
    static void setContactOffset(float offset);

    // One step of dt seconds. The engine runs it on every fixed step.
    static void step(float dt);
    // The enabled trigger boxes that hold the point, in the order they were
    // enabled; with a tag, only the boxes of that tag.
    static std::vector<BoxCollider*> pickTriggers(Vector2 point, const std::string& tag = {});
    static BoxCollider* pickTrigger(Vector2 point, const std::string& tag = {});

    // Forgets every body and box and restores the defaults (a fresh run).
    static void reset();

private:
    friend class Rigidbody;
    friend class BoxCollider;
    static void add(Rigidbody* body);
    static void remove(Rigidbody* body);
    static void add(BoxCollider* box);
    static void remove(BoxCollider* box);
};

}  // namespace engine::physics
