#pragma once
// One data table: rows of type T keyed by id, in the order of the table
// file. T derives from TableRow and has a schema; the JSON is read in the
// strict mode, so a member T does not know rejects the whole table.
//
// Reading never leaves a table half-read: an unreadable text (bad JSON,
// invalid UTF-8 after decryption, a type error, an unknown member) gives an
// empty table with one error line; a row whose id is already taken is
// logged and skipped. Either way the read finishes and loadDone() runs. A
// missing text resource is the one failure the synchronous load throws.
//
// The asset form's table types (TableAsset) are in TableAsset.h, which the
// source files that load a table in that form include.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/SchemaCore.h"
#include "engine/scene/Resources.h"
#include "framework/core/console/Console.h"
#include "framework/core/table/ITable.h"

namespace TLib {

// The part of Table<T> that does not depend on the row type.
class TableCore : public ITable {
protected:
    // Asserts "Failed load table, not found {0}" and throws std::runtime_error
    // when the text resource is missing.
    static void requireAsset(const std::string& filePath, const std::shared_ptr<const engine::TextAsset>& asset);
    // The table's JSON: the asset's text, deciphered when both iv and key are set.
    static std::string tableText(const engine::TextAsset& asset, const std::string& cryptoIv,
                                 const std::string& cryptoKey);
    // Reads a JSON array of rows strictly through the row type's schema;
    // newRow() gives a fresh row of that type to fill, in file order. False,
    // with one error line, when the text does not read: the rows given out
    // are then to be dropped.
    static bool readRows(const std::string& text, const engine::json::SchemaCore& schema,
                         const std::function<void*()>& newRow);
    // One JSON object read strictly into *out (of the schema's type); false
    // with one error line when the text does not read.
    static bool readObject(const std::string& text, const engine::json::SchemaCore& schema, void* out);
    // An index below count drawn uniformly by the engine's generator.
    static size_t randomIndex(size_t count);
};

template <class T>
class Table : public TableCore {
    static_assert(std::is_base_of_v<TableRow, T>, "table rows derive from TLib::TableRow");

public:
    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void load(const std::string& filePath, const std::string& cryptoIv, const std::string& cryptoKey) override {
        Console::assertion(!filePath.empty());
        readText(filePath, cryptoIv, cryptoKey, engine::Resources::loadText(filePath));
    }

    // The rows are read when the returned operation completes, before any
    // handler added to it afterwards runs.
    std::shared_ptr<engine::ResourceRequest> loadAsync(const std::string& filePath, const std::string& cryptoIv,
                                                       const std::string& cryptoKey) override {
        Console::assertion(!filePath.empty());
        auto request = engine::Resources::loadTextAsync(filePath);
        std::weak_ptr<int> alive = m_alive;
        request->onCompleted([this, alive, filePath, cryptoIv, cryptoKey](engine::AsyncOperation& op) {
            if (alive.expired()) return;  // the table went before its text arrived
            auto& done = static_cast<engine::ResourceRequest&>(op);
            // Nothing may escape into the engine's completion: the handlers after this one must run.
            try {
                readText(filePath, cryptoIv, cryptoKey, done.asset());
            } catch (const std::exception& e) {
                if (!done.asset()) return;  // the missing text is logged by its assertion already
                Console::exception(e);
            }
        });
        return request;
    }

    // Asset form: R is a TableAsset over the asset row type V, stored as a
    // JSON text resource.
    template <class R, class V>
    void load(const std::string& filePath) {
        Console::assertion(!filePath.empty());
        readAsset<R, V>(filePath, engine::Resources::loadText(filePath));
    }
    template <class R, class V>
    std::shared_ptr<engine::ResourceRequest> loadAsync(const std::string& filePath) {
        Console::assertion(!filePath.empty());
        auto request = engine::Resources::loadTextAsync(filePath);
        std::weak_ptr<int> alive = m_alive;
        request->onCompleted([this, alive, filePath](engine::AsyncOperation& op) {
            if (alive.expired()) return;
            auto& done = static_cast<engine::ResourceRequest&>(op);
            try {
                readAsset<R, V>(filePath, done.asset());
            } catch (const std::exception& e) {
                if (!done.asset()) return;
                Console::exception(e);
            }
        });
        return request;
    }

    TableRow* getRow(int row) override {
        T* found = find(row);
        if (!found) Console::error("Failed {0} getRow(), {1} is not found", tableName(), row);
        return found;
    }
    const TableRow* getRow(int row) const { return const_cast<Table*>(this)->getRow(row); }

