/*
 * Turns a key into a database name and passes the call on to the manager; without a manager or a
 * name for the key, hasFile answers false and the save and the load do nothing.
 */
#include "game/data/save/DBHelper.h"

namespace {

const std::string* nameOf(UserDatabaseManager* manager, eDB key) { return manager ? manager->getDBName(key) : nullptr; }

}  // namespace

bool DBHelper::hasFile(eDB key) {
    UserDatabaseManager* manager = UserDatabaseManager::instance();
    const std::string* name = nameOf(manager, key);
    return name && manager->hasFile(*name);
}

void DBHelper::saveDB(eDB key) {
    UserDatabaseManager* manager = UserDatabaseManager::instance();
    if (const std::string* name = nameOf(manager, key)) manager->save(*name);
}

void DBHelper::loadDB(eDB key) {
    UserDatabaseManager* manager = UserDatabaseManager::instance();
    if (const std::string* name = nameOf(manager, key)) manager->loadDB(*name);
}
