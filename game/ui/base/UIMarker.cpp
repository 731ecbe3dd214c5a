/*
 * Decides whether a notification marker should show, from the player's saved data and the game
 * tables. evaluate maps a marker type to one of the small rules above it, most of which answer
 * false when a record or row they need is missing. A marker registers with the marker manager on
 * waking and leaves on destruction, and apply turns the answer into the visibility of its content
 * object. Rules that concern a single item take its id from the marker's first argument.
 */
#include "game/ui/base/UIMarker.h"

#include <algorithm>
#include <optional>

#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/db/UserReelDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eBuildingType.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eQuestCategory.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/BoatTable.h"
#include "game/data/tables/ExchangeTable.h"
#include "game/data/tables/FarmAnimalTable.h"
#include "game/data/tables/FarmAnimalTypeTable.h"
#include "game/data/tables/FarmTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/HouseTable.h"
#include "game/data/tables/MarinaTable.h"
#include "game/ui/base/UIMarkerManager.h"

namespace {

// Only the first argument is looked at, and it may be an int, a building type or a 64-bit integer,
// which is narrowed to int. An empty list or another type gives no value, and rules that need an
// id then answer false.
std::optional<int> firstInt(const TLib::Args& args) {
    if (args.empty()) return std::nullopt;
    if (const int* v = TLib::getArg<int>(args, 0)) return *v;
    if (const eBuildingType* v = TLib::getArg<eBuildingType>(args, 0)) return static_cast<int>(*v);
    if (const int64_t* v = TLib::getArg<int64_t>(args, 0)) return static_cast<int>(*v);
    return std::nullopt;
}

template <class DB>
DB* db(eDB key) {
    return DBHelper::getDB<DB>(key);
}

GameTableManager* tables() { return GameTableManager::instance(); }

bool itemsEnough(const std::vector<int>& ids, const std::vector<int>& counts) {
    auto* items = db<UserItemDB>(eDB::Item);
    if (!items) return false;
    // Ids and counts are paired by position up to the shorter list. With three ids and two counts
    // the third id is not checked, and with empty lists the cost counts as met.
    const size_t n = std::min(ids.size(), counts.size());
    for (size_t i = 0; i < n; ++i)
        if (!items->isEnough(ids[i], counts[i])) return false;
    return true;
}

int altarLevel() {
    auto* altar = db<UserAltarDB>(eDB::Altar);
    // The altar's level stands for the player's level in the building rule; without an altar
    // record it is 0, which shuts out rows that need level 1 or more.
    return altar ? altar->level() : 0;
}

// The building's next row is within the player's level and its cost within reach.
template <class DB, class Row>
bool canUpgradeBuilding(eDB key, eTable table) {
    DB* building = db<DB>(key);
    if (!building || building->isMaxUpgrade()) return false;
    // A table id of 0 has no current row to follow, so row 1 is the one to check.
    int nextId = 1;
    if (building->tableId() != 0) {
        const Row* cur = tables()->findRow<Row>(table, building->tableId());
        // A next id of 0 or less ends the chain, so there is nothing left to upgrade to.
        if (!cur || cur->nextId <= 0) return false;
        nextId = cur->nextId;
    }
    const Row* next = tables()->findRow<Row>(table, nextId);
    // With the building at row 3, whose next id is 4, and row 4 needing level 5, an altar at level
    // 4 gives false here before the cost is even looked at.
    if (!next || next->needUserLevel > altarLevel()) return false;
    return itemsEnough(next->needItemLinkIds, next->needItemCounts);
}

bool farmUpgrade() { return canUpgradeBuilding<UserFarmDB, FarmRow>(eDB::Farm, eTable::Farm); }
bool houseUpgrade() { return canUpgradeBuilding<UserHouseDB, HouseRow>(eDB::House, eTable::House); }
bool marinaUpgrade() { return canUpgradeBuilding<UserMarinaDB, MarinaRow>(eDB::Marina, eTable::Marina); }

template <class DB>
bool gearUpgrade(eDB key) {
    DB* gear = db<DB>(key);
    return gear && gear->canUpgrade();
}

// No advert-feed cool-down runs for the aquarium.
bool feedReady(int fishFarmId) {
    auto* farms = db<UserFishFarmDB>(eDB::FishFarm);
    // An aquarium the player does not have is not ready, whatever the scheduler holds.
    if (!farms || !farms->fishFarms().contains(fishFarmId)) return false;
    // Without a scheduler no cool-down can be found, so an owned aquarium counts as ready.
    if (!GameSchedulerManager::isInstantiated()) return true;
    ScheduleWork* work = GameSchedulerManager::instance()->GetScheduleWork(eScheduler::AdsFeed, fishFarmId);
    // Ready means that no work is registered under this aquarium's id, or that the registered work
    // has ended.
    return !work || work->IsEnd();
}

bool anyFeedReady() {
    auto* farms = db<UserFishFarmDB>(eDB::FishFarm);
    if (!farms) return false;
    for (const auto& [id, farm] : farms->fishFarms())
        if (feedReady(id)) return true;
    return false;
}

int farmLevelId() {
    auto* farm = db<UserFarmDB>(eDB::Farm);
    return farm ? farm->tableId() : 0;
}

int needFarmOf(int typeId) {
    const auto* type = tables()->findRow<FarmAnimalTypeRow>(eTable::FarmAnimalType, typeId);
    // An animal type without a table row needs farm 0, so it is not held back by the farm.
    return type ? type->needFarmLinkId : 0;
}

bool farmItems() {
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    if (!animals) return false;
    const int farm = farmLevelId();
    for (const auto& [id, animal] : animals->animals()) {
        // The early return relies on the animals coming in rising order of the farm they need.
        // With farm 2 and needs of 1, 2 and 3, the first two are checked for finished work and the
        // third ends the search.
        if (needFarmOf(animal.typeId) > farm) return false;  // the animals beyond are locked too
        if (animal.isWorkComplete) return true;
    }
    return false;
}

bool eachFarmItem(int farmAnimalId) {
    auto* animals = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    const UserFarmAnimalDB::Animal* animal = animals ? animals->getAnimal(farmAnimalId) : nullptr;
    if (!animal) return false;
    // The same two conditions as in farmItems, applied to one animal: its farm requirement is
    // reached and its work is complete.
    return farmLevelId() >= needFarmOf(animal->typeId) && animal->isWorkComplete;
}

bool eachMarinaBoat(int boatId) {
    auto* boats = db<UserBoatDB>(eDB::Boat);
    auto* marina = db<UserMarinaDB>(eDB::Marina);
    const auto* row = tables()->findRow<BoatRow>(eTable::Boat, boatId);
    // A boat already acquired shows no marker, and neither does an id without a row.
    if (!boats || !marina || !row || boats->isAcquired(boatId)) return false;
    // The marina's table id is compared directly with the one the boat needs, so ids must rise
    // with the marina's level.
    return marina->tableId() >= row->needMarinaId && itemsEnough(row->needItemLinkIds, row->needItemCounts);
}

// Some boat of the table can be built now: the per-boat rule, for boats whose build has not started.
bool marinaBoats() {
    auto* boats = db<UserBoatDB>(eDB::Boat);
    auto* table = tables()->getTable<BoatTable>(eTable::Boat);
    if (!boats || !table) return false;
    bool any = false;
    table->forEach([&](int id, const BoatRow*) {
        // The contains test also leaves out boats that have a record but are not acquired yet,
        // which eachMarinaBoat alone would let through. Once a boat is found, the remaining rows
        // skip the costlier checks.
        if (!any && !boats->boats().contains(id) && eachMarinaBoat(id)) any = true;
    });
    return any;
}

bool eachExchange(int exchangeId) {
    const auto* row = tables()->findRow<ExchangeRow>(eTable::Exchange, exchangeId);
    auto* items = db<UserItemDB>(eDB::Item);
    // Holding exactly the needed amount is enough: 10 items against a need of 10 shows the marker,
    // 9 does not.
    return row && items && items->getCount(row->needItemLinkId) >= row->needItemValue;
}

bool exchangeAll() {
    auto* table = tables()->getTable<ExchangeTable>(eTable::Exchange);
    if (!table) return false;
    bool any = false;
    table->forEach([&](int id, const ExchangeRow*) {
        // The walk visits the remaining rows after a hit, but the flag stops them from being
        // evaluated.
        if (!any && eachExchange(id)) any = true;
    });
    return any;
}

bool fishnet() {
    auto* carry = db<UserCarryDB>(eDB::Carry);
    auto* status = db<UserStatusDB>(eDB::Status);
    // Shows when the net is full or over: 20 carried of 20 gives true, 19 gives false.
    return carry && status && carry->count() >= status->maxCarry();
}

}  // namespace

