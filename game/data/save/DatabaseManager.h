#pragma once
// A registry of named databases, each saved to a file of its own in the
// persistent data folder as the AES envelope of its JSON.
//
// Files are written atomically with the previous good file kept as ".bak".
// A file that cannot be read falls back to its ".bak"; the unreadable file
// is moved aside (".damaged") before anything can overwrite it, so that a
// damaged save is never silently replaced by defaults.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/Schema.h"
#include "framework/core/base/ComponentSingleton.h"
#include "game/data/save/Database.h"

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

    bool hasFile(const std::string& dbName) const;
    static std::filesystem::path makePath(const std::string& dbName);

    // Runs the database's save(), which a bound database answers by writing its file.
    void save(const std::string& dbName);
    void saveAllDB();
    void loadDB(const std::string& dbName);
    void loadAllDB();

    // Every database, each tagged with its class, as the enciphered blob.
    std::vector<uint8_t> getCloudData() const;
    // Replaces the databases from a blob and saves them all. The whole blob
    // is checked first: when it does not decrypt or read, or names a
    // database or class this manager does not have, nothing changes and the
    // answer is false.
    bool setCloudData(const std::vector<uint8_t>& bytes);

    // The save-file envelope, shared with the save inspector.
    // Compact JSON of one database, without type names.
    static std::optional<std::string> writeJson(const Registry& types, const Database& db, std::string* error = nullptr);
    // AES envelope of a JSON text; "" when the cipher fails (a bad key pair).
    static std::string encodeText(std::string_view json, std::string_view iv, std::string_view key);
    // The JSON object held by an envelope; nullopt with the reason otherwise.
    static std::optional<engine::json::Json> decodeText(std::string_view text, std::string_view iv,
                                                        std::string_view key, std::string* error = nullptr);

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

    eMode m_mode = eMode::File;
    std::string m_cryptKey;
    std::string m_cryptIV;

private:
    const std::filesystem::path* getPath(const std::string& dbName) const;
    void saveCallback(const std::string& dbName);
    void bind(const std::string& dbName, Database& db);
    void place(const std::string& dbName, std::shared_ptr<Database> db);
    // A new object of the registered object's class read from a file.
    std::shared_ptr<Database> readFile(const Database& current, const std::filesystem::path& file,
                                       std::string* error) const;
    static std::filesystem::path setAside(const std::filesystem::path& file);

    std::vector<Entry> m_databases;
    std::unordered_map<std::string, size_t> m_index;   // lookup only; order is m_databases
    std::unordered_map<std::string, std::filesystem::path> m_filePaths;
    // Save callbacks hold it weakly, so a database outliving its manager saves nothing.
    std::shared_ptr<DatabaseManagerCore*> m_self;
};

// Managers derive over themselves: class UserDatabaseManager : public DatabaseManager<UserDatabaseManager>.
template <class T>
class DatabaseManager : public TLib::ComponentSingleton<T>, public DatabaseManagerCore {};
