#include "game/data/save/DatabaseManager.h"

#include <stdexcept>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "framework/core/io/AES.h"
#include "framework/core/io/Base64.h"
#include "framework/core/console/Console.h"
#include "game/data/save/CloudData.h"

namespace {

using engine::platform::Files;

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

}  // namespace

DatabaseManagerCore::DatabaseManagerCore() : m_self(std::make_shared<DatabaseManagerCore*>(this)) {}

DatabaseManagerCore::~DatabaseManagerCore() = default;

void DatabaseManagerCore::initialize() {
    setMode();
    setCrypt();
    createDBs();
}

Database* DatabaseManagerCore::find(const std::string& dbName) const {
    auto it = m_index.find(dbName);
    return it == m_index.end() ? nullptr : m_databases[it->second].second.get();
}

const std::filesystem::path* DatabaseManagerCore::getPath(const std::string& dbName) const {
    auto it = m_filePaths.find(dbName);
    return it == m_filePaths.end() ? nullptr : &it->second;
}

std::filesystem::path DatabaseManagerCore::makePath(const std::string& dbName) {
    return engine::platform::DataFolder::path() / (dbName + "DB.sav");
}

bool DatabaseManagerCore::hasFile(const std::string& dbName) const {
    // Only the file mode is served; the preferences mode is never selected.
    if (m_mode != eMode::File) return false;
    const auto* path = getPath(dbName);
    return path && Files::exists(*path);
}

void DatabaseManagerCore::bind(const std::string& dbName, Database& db) {
    std::weak_ptr<DatabaseManagerCore*> self = m_self;
    db.initialize(dbName, [self](const std::string& name) {
        if (auto manager = self.lock()) (*manager)->saveCallback(name);
    });
}

void DatabaseManagerCore::place(const std::string& dbName, std::shared_ptr<Database> db) {
    auto it = m_index.find(dbName);
    if (it != m_index.end()) {
        m_databases[it->second].second = std::move(db);
        return;
    }
    m_index.emplace(dbName, m_databases.size());
    m_databases.emplace_back(dbName, std::move(db));
    m_filePaths.emplace(dbName, makePath(dbName));
}

void DatabaseManagerCore::addDB(const std::string& dbName, std::shared_ptr<Database> database) {
    if (!database || m_index.count(dbName)) return;
    TLib::Console::debug("[Create DB] : " + dbName);
    // Not bound yet: a save asked for while it completes itself writes nothing.
    database->constructorArray();
    database->initializeDone();
    bind(dbName, *database);
    place(dbName, std::move(database));
}

void DatabaseManagerCore::setDB(const std::string& dbName, std::shared_ptr<Database> db) {
    if (!db) return;
    Database& object = *db;
    place(dbName, std::move(db));
    object.constructorArray();
    object.initializeDone();
    bind(dbName, object);
}

void DatabaseManagerCore::save(const std::string& dbName) {
    if (Database* db = find(dbName)) db->save();
}

void DatabaseManagerCore::saveAllDB() {
    std::vector<std::string> names;
    for (const auto& [name, db] : m_databases) names.push_back(name);
    for (const auto& name : names) save(name);
}

void DatabaseManagerCore::loadAllDB() {
    std::vector<std::string> names;
    for (const auto& [name, db] : m_databases) names.push_back(name);
    for (const auto& name : names) loadDB(name);
    allLoaded();
}

std::optional<std::string> DatabaseManagerCore::writeJson(const Registry& types, const Database& db,
                                                          std::string* error) {
    const auto* entry = types.find(std::type_index(typeid(db)));
    if (!entry) {
        if (error) *error = std::string("class not registered: ") + typeid(db).name();
        return std::nullopt;
    }
    return engine::json::dump(entry->write(db), error);
}

std::string DatabaseManagerCore::encodeText(std::string_view json, std::string_view iv, std::string_view key) {
    return TLib::AES::Encode(json, iv, key);
}

std::optional<engine::json::Json> DatabaseManagerCore::decodeText(std::string_view text, std::string_view iv,
                                                                  std::string_view key, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<engine::json::Json> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return fail("the file is empty");
    if (!TLib::Base64::decode(text)) return fail("the file is not Base64 text (damaged or cut short)");
    std::string json = TLib::AES::Decode(text, iv, key);
    if (json.empty()) return fail("the text does not decrypt with this key pair (another key, or a damaged file)");
    std::string reason;
    auto doc = engine::json::parse(json, &reason);
    if (!doc) return fail("the decrypted text is not JSON: " + reason);
    if (!doc->is_object()) return fail("the decrypted JSON is not an object");
    return doc;
}

