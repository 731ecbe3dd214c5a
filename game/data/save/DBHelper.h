#pragma once
// The game's access to the user databases by key.
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/keys/eDB.h"

class DBHelper {
public:
    // Null when the key is outside eDB or the database is not a V.
    template <class V>
    static V* getDB(eDB key) {
        UserDatabaseManager* manager = UserDatabaseManager::instance();
        const std::string* name = manager ? manager->getDBName(key) : nullptr;
        return name ? manager->getDB<V>(*name) : nullptr;
    }
    static bool hasFile(eDB key);
    static void saveDB(eDB key);
    static void loadDB(eDB key);
};
