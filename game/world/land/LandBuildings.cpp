/*
 * Shows the island's buildings at the level the player has reached and ties each island button to
 * its building. For the house, marina and farm, initialize reads the level id from the matching
 * database, setUp gathers the level objects by name, and the virtual activeObject passes the
 * table's rows to showLevels. The name in a table row is the only link between a row and its scene
 * objects. The farm then makes a second pass over the same map for its animal pens, while the
 * altar has no levels and only points its button.
 */
#include "game/world/land/LandBuildings.h"

#include <exception>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/FarmAnimalTypeTable.h"
#include "game/data/tables/FarmTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/HouseTable.h"
#include "game/data/tables/MarinaTable.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/island/UILandObjectsPanel.h"
#include "game/ui/play/UIPlayWindow.h"

namespace {
// The table, or null (logged) when it is not registered: the island then shows no levels.
template <class Row>
TLib::Table<Row>* tableOrNull(eTable key) {
    try {
        // getTable reports a failure by throwing; catching it here lets callers handle a null
        // pointer instead.
        return GameTableManager::instance()->getTable<TLib::Table<Row>>(key);
    } catch (const std::exception& e) {
        TLib::Console::warning("Land building: {0}", std::string(e.what()));
        return nullptr;
    }
}

// Copies id and name pairs in the table's own order, skipping null rows. A missing table gives an
// empty list, so showLevels finds no match for a positive id and leaves every level unbuilt.
template <class Row>
std::vector<std::pair<int, std::string>> namesOf(eTable key) {
    std::vector<std::pair<int, std::string>> out;
    auto* table = tableOrNull<Row>(key);
    if (!table) return out;
    table->forEach([&out](int id, Row* row) {
        if (row) out.emplace_back(id, row->activeObjectName);
    });
    return out;
}

template <class DB>
int tableIdOf(eDB key) {
    // Without a database the id is 0, which showLevels treats as nothing built.
    DB* db = DBHelper::getDB<DB>(key);
    return db ? db->tableId() : 0;
}
}  // namespace

template <class T>
void LandBuilding<T>::awake() {
    TLib::Console::assertion(static_cast<bool>(m_buttonDummy), "m_buttonDummy is null");
}

template <class T>
void LandBuilding<T>::setUp(int tableId) {
    bool windowOpen = GameUIManager::isInstantiated() &&
                      GameUIManager::instance()->getWindowByPath<UIPlayWindow>(UIPlayWindow::kPath) != nullptr;
    TLib::Console::assertion(windowOpen, "UIPlayWindow is not open");
    // Clearing first keeps a repeated setUp from listing the same object twice. The map must be
    // filled before activeObject runs, since that looks objects up in it by name. Several objects
    // may share a name, and they are then switched together.
    m_landObjs.clear();
    for (T* obj : engine::World::instance().findObjectsOfType<T>(true)) m_landObjs[obj->activeName()].emplace_back(obj);
    activeObject(tableId);
}

template <class T>
void LandBuilding<T>::deactiveAll() {
    for (auto& [name, list] : m_landObjs)
        for (auto& obj : list)
            if (obj) obj->setBuilt(false);
}

template <class T>
void LandBuilding<T>::showLevels(int tableId, const std::vector<std::pair<int, std::string>>& rows) {
    // Resetting comes before the early returns, so an id of zero or below, or one without a row,
    // still ends with every object unbuilt.
    deactiveAll();
    if (tableId <= 0) return;
    std::string current;
    bool found = false;
    for (const auto& [id, name] : rows)
        if (id == tableId) {
            // The loop runs on after a match, so with duplicate ids the last row's name is used.
            current = name;
            found = true;
        }
    if (!found) {
        // A level the table does not hold: nothing to show beyond the placeholders.
        TLib::Console::warning("Land building: table id {0} has no row; every level stays unbuilt", tableId);
        return;
    }
    // With rows 1, 2 and 3 and tableId 2, level 2 is built, level 1 is switched off with its
    // placeholders hidden (2 < 1 is false), and level 3 is switched off with its placeholders
    // shown (2 < 3).
    for (const auto& [id, name] : rows) {
        auto it = m_landObjs.find(name);
        // A row may name an object that is not in the loaded scenes; it is skipped.
        if (it == m_landObjs.end()) continue;
        for (auto& obj : it->second) {
            if (!obj) continue;
            // Compares names, not ids, so when several rows share the current name, the passes for
            // the other rows keep the object built too.
            if (obj->activeName() == current) {
                obj->setBuilt(true);
            } else {
                obj->entity()->setActive(false);
                obj->setPlaceholdersShown(tableId < id);
            }
        }
    }
}

// The member bodies live in this source file, so other files can link only against the types
// instantiated here; a building with a new object type needs its own line.
template class LandBuilding<LandHouseObject>;
template class LandBuilding<LandFarmObject>;
template class LandBuilding<LandMarinaObject>;

// The play window's island button follows this building's anchor.
template <class Button>
void pointButton(Button* (UILandObjectsPanel::*which)() const, engine::Transform* anchor) {
    UILandObjectsPanel* panel = UILandObjectsPanel::ofPlayWindow();
    // The panel is shown even if the requested button turns out to be null; without a panel
    // nothing happens.
    if (panel) panel->setShown(true);
    if (Button* button = panel ? (panel->*which)() : nullptr) button->follow(anchor);
}

void LandHouse::initialize() {
    setUp(tableIdOf<UserHouseDB>(eDB::House));
    pointButton(&UILandObjectsPanel::uiLandHouseButton, buttonDummy());
}
void LandHouse::activeObject(int tableId) { showLevels(tableId, namesOf<HouseRow>(eTable::House)); }

void LandMarina::initialize() {
    setUp(tableIdOf<UserMarinaDB>(eDB::Marina));
    pointButton(&UILandObjectsPanel::uiLandMarinaButton, buttonDummy());
}
void LandMarina::activeObject(int tableId) { showLevels(tableId, namesOf<MarinaRow>(eTable::Marina)); }

void LandFarm::initialize() {
    setUp(tableIdOf<UserFarmDB>(eDB::Farm));
    pointButton(&UILandObjectsPanel::uiLandFarmButton, buttonDummy());
}
void LandFarm::activeObject(int tableId) {
    // Must run before the pens: it starts by setting every object in the map to unbuilt, pens
    // included, and would undo them if called later.
    showLevels(tableId, namesOf<FarmRow>(eTable::Farm));
    auto* pens = tableOrNull<FarmAnimalTypeRow>(eTable::FarmAnimalType);
    if (!pens) return;
    pens->forEach([this, tableId](int, FarmAnimalTypeRow* row) {
        if (!row) return;
        auto it = m_landObjs.find(row->activeObjectName);
        if (it == m_landObjs.end()) return;
        // A pen opens once the farm level reaches its needFarmLinkId: with a need of 3, farm id 2
        // leaves it unbuilt and 3 or 4 builds it.
        for (auto& obj : it->second)
            if (obj) obj->setBuilt(tableId >= row->needFarmLinkId);
    });
}

void LandAltar::awake() { TLib::Console::assertion(static_cast<bool>(m_buttonDummy), "m_buttonDummy is null"); }
void LandAltar::initialize() {
    // The base setup is called explicitly because this override replaces it.
    LandObject::initialize();
    pointButton(&UILandObjectsPanel::uiLandAltarButton, buttonDummy());
}

void LandDeco::awake() { TLib::Console::assertion(static_cast<bool>(m_skeleton), "m_skeleton is null"); }
