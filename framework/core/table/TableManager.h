#pragma once
// The registry of data tables by integer key, one per deriving manager:
//   class GameTableManager : public TLib::TableManager<GameTableManager> {
//   protected:
//       using TableManager::load;   // the override below would hide load<B>(...)
//       void load() override { loadAsync<RodTable>(eTable::Rod, "Table/RodTable", iv, key); ... }
//   };
// A table is registered once its read is complete; getTable of a key that
// is not registered (yet) throws, every other look-up logs and yields null.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Resources.h"
#include "framework/core/console/Console.h"
#include "framework/core/table/ITable.h"
#include "framework/core/base/PlainSingleton.h"

namespace TLib {

// Thrown by getTable (and the look-ups built on it) for a key with no table.
class TableKeyNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The part of TableManager<T> that does not depend on the manager's type.
class TableManagerCore {
public:
    using LoadingCallback = std::function<void()>;

    TableManagerCore();
    virtual ~TableManagerCore();
    TableManagerCore(const TableManagerCore&) = delete;
    TableManagerCore& operator=(const TableManagerCore&) = delete;

    bool existRow(int key, int row) { return findTable(key)->existRow(row); }
    int getRowCount(int key) { return findTable(key)->rowCount(); }
    int tableCount() const { return static_cast<int>(m_tables.size()); }

protected:
    // The table under key; throws TableKeyNotFound.
    ITable* findTable(int key) const;
    // Asserts a row id other than 0; the row or null (logged by the table).
    TableRow* findRow(int key, int row) const;

    // A key registered already throws std::invalid_argument, keeping the first table.
    void registerTable(int key, std::shared_ptr<ITable> table);
    // Registers the table when its read completes with a text and the table loaded.
    void subscribeRegistration(int key, std::shared_ptr<ITable> table,
                               const std::shared_ptr<engine::ResourceRequest>& request);

    LoadingCallback m_loadingCallback;

private:
    std::vector<std::pair<int, std::shared_ptr<ITable>>> m_tables;  // registration order
    std::unordered_map<int, std::shared_ptr<ITable>> m_index;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

template <class T>
class TableManager : public PlainSingleton<T>, public TableManagerCore {
public:
    // Keeps the callback (run after each table is registered), then load().
    virtual void initialize(LoadingCallback loadingCallback) {
        m_loadingCallback = std::move(loadingCallback);
        load();
    }

    // The table under key as a B (null when it is not a B); throws TableKeyNotFound.
    template <class B>
    B* getTable(int key) {
        return dynamic_cast<B*>(findTable(key));
    }

    template <class R>
    R* getRow(int key, int row) {
        return dynamic_cast<R*>(findRow(key, row));
    }

    using TableManagerCore::existRow;
    using TableManagerCore::getRowCount;
    using TableManagerCore::tableCount;

protected:
    TableManager() = default;

    // Starts the loads of the tables; the base has none.
    virtual void load() {}

    // Reads synchronously, then registers and calls the loading callback. A
    // missing text resource throws out of here and registers nothing; a key
    // registered already throws std::invalid_argument, keeping the first table.
    template <class B>
    void load(int key, const std::string& filePath, const std::string& cryptoIv, const std::string& cryptoKey) {
        auto table = std::make_shared<B>();
        table->load(filePath, cryptoIv, cryptoKey);
        registerTable(key, std::move(table));
    }

    // Registers on completion, after the table's own read (it subscribed
    // first), so loadDone has run by then. A table whose text resource is
    // missing is not registered.
    template <class B>
    std::shared_ptr<engine::ResourceRequest> loadAsync(int key, const std::string& filePath,
                                                       const std::string& cryptoIv, const std::string& cryptoKey) {
        auto table = std::make_shared<B>();
        auto request = table->loadAsync(filePath, cryptoIv, cryptoKey);
        subscribeRegistration(key, table, request);
        return request;
    }

    // Asset form: R is a TableAsset over the asset row type V.
    template <class B, class R, class V>
    void load(int key, const std::string& filePath) {
        auto table = std::make_shared<B>();
        table->template load<R, V>(filePath);
        registerTable(key, std::move(table));
    }
    template <class B, class R, class V>
    std::shared_ptr<engine::ResourceRequest> loadAsync(int key, const std::string& filePath) {
        auto table = std::make_shared<B>();
        auto request = table->template loadAsync<R, V>(filePath);
        subscribeRegistration(key, table, request);
        return request;
    }
};

}  // namespace TLib
