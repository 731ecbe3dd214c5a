/*
 * Supplies the table check that make() runs after building a database, and a schema that extends
 * Database's without adding fields of its own.
 */
#include "game/data/save/UserDatabase.h"

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"

void UserDatabase::assertTablesLoaded() { TLib::Console::assertion(GameTableManager::instance()->isLoaded()); }

const engine::json::Schema<UserDatabase>& UserDatabase::schema() {
    static const engine::json::Schema<UserDatabase> s = engine::json::Schema<UserDatabase>().base(Database::schema());
    return s;
}
