/*
 * Loads the game's tables and answers lookups in them by table key and row id. In the game, load()
 * hands a coroutine to the scene manager, which starts all requests and raises m_isLoaded when
 * each one reports done; the editor path loads just a few tables and leaves that flag alone.
 * Lookups end in a null row or an empty or zero value when nothing is found, so callers need no
 * error handling. Missing rows are remembered so that each is logged once.
 */
#include "game/data/tables/GameTableManager.h"

#include <algorithm>
#include <vector>

#include "framework/core/console/Console.h"
#include "game/data/tables/AchievementsTable.h"
#include "game/data/tables/AdsIdTable.h"
#include "game/data/tables/AdsSystemTable.h"
#include "game/data/tables/AltarTable.h"
#include "game/data/tables/BoatTable.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/tables/CharacterTable.h"
#include "game/data/tables/ChestTable.h"
#include "game/data/tables/CommonTable.h"
#include "game/data/tables/CutSceneTable.h"
#include "game/data/tables/DailyQuestTable.h"
#include "game/data/tables/DecoTable.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/ExchangeTable.h"
#include "game/data/tables/FarmAnimalTable.h"
#include "game/data/tables/FarmAnimalTypeTable.h"
#include "game/data/tables/FarmTable.h"
#include "game/data/tables/FishFarmChestTable.h"
#include "game/data/tables/FishFarmSlotTable.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/FishingLineTable.h"
#include "game/data/tables/FoodItemTable.h"
#include "game/data/tables/HouseTable.h"
#include "game/data/tables/InAppTable.h"
#include "game/data/tables/LanguageTable.h"
#include "game/data/tables/MainQuestTable.h"
#include "game/data/tables/MainQuestTrackTable.h"
#include "game/data/tables/MapTable.h"
#include "game/data/tables/MarinaTable.h"
#include "game/data/tables/MusicTable.h"
#include "game/data/tables/NormalSummonTable.h"
#include "game/data/tables/PreOrderRewardTable.h"
#include "game/data/tables/QuestTypeTable.h"
#include "game/data/tables/ReelTable.h"
#include "game/data/tables/ResourceTable.h"
#include "game/data/tables/RewardPackageTable.h"
#include "game/data/tables/RewardTable.h"
#include "game/data/tables/RodTable.h"
#include "game/data/tables/ShopTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/tables/TutorialTable.h"
#include "game/data/tables/UnlockTable.h"
#include "game/flow/scene/GameSceneManager.h"

// Returns before the tables are ready, as the work goes on in the coroutine; readers have to wait
// for m_isLoaded. Without a scene manager nothing is started and the flag stays as it was.
void GameTableManager::load() {
    GameSceneManager* sceneManager = GameSceneManager::instance();
    if (!sceneManager) {
        TLib::Console::error("Failed GameTableManager load(), no scene manager to run the load");
        return;
    }
    // The coroutine runs as a member of this manager and writes to it at the end, so the manager
    // must outlive the routine.
    sceneManager->startRoutine(coLoad());
}

