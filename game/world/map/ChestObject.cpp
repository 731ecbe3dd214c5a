/*
 * Turns a touch by the hook or the boat into a stored chest. The contact is filtered by tag, a
 * reward is drawn from the chest's table row, and the chest store either takes it or refuses. Only
 * once the store has returned a uid is the object hidden, its icon added to the play window and
 * its respawn work reserved, so a refused chest stays where it can be touched again. respawn
 * relies on the position that awake recorded.
 */
#include "game/world/map/ChestObject.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "framework/core/math/ProbabilityHelper.h"
#include "engine/core/Random.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/ePool.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTag.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/ChestTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/msg/MsgUIPopTriggerTextEffect.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/chest/UIPlayChestNotificator.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/effect/CommonEffect.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/PickUpContact.h"
#include "game/world/map/RespawnWorks.h"
#include "game/world/rig/Player.h"

void ChestObject::awake() {
    m_cachedTransform = transform();
    m_defaultPos = transform()->position();
    TLib::Console::assertion(m_chestType != eChestType::None, "m_chestType is None");
    TLib::Console::assertion(static_cast<bool>(m_root), "m_root is null");
    PickUpContact::bind(this, &ChestObject::onContact);
}

void ChestObject::onContact(const std::string& tag) {
    TLib::Console::trace("TriggerEnter : Chest");
    // The hook and the boat can reach it in the same step: the first takes it.
    if (!entity()->activeInHierarchy()) return;
    if (tag == eTag::Hook || tag == eTag::Boat) acquire();
}

ChestObject::Reward ChestObject::rollReward(const ChestRow& row) {
    // The lists are read up to the shortest one; the table reports unequal ones when it loads.
    const size_t n = std::min({row.itemLinkIds.size(), row.probabilities.size(), row.minCounts.size(),
                               row.maxCounts.size()});
    // With ids 11 and 12, weights 30 and 70, minimums 1 and 5 and maximums 3 and 6, drawing 11
    // gives a count of 1 or 2, and drawing 12 gives 5.
    TLib::ProbabilityHelper::Selector selector;
    for (size_t i = 0; i < n; ++i) selector.add(row.itemLinkIds[i], row.probabilities[i]);
    Reward reward;
    reward.itemId = selector.selectId();
    // The selector returns an id and not an index, so the lists are searched again for its counts.
    // The first entry with that id decides the range.
    for (size_t i = 0; i < n; ++i) {
        if (row.itemLinkIds[i] != reward.itemId) continue;
        reward.count = engine::Random::range(row.minCounts[i], row.maxCounts[i]);
        break;
    }
    return reward;
}

void ChestObject::acquire() {
    auto* row = GameTableManager::instance()->getRow<ChestRow>(eTable::Chest, static_cast<int>(m_chestType));
    if (!row) return;
    if (row->chestType == eChestType::None) {
        TLib::Console::error("ChestType is None");
        return;
    }
    // The roll comes before the store is asked for room, so a chest that was refused draws a new
    // reward at the next touch.
    const Reward reward = rollReward(*row);
    auto* chests = DBHelper::getDB<UserChestDB>(eDB::Chest);
    const std::optional<int> chestUid = chests ? chests->acquireChest(row->id, reward.itemId, reward.count)
                                               : std::nullopt;
    if (!chestUid) {
        GameMsgManager::send<MsgUIPopTriggerTextEffect>(UITriggerTextEffect::Type::Fishing,
                                                        StringHelper::get(eString::ChestFull));
        GameSoundManager::instance()->play(eResource::SeFail, TLib::SoundType::SE);
        return;
    }

    // Hiding the chest makes the active test in onContact turn away a second touch in the same
    // step.
    entity()->setActive(false);
    UIPlayWindow* window = MsgTargets::playWindow();
    UIPlayChestNotificator* notificator = window ? window->chestNotificator() : nullptr;
    // The chest is already stored by now, so a missing window or notificator costs only the icon
    // and its gain event.
    if (UIPlayChestNotificatorItem* icon = notificator ? notificator->addChest(*chestUid, row->id) : nullptr) {
        if (PlayScene* scene = MsgTargets::playScene()) {
            Player* player = MsgTargets::player(scene);
            // A missing player counts as not idle and leaves the icon locked.
            icon->setInteractable(player && player->curStateCase() == FishingStateMachine::eCase::Idle);
        }
        icon->runGainEvent(transform()->position());
    }
    if (GamePoolManager::isInstantiated())
        if (auto* effect = GamePoolManager::instance()->pop<CommonEffect>(ePool::ChestGetEffect))
            effect->initialize(transform()->position(), {0, 0, 0}, {1, 1, 1});

    // Keyed by this sea and the uid: the same uid on another map is another object.
    const FishingFieldMap* map = getComponentInParent<FishingFieldMap>();
    // FishingFieldMap looks the work up by the same scheduler, map id and uid when it sets up its
    // chests, so the two keys must stay alike.
    RespawnWorks::reserve(eScheduler::RespawnChest, map ? map->mapId() : 0, m_uid, m_respawnTime);
    GameSoundManager::instance()->play(eResource::SePositive, TLib::SoundType::SE);
}

void ChestObject::respawn() {
    entity()->setActive(true);
    transform()->setPosition(m_defaultPos);
}
