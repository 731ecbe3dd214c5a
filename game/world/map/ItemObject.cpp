#include "game/world/map/ItemObject.h"

#include "engine/core/Entity.h"
#include "engine/time/Clock.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eItemType.h"
#include "game/data/keys/ePool.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTag.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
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
#include "game/world/map/MapManager.h"
#include "game/world/map/PickUpContact.h"

namespace {

void respawnItem(int uid) {
    if (!MapManager::isInstantiated()) return;
    if (!MsgTargets::playScene()) return;
    if (FishingFieldMap* map = MapManager::instance()->fishingFieldMap())
        if (ItemObject* item = map->getItem(uid)) item->respawn();
}

}  // namespace

void ItemObject::awake() {
    m_cachedTransform = transform();
    m_defaultPos = transform()->position();
    TLib::Console::assertion(m_tableId > 0, "m_tableId is 0");
    PickUpContact::bind(this, &ItemObject::onContact);
}

void ItemObject::onContact(const std::string& tag) {
    TLib::Console::trace("TriggerEnter : ItemObject");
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
    if (GameSchedulerManager::isInstantiated())
        GameSchedulerManager::instance()->CreateScheduler(
            eScheduler::RespawnItem, m_uid, engine::Clock::now(), engine::TimeSpan::fromSeconds(m_respawnTime),
            [uid = m_uid](int) { respawnItem(uid); }, false);
    GameSoundManager::instance()->play(eResource::SePositive, TLib::SoundType::SE);
}

void ItemObject::respawn() {
    entity()->setActive(true);
    transform()->setPosition(m_defaultPos);
}