    // The row as an R: null with "Failed getRow(), {0} is not found" when
    // there is none, null without a log when it is not an R.
    template <class R>
    R* getRow(int row) {
        T* found = find(row);
        if (!found) {
            Console::error("Failed getRow(), {0} is not found", row);
            return nullptr;
        }
        return dynamic_cast<R*>(static_cast<TableRow*>(found));
    }
    template <class R>
    const R* getRow(int row) const {
        return const_cast<Table*>(this)->template getRow<R>(row);
    }

    bool existRow(int row) const override { return m_index.count(row) != 0; }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }

    std::vector<int> getIds() const {
        std::vector<int> ids;
        ids.reserve(m_rows.size());
        for (const auto& r : m_rows) ids.push_back(r.first);
        return ids;
    }
    std::vector<int> getSortIds() const override {
        auto ids = getIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Reverse load order, not a descending sort.
    std::vector<int> getReverseIds() const {
        auto ids = getIds();
        std::reverse(ids.begin(), ids.end());
        return ids;
    }

    std::vector<std::pair<int, TableRow*>> getEnumerator() override {
        std::vector<std::pair<int, TableRow*>> out;
        out.reserve(m_rows.size());
        for (const auto& r : m_rows) out.emplace_back(r.first, r.second.get());
        return out;
    }

    // callback(id, row as R*) for every row in load order (null when a row is not an R).
    template <class R = T, class F>
    void forEach(F&& callback) const {
        for (const auto& r : m_rows) callback(r.first, dynamic_cast<R*>(static_cast<TableRow*>(r.second.get())));
    }
    // The first row in load order the predicate accepts, or null.
    template <class R = T, class F>
    R* findRow(F&& predicate) const {
        for (const auto& r : m_rows) {
            R* row = dynamic_cast<R*>(static_cast<TableRow*>(r.second.get()));
            if (predicate(row)) return row;
        }
        return nullptr;
    }

    // An id drawn uniformly by the engine's generator; 0 with an error when the table is empty.
    int getRandId() const {
        if (m_rows.empty()) {
            Console::error("Failed {0} getRandId(), the table is empty", tableName());
            return 0;
        }
        return m_rows[randomIndex(m_rows.size())].first;
    }

    bool isLoaded() const override { return m_loaded; }

protected:
    // Runs at the end of every read; tables post-process their rows here.
    virtual void loadDone() {}

    // Rows in load order, for loadDone() of deriving tables.
    const std::vector<std::pair<int, std::unique_ptr<T>>>& rows() const { return m_rows; }

private:
    T* find(int row) const {
        auto it = m_index.find(row);
        return it == m_index.end() ? nullptr : it->second;
    }

    void readText(const std::string& filePath, const std::string& cryptoIv, const std::string& cryptoKey,
                  const std::shared_ptr<const engine::TextAsset>& asset) {
        requireAsset(filePath, asset);
        std::vector<std::unique_ptr<T>> list;
        const bool read = readRows(tableText(*asset, cryptoIv, cryptoKey), T::schema(), [&list]() -> void* {
            list.push_back(std::make_unique<T>());
            return list.back().get();
        });
        if (!read) list.clear();

        for (auto& row : list) {
            static_cast<TableRow&>(*row).initialize();
            const int id = row->id;
            add(id, std::move(row));
        }
        finish();
    }

    template <class R, class V>
    void readAsset(const std::string& filePath, const std::shared_ptr<const engine::TextAsset>& asset) {
        requireAsset(filePath, asset);
        R tableAsset;
        if (!readObject(asset->text, R::schema(), &tableAsset)) tableAsset.rows.clear();
        for (const V& assetRow : tableAsset.rows) {
            auto row = std::make_unique<T>();
            static_cast<TableRow&>(*row).initialize(static_cast<const TableRowAsset&>(assetRow));
            add(assetRow.id, std::move(row));
        }
        finish();
    }

    void add(int id, std::unique_ptr<T> row) {
        if (m_index.count(id)) {
            // Skipping keeps the rest of the table; the first row of an id stays.
            Console::error("Failed {0} load, duplicate id {1}", tableName(), id);
            return;
        }
        m_index.emplace(id, row.get());
        m_rows.emplace_back(id, std::move(row));
    }

    void finish() {
        loadDone();
        m_loaded = true;
    }

    std::vector<std::pair<int, std::unique_ptr<T>>> m_rows;  // load order
    std::unordered_map<int, T*> m_index;
    bool m_loaded = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // asynchronous reads check it
};

}  // namespace TLib