engine::Routine GameTableManager::coLoad() {
    // All loads start in this one step, in this order.
    std::vector<std::shared_ptr<engine::ResourceRequest>> requests;
    // Each line ties three things together: the table class, the key lookups use and the resource
    // path. A new table needs a line here, or the game's load never requests it. The vector lives
    // in the coroutine's frame, so it holds on to the requests across the waits below.
    requests.push_back(loadAsync<CommonTable>(eTable::Common, "Table/CommonTable"));
    requests.push_back(loadAsync<AltarTable>(eTable::Altar, "Table/AltarTable"));
    requests.push_back(loadAsync<HouseTable>(eTable::House, "Table/HouseTable"));
    requests.push_back(loadAsync<FarmTable>(eTable::Farm, "Table/FarmTable"));
    requests.push_back(loadAsync<FishFarmTable>(eTable::FishFarm, "Table/FishFarmTable"));
    requests.push_back(loadAsync<FishFarmSlotTable>(eTable::FishFarmSlot, "Table/FishFarmSlotTable"));
    requests.push_back(loadAsync<FishFarmChestTable>(eTable::FishFarmChest, "Table/FishFarmChestTable"));
    requests.push_back(loadAsync<MarinaTable>(eTable::Marina, "Table/MarinaTable"));
    requests.push_back(loadAsync<FarmAnimalTable>(eTable::FarmAnimal, "Table/FarmAnimalTable"));
    requests.push_back(loadAsync<FarmAnimalTypeTable>(eTable::FarmAnimalType, "Table/FarmAnimalTypeTable"));
    requests.push_back(loadAsync<FishTable>(eTable::Fish, "Table/FishTable"));
    requests.push_back(loadAsync<MapTable>(eTable::Map, "Table/MapTable"));
    requests.push_back(loadAsync<CharacterTable>(eTable::Character, "Table/CharacterTable"));
    requests.push_back(loadAsync<BoatTable>(eTable::Boat, "Table/BoatTable"));
    requests.push_back(loadAsync<ChestTable>(eTable::Chest, "Table/ChestTable"));
    requests.push_back(loadAsync<MainQuestTrackTable>(eTable::MainQuestTrack, "Table/MainQuestTrackTable"));
    requests.push_back(loadAsync<MainQuestTable>(eTable::MainQuest, "Table/MainQuestTable"));
    requests.push_back(loadAsync<DailyQuestTable>(eTable::DailyQuest, "Table/DailyQuestTable"));
    requests.push_back(loadAsync<DecoTable>(eTable::Deco, "Table/DecoTable"));
    requests.push_back(loadAsync<BuffTypeTable>(eTable::BuffType, "Table/BuffTypeTable"));
    requests.push_back(loadAsync<QuestTypeTable>(eTable::QuestType, "Table/QuestTypeTable"));
    requests.push_back(loadAsync<RodTable>(eTable::Rod, "Table/RodTable"));
    requests.push_back(loadAsync<ReelTable>(eTable::Reel, "Table/ReelTable"));
    requests.push_back(loadAsync<FishingLineTable>(eTable::FishingLine, "Table/FishingLineTable"));
    requests.push_back(loadAsync<TotalItemTable>(eTable::TotalItem, "Table/TotalItemTable"));
    requests.push_back(loadAsync<EquipmentItemTable>(eTable::EquipmentItem, "Table/EquipmentItemTable"));
    requests.push_back(loadAsync<FoodItemTable>(eTable::FoodItem, "Table/FoodItemTable"));
    requests.push_back(loadAsync<InAppTable>(eTable::InApp, "Table/InAppTable"));
    requests.push_back(loadAsync<ShopTable>(eTable::Shop, "Table/ShopTable"));
    requests.push_back(loadAsync<RewardTable>(eTable::Reward, "Table/RewardTable"));
    requests.push_back(loadAsync<RewardPackageTable>(eTable::RewardPackage, "Table/RewardPackageTable"));
    requests.push_back(loadAsync<NormalSummonTable>(eTable::NormalSummon, "Table/NormalSummonTable"));
    requests.push_back(loadAsync<AdsIdTable>(eTable::AdsId, "Table/AdsIdTable"));
    requests.push_back(loadAsync<AdsSystemTable>(eTable::AdsSystem, "Table/AdsSystemTable"));
    requests.push_back(loadAsync<ResourceTable>(eTable::Resource, "Table/ResourceTable"));
    requests.push_back(loadAsync<LanguageTable>(eTable::Language, "Table/LanguageTable"));
    requests.push_back(loadAsync<MusicTable>(eTable::Music, "Table/MusicTable"));
    requests.push_back(loadAsync<UnlockTable>(eTable::Unlock, "Table/UnlockTable"));
    requests.push_back(loadAsync<ExchangeTable>(eTable::Exchange, "Table/ExchangeTable"));
    requests.push_back(loadAsync<TutorialTable>(eTable::Tutorial, "Table/TutorialTable"));
    requests.push_back(loadAsync<CutSceneTable>(eTable::CutScene, "Table/CutSceneTable"));
    requests.push_back(loadAsync<AchievementsTable>(eTable::Achievements, "Table/AchievementsTable"));
    requests.push_back(loadAsync<PreOrderRewardTable>(eTable::PreOrderReward, "Table/PreOrderRewardTable"));

    for (;;) {
        if (requests.empty()) co_return;
        // Every request, not only the last one started: start-up reads tables
        // right after this, and requests need not finish in start order.
        const bool allDone = std::all_of(requests.begin(), requests.end(),
                                         [](const std::shared_ptr<engine::ResourceRequest>& r) { return r->isDone(); });
        if (allDone) {
            // Set only after the whole list is done, so one slow request holds the flag back for
            // all tables. If all are done at the first check, no frame is waited.
            m_isLoaded = true;
            co_return;
        }
        // Gives control back until the next frame, so the check runs once a frame and does not
        // block the game.
        co_await engine::nextFrame();
    }
}

