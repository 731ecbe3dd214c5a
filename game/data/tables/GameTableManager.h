#pragma once
// The game's registry of data tables. At start-up it starts the loads of all
// 43 tables in one frame, Common first, and is loaded once every one of them
// has completed. Rows are read by eTable id and row id; the Common table's
// tuning values by eCommon key and the Resource table's paths by resource id.
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/scene/Resources.h"
#include "engine/core/Routine.h"
#include "framework/core/table/TableManager.h"
#include "game/data/settings/TableCipherKeys.h"
#include "game/data/keys/eCommon.h"
#include "game/data/keys/eTable.h"

class GameTableManager : public TLib::TableManager<GameTableManager> {
public:
    GameTableManager() = default;  // public for the singleton's creation

    using TableManager::existRow;
    using TableManager::getRow;
    using TableManager::getRowCount;
    using TableManager::getTable;

    template <class B>
    B* getTable(eTable key) {
        return TableManager::getTable<B>(static_cast<int>(key));
    }
    template <class R>
    R* getRow(eTable key, int row) {
        return TableManager::getRow<R>(static_cast<int>(key), row);
    }
    bool existRow(eTable key, int row) { return TableManager::existRow(static_cast<int>(key), row); }

    // The row as an R, or null (never a throw) when the id is 0, the table is
    // not loaded, it has no such row or the row is not an R. For ids that come
    // from save files and other tables, where a miss is expected: a miss of a
    // real id is logged as a warning once per table and id, not as an error on
    // every look-up.
    template <class R>
    R* findRow(eTable key, int id) {
        return dynamic_cast<R*>(findTableRow(key, id));
    }
    bool hasRow(eTable key, int id) { return findTableRow(key, id) != nullptr; }
    int getRowCount(eTable key) { return TableManager::getRowCount(static_cast<int>(key)); }

    // True once every load started by the load routine has completed.
    bool isLoaded() const { return m_isLoaded; }

    // The frame-driven load of all tables (started by load() on the scene manager).
    engine::Routine coLoad();

    // One table under its id, read with the table cipher keys (vector before key).
    template <class T>
    void load(eTable key, const std::string& filename) {
        TableManager::load<T>(static_cast<int>(key), filename, TableCipherKeys::iv(), TableCipherKeys::key());
    }
    template <class T>
    std::shared_ptr<engine::ResourceRequest> loadAsync(eTable key, const std::string& filename) {
        return TableManager::loadAsync<T>(static_cast<int>(key), filename, TableCipherKeys::iv(),
                                          TableCipherKeys::key());
    }
    // Asset form (table, asset table and asset row types), never enciphered.
    template <class B, class R, class V>
    void load(eTable key, const std::string& filename) {
        TableManager::load<B, R, V>(static_cast<int>(key), filename);
    }
    template <class B, class R, class V>
    std::shared_ptr<engine::ResourceRequest> loadAsync(eTable key, const std::string& filename) {
        return TableManager::loadAsync<B, R, V>(static_cast<int>(key), filename);
    }

    // The Fish, Chest and Resource tables, read synchronously, once.
    void loadTableForEditor();

    // The Resource row's full path and file name; "" (with the not-found log) when there is no row.
    std::string getResourceFullPath(int resourceId);
    std::string getResourceFileName(int resourceId);

    // The Common row's parsed forms and text; 0, 0.0 and "" (with the
    // not-found log) when the key has no row.
    int getCommonIntValue(eCommon key);
    float getCommonFloatValue(eCommon key);
    std::string getCommonStringValue(eCommon key);

protected:
    // A plain singleton runs no frames: the routine runs on the scene manager.
    void load() override;

private:
    TLib::TableRow* findTableRow(eTable key, int id);

    std::set<std::pair<int, int>> m_missingRows;  // (table, id) misses logged already
    bool m_isLoaded = false;
    bool m_isTableForEditorLoaded = false;
};
