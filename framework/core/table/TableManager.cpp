/*
 * Keeps each table in a map for look-up by key and in a list that records registration order.
 * Synchronous loads call registerTable directly, while asynchronous ones reach it from a
 * completion handler.
 */
#include "framework/core/table/TableManager.h"

#include "framework/core/console/StringFormat.h"

namespace TLib {

TableManagerCore::TableManagerCore() = default;
TableManagerCore::~TableManagerCore() = default;

ITable* TableManagerCore::findTable(int key) const {
    auto it = m_index.find(key);
    if (it == m_index.end()) throw TableKeyNotFound(format("Failed getTable(), {0} is not found", key));
    return it->second.get();
}

TableRow* TableManagerCore::findRow(int key, int row) const {
    Console::assertion(row != 0, "row {0}", row);
    return findTable(key)->getRow(row);
}

void TableManagerCore::registerTable(int key, std::shared_ptr<ITable> table) {
    if (m_index.count(key))
        throw std::invalid_argument(format("Failed load table, key {0} is registered already", key));
    // The map takes a copy of the pointer before the list takes the original by move; in the
    // reverse order the map would store null.
    m_index.emplace(key, table);
    m_tables.emplace_back(key, std::move(table));
    if (m_loadingCallback) m_loadingCallback();
}

void TableManagerCore::subscribeRegistration(int key, std::shared_ptr<ITable> table,
                                             const std::shared_ptr<engine::ResourceRequest>& request) {
    std::weak_ptr<int> alive = m_alive;
    // Capturing the table keeps it alive until its text arrives, as nothing else here owns it
    // before registration.
    request->onCompleted([this, alive, key, table](engine::AsyncOperation& op) {
        if (alive.expired()) return;
        // The table's own handler was added earlier and has run by now, so isLoaded() is false
        // here if its read threw.
        if (!static_cast<engine::ResourceRequest&>(op).asset() || !table->isLoaded()) return;
        // Inside the engine's completion nothing may throw: a second key is logged instead.
        if (m_index.count(key)) {
            Console::error("Failed load table, key {0} is registered already", key);
            return;
        }
        registerTable(key, table);
    });
}

}  // namespace TLib
