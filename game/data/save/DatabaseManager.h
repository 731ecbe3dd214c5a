#pragma once
// A registry of named databases, each saved to a file of its own in the
// persistent data folder as the AES envelope of its JSON.
//
// Files are written atomically with the previous file kept as ".bak". A
// file that cannot be read, or whose database cannot rebuild from it, falls
// back to its ".bak" (so does a missing file); the unreadable bytes are
// copied aside (".damaged") first and the restored file is written
// atomically, so a kill at any moment of a recovery loses nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/base/ComponentSingleton.h"
#include "game/data/save/Database.h"

struct CloudData;

// The part of DatabaseManager<T> that does not depend on T.
class DatabaseManagerCore {
public:
    enum class eMode : int { File = 0, Prefab = 1 };
    using Registry = engine::json::TypeRegistry<Database>;
    using Entry = std::pair<std::string, std::shared_ptr<Database>>;

    DatabaseManagerCore();
    virtual ~DatabaseManagerCore();
    DatabaseManagerCore(const DatabaseManagerCore&) = delete;
    DatabaseManagerCore& operator=(const DatabaseManagerCore&) = delete;

    // setMode(), setCrypt(), then createDBs().
    virtual void initialize();
    virtual void setMode() = 0;
    virtual void setCrypt() = 0;
    virtual void createDBs() = 0;

    // Registration order.
    const std::vector<Entry>& databases() const { return m_databases; }

    // The registered object when it is a V, otherwise null.
    template <class V>
    V* getDB(const std::string& dbName) const {
        return dynamic_cast<V*>(find(dbName));
    }

    // Rebuilding a database also creates run-time state outside it (the
    // timed works). A rebuild that fails must take back what it created, so
    // a manager whose databases make such state opens a scope around every
    // rebuild: for one database (replacingAll false) what exists stays and
    // what the rebuild added goes on rollback; for the whole set (true) what
    // exists is set aside first, disposed on commit and brought back on
    // rollback.
    class RebuildScope {
    public:
        virtual ~RebuildScope() = default;
        virtual void commit() = 0;
        virtual void rollback() = 0;
    };

    bool hasFile(const std::string& dbName) const;
    static std::filesystem::path makePath(const std::string& dbName);

    // Runs the database's save(), which a bound database answers by writing its file.
    void save(const std::string& dbName);
    void saveAllDB();
    void loadDB(const std::string& dbName);
    void loadAllDB();

    // True while loadAllDB() or a cloud apply rebuilds the databases one by
    // one: a database that reads a later one waits for allLoaded().
    bool isRebuildingAll() const { return m_rebuildingAll; }

    // Every database, each tagged with its class, as the enciphered blob.
    std::vector<uint8_t> getCloudData() const;
    // Replaces the databases from a blob and saves them all. The whole blob
    // is checked first: when it does not decrypt or read, names a database
    // or class this manager does not have, or lacks one it has, nothing
    // changes and the answer is false. The databases are rebuilt in
    // registration order, then allLoaded() runs.
    bool setCloudData(const std::vector<uint8_t>& bytes);

    // Whether the database has a file or, failing that, a backup to restore.
    bool hasSave(const std::string& dbName) const;

protected:
    // Registers a new database (a known name keeps its first object).
    void addDB(const std::string& dbName, std::shared_ptr<Database> database);
    // Puts another object in the name's place, completes and binds it.
    void setDB(const std::string& dbName, std::shared_ptr<Database> db);
    Database* find(const std::string& dbName) const;
    // The classes this manager can make, read and write.
    virtual const Registry& types() const = 0;
    // After every database was loaded: values derived across databases are rebuilt here.
    virtual void allLoaded() {}

    // The run-time state of a rebuild, which UserDatabaseManager makes for the timed works.
    virtual std::unique_ptr<RebuildScope> beginRebuild(bool /*replacingAll*/) { return nullptr; }

    eMode m_mode = eMode::File;
    bool m_rebuildingAll = false;
    std::string m_cryptKey;
    std::string m_cryptIV;

private:
    const std::filesystem::path* getPath(const std::string& dbName) const;
    void saveCallback(const std::string& dbName);
    void bind(const std::string& dbName, Database& db);
    // Puts db in the name's place and answers the object it replaced.
    std::shared_ptr<Database> place(const std::string& dbName, std::shared_ptr<Database> db);
    // A new object of the registered object's class read from a file's text.
    std::shared_ptr<Database> readText(const Database& current, std::string_view text, std::string* error) const;
    // Reads, places and rebuilds the database from a file's text; on any
    // failure the registered object and the timed works are as before.
    bool tryLoad(const std::string& dbName, std::string_view text, std::string* error);
    // Completes and rebuilds a placed object; false (with the reason) when it throws.
    static bool rebuild(Database& db, std::string* error);
    // Places and rebuilds every database of a checked blob, or none.
    bool applyCloudData(CloudData& data, std::string* error);
    // Copies an unreadable file aside before anything may replace it.
    static void keepAside(const std::string& dbName, const std::filesystem::path& file);

    struct PendingWrite {
        std::string name;
        std::filesystem::path path;
        std::string envelope;
    };

    std::vector<Entry> m_databases;
    std::unordered_map<std::string, size_t> m_index;  // lookup only; order is m_databases
    std::unordered_map<std::string, std::filesystem::path> m_filePaths;
    // While saveAllDB() runs, the files are collected and written together.
    std::optional<std::vector<PendingWrite>> m_batch;
    // Save callbacks hold it weakly, so a database outliving its manager saves nothing.
    std::shared_ptr<DatabaseManagerCore*> m_self;
};

// Managers derive over themselves: class UserDatabaseManager : public DatabaseManager<UserDatabaseManager>.
template <class T>
class DatabaseManager : public TLib::ComponentSingleton<T>, public DatabaseManagerCore {};