// Reads saved state and changes nothing, so it can be asked again whenever the data may have
// changed. The group types combine the same rules as the single ones, which keeps a parent marker
// in step with its children.
bool UIMarker::evaluate(eMarkerType markerType, const TLib::Args& args) {
    const std::optional<int> arg = firstInt(args);
    switch (markerType) {
        case eMarkerType::Land: return farmUpgrade() || houseUpgrade() || marinaUpgrade();
        case eMarkerType::Fishnet: return fishnet();
        case eMarkerType::FishingUpgradeAll:
            return gearUpgrade<UserRodDB>(eDB::Rod) || gearUpgrade<UserReelDB>(eDB::Reel) ||
                   gearUpgrade<UserFishingLineDB>(eDB::FishingLine);
        case eMarkerType::EachFishingUpgrade:
            if (!arg) return false;
            // The argument picks the gear as 0 for rod, 1 for line and 2 for reel; other numbers
            // show nothing.
            if (*arg == 0) return gearUpgrade<UserRodDB>(eDB::Rod);
            if (*arg == 1) return gearUpgrade<UserFishingLineDB>(eDB::FishingLine);
            if (*arg == 2) return gearUpgrade<UserReelDB>(eDB::Reel);
            return false;
        case eMarkerType::FishFarmAll:
        case eMarkerType::FishFarmFeeds: return anyFeedReady();
        // The argument is tested before it is read, so a marker without an id gives false.
        case eMarkerType::EachFishFarmFeed: return arg && feedReady(*arg);
        case eMarkerType::QuestAll:
            return QuestHelper::canComplete(eQuestCategory::MainTrack) ||
                   QuestHelper::canComplete(eQuestCategory::Daily);
        case eMarkerType::MainQuest: return QuestHelper::canComplete(eQuestCategory::MainTrack);
        case eMarkerType::DailyQuest: return QuestHelper::canComplete(eQuestCategory::Daily);
        case eMarkerType::FarmAll: return farmUpgrade() || farmItems();
        case eMarkerType::FarmItems: return farmItems();
        case eMarkerType::FarmUpgrade: return farmUpgrade();
        case eMarkerType::HouseAll:
        case eMarkerType::HouseUpgrade: return houseUpgrade();
        // Lights for either reason, the marina's own next row or a boat that can be built now.
        case eMarkerType::MarinaAll: return marinaUpgrade() || marinaBoats();
        case eMarkerType::MarinaBoats: return marinaBoats();
        case eMarkerType::MarinaUpgrade: return marinaUpgrade();
        case eMarkerType::EachFarmItem: return arg && eachFarmItem(*arg);
        case eMarkerType::EachMarinaBoat: return arg && eachMarinaBoat(*arg);
        case eMarkerType::EachBuildingUpgrade:
            if (!arg) return false;
            // The argument arrives as a plain int even when it was given as a building type, so
            // the enum values are cast for the comparison.
            if (*arg == static_cast<int>(eBuildingType::House)) return houseUpgrade();
            if (*arg == static_cast<int>(eBuildingType::Farm)) return farmUpgrade();
            if (*arg == static_cast<int>(eBuildingType::Marina)) return marinaUpgrade();
            return false;
        case eMarkerType::EachExchange: return arg && eachExchange(*arg);
        case eMarkerType::ExchangeAll: return exchangeAll();
        // These types have no rule here, so their content stays hidden.
        case eMarkerType::Map:
        case eMarkerType::ShopAll:
        case eMarkerType::ShopCharacters:
        case eMarkerType::EachShopCharacter: return false;
    }
    return false;
}

