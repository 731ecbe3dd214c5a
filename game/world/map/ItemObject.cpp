#include "game/world/map/ItemObject.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eItemType.h"
#include "game/data/keys/ePool.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTag.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/msg/MsgUIPopTriggerTextEffect.h"
#include "game/world/effect/CommonEffect.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/PickUpContact.h"
#include "game/world/map/RespawnWorks.h"

void ItemObject::awake() {
    m_cachedTransform = transform();
    m_defaultPos = transform()->position();
    TLib::Console::assertion(m_tableId > 0, "m_tableId is 0");
    PickUpContact::bind(this, &ItemObject::onContact);
}

void ItemObject::onContact(const std::string& tag) {
    TLib::Console::trace("TriggerEnter : ItemObject");
    // The hook and the boat can reach it in the same step: the first takes it.
    if (!entity()->activeInHierarchy()) return;
    if (tag == eTag::Hook || tag == eTag::Boat) acquire();
}

void ItemObject::acquire() {
    auto* row = GameTableManager::instance()->getRow<TotalItemRow>(eTable::TotalItem, m_tableId);
    if (!row || row->type != eItemType::Material) return;
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    if (!items) return;
    // Adding to a full stock would be clamped away: the item stays at sea
    // and the player is told, instead of losing it for its respawn time.
    if (items->isFull(m_tableId, 1)) {
        GameMsgManager::send<MsgUIPopTriggerTextEffect>(UITriggerTextEffect::Type::Fishing,
                                                        StringHelper::get(eString::ItemFull));
        GameSoundManager::instance()->play(eResource::SeFail, TLib::SoundType::SE);
        return;
    }
    items->acquire(m_tableId, 1);

    entity()->setActive(false);
    if (GamePoolManager::isInstantiated())
        if (auto* effect = GamePoolManager::instance()->pop<CommonEffect>(ePool::ChestGetEffect))
            effect->initialize(transform()->position(), {0, 0, 0}, {1, 1, 1});
    // Keyed by this sea and the uid: the same uid on another map is another object.
    const FishingFieldMap* map = getComponentInParent<FishingFieldMap>();
    RespawnWorks::reserve(eScheduler::RespawnItem, map ? map->mapId() : 0, m_uid, m_respawnTime);
    GameSoundManager::instance()->play(eResource::SePositive, TLib::SoundType::SE);
}

void ItemObject::respawn() {
    entity()->setActive(true);
    transform()->setPosition(m_defaultPos);
}