// A small load for use outside the normal start-up: fish, chests and resources only. Other tables
// are not loaded by it, and m_isLoaded is not touched.
void GameTableManager::loadTableForEditor() {
    if (m_isTableForEditorLoaded) return;
    // Set before the loads, so later calls return at once whatever the outcome of these three.
    m_isTableForEditorLoaded = true;
    load<FishTable>(eTable::Fish, "Table/FishTable");
    load<ChestTable>(eTable::Chest, "Table/ChestTable");
    load<ResourceTable>(eTable::Resource, "Table/ResourceTable");
}

// Finds a row by key and id without knowing its type, through the common table interface. An
// unknown table and an unknown id both end in null, and both go through the same once-only
// warning.
TLib::TableRow* GameTableManager::findTableRow(eTable key, int id) {
    if (id == 0) return nullptr;  // 0 names no row
    TLib::ITable* table = nullptr;
    try {
        // A key with no table throws; the catch leaves table null, so the case is handled below
        // like a missing row.
        table = getTable<TLib::ITable>(key);
    } catch (const TLib::TableKeyNotFound&) {}
    // The table is asked first each time, so a pair noted as missing earlier is still found once
    // its row is there.
    if (table && table->existRow(id)) return table->getRow(id);
    // The insert reports true only for a new pair: asking twice for id 999 of one table warns the
    // first time and is silent the second. This keeps a lookup repeated each frame from flooding
    // the log. A miss before loading is done also counts as the one warning for its pair.
    if (m_missingRows.insert({static_cast<int>(key), id}).second)
        TLib::Console::warning("findRow(): row {0} of table {1} is not found", id, static_cast<int>(key));
    return nullptr;
}

// Returns the path the resource row puts together, or an empty string when there is no such row,
// so an empty result means not found or no path.
std::string GameTableManager::getResourceFullPath(int resourceId) {
    const ResourceRow* row = getRow<ResourceRow>(eTable::Resource, resourceId);
    return row ? row->fullPath() : std::string();
}

// Gives only the stored file name, where getResourceFullPath asks the row to build the whole path.
// The string is a copy, so it stays good if the table is loaded again.
std::string GameTableManager::getResourceFileName(int resourceId) {
    const ResourceRow* row = getRow<ResourceRow>(eTable::Resource, resourceId);
    return row ? row->fileName : std::string();
}

// The numeric value of the eCommon entry is the row id, so the enum's numbers must match the ids
// in the table data. A result of 0 can mean a missing row, text that did not parse, or a real 0;
// callers that must tell these apart can read the text instead.
int GameTableManager::getCommonIntValue(eCommon key) {
    const CommonRow* row = getRow<CommonRow>(eTable::Common, static_cast<int>(key));
    return row ? row->intValue() : 0;
}

// Reads the float form made at load, so no text is parsed per call. It is held apart from the
// integer form and does not pass through it, so a fraction is kept.
float GameTableManager::getCommonFloatValue(eCommon key) {
    const CommonRow* row = getRow<CommonRow>(eTable::Common, static_cast<int>(key));
    return row ? row->floatVlaue() : 0.0f;
}

// Returns the text as stored, which is the way to read settings that are not numbers; a missing
// row gives an empty string.
std::string GameTableManager::getCommonStringValue(eCommon key) {
    const CommonRow* row = getRow<CommonRow>(eTable::Common, static_cast<int>(key));
    return row ? row->value : std::string();
}
