/*
 * Binds a database to its name and save callback, and passes save requests on to that callback.
 */
#include "game/data/save/Database.h"

#include "engine/json/Schema.h"

void Database::save() {
    // Both are tested, since binding again with an empty callback leaves the flag true.
    if (m_isInitialized && m_saveCallback) m_saveCallback(m_dbName);
}

void Database::initialize(std::string dbName, SaveHandler saveCallback) {
    m_dbName = std::move(dbName);
    m_saveCallback = std::move(saveCallback);
    if (m_saveCallback) m_isInitialized = true;
}

const engine::json::Schema<Database>& Database::schema() {
    static const engine::json::Schema<Database> s =
        engine::json::Schema<Database>().getter("isInitialized", &Database::isInitialized);
    return s;
}
