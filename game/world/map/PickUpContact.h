#pragma once
// The contact of a chest or item at sea: its trigger box reports the hook's
// body coming in, its kinematic body reports entering the boat's box. Either
// way the handler gets the other side's tag.
#include <string>

#include "engine/core/Entity.h"
#include "engine/physics/Physics.h"

namespace PickUpContact {

template <class C, class F>
void bind(C* owner, F onContact) {
    engine::Ref<C> self(owner);
    if (auto* box = owner->template getComponent<engine::physics::BoxCollider>())
        box->onTriggerEnter().subscribe([self, onContact](engine::physics::Rigidbody* body) {
            if (self && body) (self.get()->*onContact)(body->entity()->tag());
        });
    if (auto* body = owner->template getComponent<engine::physics::Rigidbody>())
        body->onTriggerEnter().subscribe([self, onContact](engine::physics::BoxCollider* box) {
            if (self && box) (self.get()->*onContact)(box->tag());
        });
}

}  // namespace PickUpContact
