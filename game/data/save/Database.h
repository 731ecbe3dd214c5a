#pragma once
// The base of every saved database. Objects are made through make<T>(),
// which runs the overridable constructor() once the C++ constructor has
// finished, so a database's defaults can come from its virtual slots.
#include <functional>
#include <memory>
#include <string>

#include "engine/json/SchemaFwd.h"

// Called by a bound database to have its file written.
using SaveHandler = std::function<void(const std::string& dbName)>;

class Database {
public:
    // Schema flag of a member kept out of the file: neither written nor read,
    // so it keeps its constructor value on every load.
    static constexpr unsigned NotSaved = engine::json::NotSaved | engine::json::ReadOnly;

    virtual ~Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Makes a T with its defaults: members, then constructor().
    template <class T>
    requires std::is_base_of_v<Database, T>
    static std::unique_ptr<T> make() {
        auto db = std::make_unique<T>();
        static_cast<Database&>(*db).constructor();
        return db;
    }

    // True once a save callback has been bound; written to every file as
    // "isInitialized" and never read back.
    bool isInitialized() const { return m_isInitialized; }
    const std::string& getName() const { return m_dbName; }

    // Completes the object from the data tables (after making and every load).
    virtual void constructorArray() {}
    // Rebuilds run-time state (timed works, derived values) right after.
    virtual void initializeDone() {}
    // Asks for the file to be written; nothing while the object is unbound.
    virtual void save();
    // Runs once an object read from its file is bound: what its rebuild
    // changed and must not be lost to a restart is saved here.
    virtual void loaded() {}

    // Binding, done by the database manager.
    void initialize(std::string dbName, SaveHandler saveCallback);

    static const engine::json::Schema<Database>& schema();

protected:
    Database() = default;
    // Sets the defaults; runs once while the object is made.
    virtual void constructor() {}

private:
    std::string m_dbName;
    SaveHandler m_saveCallback;
    bool m_isInitialized = false;
};