void DatabaseManagerCore::saveCallback(const std::string& dbName) {
    try {
        if (dbName.empty()) throw std::invalid_argument("DB name is null or empty : " + dbName);
        Database* db = find(dbName);
        const auto* path = getPath(dbName);
        if (!db || !path) return;
        if (m_mode != eMode::File) throw std::runtime_error("only the file mode saves databases");
        std::string reason;
        auto json = writeJson(types(), *db, &reason);
        if (!json) throw std::runtime_error(reason);
        std::string envelope = encodeText(*json, m_cryptIV, m_cryptKey);
        // An empty envelope would be a file that never reads back: keep the old one.
        if (envelope.empty()) throw std::runtime_error("the text could not be encrypted (check the db key pair)");
        if (!Files::writeAtomic(*path, envelope, true)) throw std::runtime_error("the file could not be written");
        TLib::Console::debug("[Save DB] : " + dbName);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Failed saveDB(), ") + dbName + " : " + e.what());
    }
}

std::shared_ptr<Database> DatabaseManagerCore::readFile(const Database& current, const std::filesystem::path& file,
                                                        std::string* error) const {
    try {
        auto text = Files::read(file);
        if (!text) throw std::runtime_error("the file cannot be opened");
        std::string reason;
        auto json = decodeText(*text, m_cryptIV, m_cryptKey, &reason);
        if (!json) throw std::runtime_error(reason);
        const auto* entry = types().find(std::type_index(typeid(current)));
        if (!entry) throw std::runtime_error(std::string("class not registered: ") + typeid(current).name());
        std::shared_ptr<Database> db = entry->create();
        entry->read(*json, *db, engine::json::Mode::Lenient);
        return db;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

std::filesystem::path DatabaseManagerCore::setAside(const std::filesystem::path& file) {
    std::filesystem::path target = withSuffix(file, ".damaged");
    for (int n = 2; Files::exists(target); ++n) target = withSuffix(file, ".damaged." + std::to_string(n));
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) return {};
    return target;
}

void DatabaseManagerCore::loadDB(const std::string& dbName) {
    if (!hasFile(dbName)) return;
    Database* current = find(dbName);
    const auto* path = getPath(dbName);
    if (!current || !path) return;

    std::string reason;
    std::shared_ptr<Database> loaded = readFile(*current, *path, &reason);
    if (!loaded) {
        engine::Log::exception(std::runtime_error("Failed loadDB(), " + dbName + " : " + path->string() + " : " + reason));
        const auto backup = withSuffix(*path, ".bak");
        std::string backupReason = "there is no backup";
        std::optional<std::string> backupText;
        if (Files::exists(backup)) {
            loaded = readFile(*current, backup, &backupReason);
            if (loaded) backupText = Files::read(backup);
        }
        // Moved away before any save can replace it (and before the next
        // save would copy it over the good backup).
        const auto aside = setAside(*path);
        if (aside.empty())
            engine::Log::error("Failed loadDB(), " + dbName + " : the unreadable file could not be moved aside");
        else
            engine::Log::error("[Load DB] " + dbName + " : the unreadable file is kept as " + aside.string());
        if (!loaded) {
            engine::Log::error("[Load DB] " + dbName + " : the backup cannot be read either (" + backupReason +
                               "); the database keeps its defaults");
            return;
        }
        // The backup becomes the file again, so that a restart finds it.
        if (backupText) Files::writeAtomic(*path, *backupText, false);
        engine::Log::warning("[Load DB] " + dbName + " : restored from " + backup.string());
    }

    Database& object = *loaded;
    place(dbName, std::move(loaded));
    object.constructorArray();
    object.initializeDone();
    bind(dbName, object);
    TLib::Console::debug("[Load DB] : " + dbName);
}

std::vector<uint8_t> DatabaseManagerCore::getCloudData() const {
    // The registered objects themselves: packing runs no save() override.
    CloudData data;
    for (const auto& entry : databases()) data.databases.push_back(entry);
    std::string error;
    std::optional<std::string> json;
    try {
        json = engine::json::dump(data.toJson(types()), &error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::string envelope = json ? encodeText(*json, m_cryptIV, m_cryptKey) : std::string();
    if (json && envelope.empty()) error = "the blob could not be encrypted (check the db key pair)";
    if (envelope.empty()) {
        engine::Log::error("Failed getCloudData() : " + error);
        return {};
    }
    return std::vector<uint8_t>(envelope.begin(), envelope.end());
}

bool DatabaseManagerCore::setCloudData(const std::vector<uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    std::string reason;
    auto json = decodeText(text, m_cryptIV, m_cryptKey, &reason);
    std::optional<CloudData> data;
    if (json) data = CloudData::fromJson(*json, types(), &reason);
    if (data) {
        // Every database of the blob must be one this manager holds, of the same class.
        for (const auto& [name, db] : data->databases) {
            const Database* current = find(name);
            if (!current) {
                reason = "the blob holds an unknown database '" + name + "'";
                data.reset();
                break;
            }
            if (std::type_index(typeid(*current)) != std::type_index(typeid(*db))) {
                reason = "the blob's database '" + name + "' is of another class";
                data.reset();
                break;
            }
        }
    }
    if (!data) {
        engine::Log::error("Failed setCloudData(), nothing was changed : " + reason);
        return false;
    }
    for (auto& [name, db] : data->databases) setDB(name, std::move(db));
    saveAllDB();
    return true;
}