void UIMarker::awake() { UIMarkerManager::addListener(this); }

void UIMarker::onDestroy() { UIMarkerManager::removeListener(this); }

void UIMarker::setData(eMarkerType markerType, TLib::Args args) {
    // The marker leaves under its old type and is added again under the new one, so the manager
    // can read the matching type from it at both calls.
    UIMarkerManager::removeListener(this);
    m_markerType = markerType;
    UIMarkerManager::addListener(this);
    m_args = std::move(args);
}

void UIMarker::apply() {
    const bool show = evaluate(m_markerType, m_args);
    // Only the content object is switched, and only on a change; the marker's own entity keeps its
    // state here. A marker without content does nothing.
    if (auto* content = m_objContent.get(); content && content->activeSelf() != show) content->setActive(show);
}

void UIMarkerAnimal::awake() {
    UIMarker::awake();
    // The id is added at the end of the arguments. Since evaluate reads the first one, this id is
    // the one used when the list was empty before.
    m_args.push_back(m_farmAnimalId);
}

void UIMarkerAnimal::apply() {
    UIMarker::apply();
    // The result is read back from the content's own flag, so the rule is not evaluated twice.
    // Without a content object it counts as hidden.
    const bool show = m_objContent && m_objContent->activeSelf();
    // Here the whole entity follows the content, so an animal with nothing to show takes its
    // marker out of the scene entirely.
    if (entity()->activeSelf() != show) entity()->setActive(show);
}
