#pragma once
// The base of the 26 user databases. Making one checks that the game tables
// are loaded, since constructorArray() fills the object from them.
#include <memory>

#include "game/data/save/Database.h"

class UserDatabase : public Database {
public:
    template <class T>
    requires std::is_base_of_v<UserDatabase, T>
    static std::unique_ptr<T> make() {
        auto db = Database::make<T>();
        assertTablesLoaded();
        return db;
    }

    static const engine::json::Schema<UserDatabase>& schema();

private:
    static void assertTablesLoaded();
};
