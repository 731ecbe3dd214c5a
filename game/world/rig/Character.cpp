/*
 * Shows the equipped angler, plays its animations and keeps the rod's physics body on the animated
 * rod tip. Character picks a costume row, instantiates its model and forwards calls to it; without
 * a model those calls do nothing or return an empty result. The model listens to its skeleton: the
 * casting event, or failing that the end of the casting animation, runs the casting callback. The
 * rod tip is placed again in each lateUpdate, so what is attached to its body follows the
 * animation.
 */
#include "game/world/rig/Character.h"

#include "engine/core/Transform.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eCharacterAni.h"
#include "game/data/keys/eCharacterAniEvent.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/CharacterTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/bind/ResourceManager.h"

void CharacterModel::awake() {
    TLib::Console::assertion(static_cast<bool>(m_rodEndRigidbody), "m_rodEndRigidbody is null");
    TLib::Console::assertion(static_cast<bool>(m_skeleton), "m_skeleton is null");
    followRodTip();
}

void CharacterModel::initialize() {
    if (engine::Skeleton* k = m_skeleton.get()) {
        // Old subscriptions are dropped before new ones are made, so calling initialize twice does
        // not run the casting callback twice for one event.
        if (m_eventSub) k->onEvent().unsubscribe(m_eventSub);
        if (m_completeSub) k->onComplete().unsubscribe(m_completeSub);
        m_eventSub = k->onEvent().subscribe([this](const std::string& e) { skeletonEventHandler(e); });
        m_completeSub = k->onComplete().subscribe([this](const std::string& a) { skeletonCompleteHandler(a); });
    }
    setAni(eCharacterAni::Idle);
    followRodTip();
}

void CharacterModel::setAni(const std::string& name) {
    engine::Skeleton* k = m_skeleton.get();
    if (!k) return;
    // Idle and reeling repeat until another animation replaces them; the others play once, so
    // their completion can be acted on.
    const bool loop = name == eCharacterAni::Idle || name == eCharacterAni::Reeling;
    // Reset with every animation start; left set from an earlier cast, it would block the fallback
    // in skeletonCompleteHandler.
    m_castingEventSeen = false;
    k->setAnimation(name, loop);
    // The hook animation does not loop, so idle is queued behind it and the angler does not stop
    // on its last pose.
    if (name == eCharacterAni::Hook) k->addAnimation(eCharacterAni::Idle, true);
}

std::string CharacterModel::animationName() const { return m_skeleton ? m_skeleton->animationName() : std::string(); }

void CharacterModel::skeletonEventHandler(const std::string& eventName) {
    if (eventName != eCharacterAniEvent::Casting) return;
    // Marks this cast as released, so the completion handler does not run the callback a second
    // time.
    m_castingEventSeen = true;
    if (m_castingCallback) m_castingCallback();
}

void CharacterModel::skeletonCompleteHandler(const std::string& animation) {
    // A casting animation that ends without its event must still release the
    // cast, or the rig waits in the wind-up for ever.
    if (animation == eCharacterAni::Casting && !m_castingEventSeen) {
        TLib::Console::warning("CharacterModel: \"casting\" ended without its event; releasing the cast");
        m_castingEventSeen = true;
        if (m_castingCallback) m_castingCallback();
    }
}

void CharacterModel::followRodTip() {
    engine::Skeleton* k = m_skeleton.get();
    if (!k) return;
    // The body and the drawn rod are handled separately: a missing body, line or bone skips just
    // the part that needs it.
    if (engine::physics::Rigidbody* body = m_rodEndRigidbody.get())
        if (auto tip = k->boneWorldPosition(m_rodTipBone)) body->setPosition(*tip);
    if (engine::LineRenderer* rod = m_rod.get()) {
        auto hand = k->boneWorldPosition(m_rodHandBone);
        auto tip = k->boneWorldPosition(m_rodTipBone);
        if (hand && tip) {
            rod->setPositionCount(2);
            rod->setPosition(0, *hand);
            rod->setPosition(1, *tip);
        }
    }
}

void CharacterModel::lateUpdate() { followRodTip(); }

void CharacterModel::Dispose(bool disposing) {
    if (disposing) {
        if (engine::Skeleton* k = m_skeleton.get()) {
            // The handlers capture this, so they must be gone from the skeleton before the model
            // is destroyed.
            k->onEvent().unsubscribe(m_eventSub);
            k->onComplete().unsubscribe(m_completeSub);
        }
        m_castingCallback = nullptr;
        if (entity()) engine::destroy(entity());
    }
    TLib::DisposableBehaviour::Dispose(disposing);
}

void Character::setCharacter(int tableId) {
    TLib::Console::assertion(tableId > 0, "tableId {0}", tableId);
    const CharacterRow* row =
        tableId > 0 ? GameTableManager::instance()->findRow<CharacterRow>(eTable::Character, tableId) : nullptr;
    if (!row) {
        // The rig needs a rod tip: without a known costume the first one stands in.
        TLib::Console::warning("Character {0} is not found, costume 1 instead", tableId);
        tableId = 1;
        row = GameTableManager::instance()->findRow<CharacterRow>(eTable::Character, tableId);
    }
    // The old model is touched only after a row is found, so a failed lookup does not leave the
    // rig without a rod tip.
    if (!row) return;  // no costume at all: keep what is there
    if (CharacterModel* old = m_characterModel.get()) {
        // The old model goes at the end of the frame; its body must not hold the hook meanwhile.
        old->Dispose();
        if (old->entity()) old->entity()->setActive(false);
    }
    m_characterModel = ResourceManager::instance()->instantiate<CharacterModel>(row->resId, entity());
    // A failed instantiation gives id 0, even though the old model has already been disposed of.
    m_characterId = m_characterModel ? tableId : 0;
    if (m_characterModel) m_characterModel->initialize();
}

void Character::setAni(const std::string& name) {
    if (m_characterModel) m_characterModel->setAni(name);
}

std::string Character::animationName() const {
    return m_characterModel ? m_characterModel->animationName() : std::string();
}

void Character::setCastingCallback(CharacterModel::Callback callback) {
    // The callback is stored in the model itself, so it has to be set again after setCharacter
    // swaps the model, and it is dropped when there is none.
    if (m_characterModel) m_characterModel->m_castingCallback = std::move(callback);
}

engine::physics::Rigidbody* Character::rodEndBody() const {
    return m_characterModel ? m_characterModel->m_rodEndRigidbody.get() : nullptr;
}

engine::Entity* Character::rodEndRigidbody() const {
    engine::physics::Rigidbody* body = rodEndBody();
    return body ? body->entity() : nullptr;
}

void Character::show() { entity()->setActive(true); }
void Character::hide() { entity()->setActive(false); }
