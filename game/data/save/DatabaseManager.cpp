/*
 * Holds the registered databases in registration order and moves them between memory, their
 * encrypted files and one cloud blob. A save runs from the database's save() through its bound
 * callback to saveCallback, which encodes the object and writes it, or queues it while a save of
 * all is open. A load decodes into a new object, puts it in the old one's place, rebuilds it, and
 * binds it only if that succeeded; otherwise the old object returns. Applying a cloud blob follows
 * the same path for the whole set at once.
 */
#include "game/data/save/DatabaseManager.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include "engine/json/Schema.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "framework/core/console/Console.h"
#include "game/data/save/CloudData.h"
#include "game/data/save/SaveFile.h"

namespace {

using engine::platform::Files;

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

// Raises the flag for a scope, also when a rebuild throws.
class RebuildingAll {
public:
    // The flag ends as false, not as its earlier value, so these scopes must not be nested.
    explicit RebuildingAll(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RebuildingAll() { m_flag = false; }
    RebuildingAll(const RebuildingAll&) = delete;
    RebuildingAll& operator=(const RebuildingAll&) = delete;

private:
    bool& m_flag;
};

}  // namespace

DatabaseManagerCore::DatabaseManagerCore() : m_self(std::make_shared<DatabaseManagerCore*>(this)) {}

DatabaseManagerCore::~DatabaseManagerCore() = default;

void DatabaseManagerCore::initialize() {
    // The mode and the key pair come before the databases, because a save or load of any of them
    // uses both.
    setMode();
    setCrypt();
    createDBs();
}

Database* DatabaseManagerCore::find(const std::string& dbName) const {
    // The index holds positions rather than pointers, so they stay right when the vector grows;
    // replacing an object keeps its position.
    auto it = m_index.find(dbName);
    return it == m_index.end() ? nullptr : m_databases[it->second].second.get();
}

const std::filesystem::path* DatabaseManagerCore::getPath(const std::string& dbName) const {
    auto it = m_filePaths.find(dbName);
    return it == m_filePaths.end() ? nullptr : &it->second;
}

std::filesystem::path DatabaseManagerCore::makePath(const std::string& dbName) {
    // "Play" becomes "PlayDB.sav" in the data folder.
    return engine::platform::DataFolder::path() / (dbName + "DB.sav");
}

bool DatabaseManagerCore::hasSave(const std::string& dbName) const {
    if (m_mode != eMode::File) return false;
    const auto* path = getPath(dbName);
    // A lone backup counts here, unlike in hasFile, because loadDB can restore a database from it.
    return path && (Files::exists(*path) || Files::exists(withSuffix(*path, ".bak")));
}

bool DatabaseManagerCore::hasFile(const std::string& dbName) const {
    // Only the file mode is served; the preferences mode is never selected.
    if (m_mode != eMode::File) return false;
    const auto* path = getPath(dbName);
    return path && Files::exists(*path);
}

void DatabaseManagerCore::bind(const std::string& dbName, Database& db) {
    // The callback holds only a weak pointer. Database objects are shared and can outlive the
    // manager, and a save asked for after that finds nothing to lock and does nothing.
    std::weak_ptr<DatabaseManagerCore*> self = m_self;
    db.initialize(dbName, [self](const std::string& name) {
        if (auto manager = self.lock()) (*manager)->saveCallback(name);
    });
}

// Puts an object under a name and hands back the one it displaced, or null for a new name. Callers
// keep that result to undo the step by placing it again. A replaced object keeps its slot, so
// registration order does not change.
std::shared_ptr<Database> DatabaseManagerCore::place(const std::string& dbName, std::shared_ptr<Database> db) {
    auto it = m_index.find(dbName);
    if (it != m_index.end()) {
        std::swap(m_databases[it->second].second, db);
        return db;
    }
    // The size is taken before the append, so it is the new entry's position: with two databases
    // held, the third gets 2.
    m_index.emplace(dbName, m_databases.size());
    m_databases.emplace_back(dbName, std::move(db));
    m_filePaths.emplace(dbName, makePath(dbName));
    return nullptr;
}

void DatabaseManagerCore::addDB(const std::string& dbName, std::shared_ptr<Database> database) {
    // A name already held is left alone, so adding it again cannot replace loaded progress; setDB
    // is the call that replaces.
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
    // The reference is taken before the move empties the pointer. The object is placed before it
    // is rebuilt, unlike in addDB, so a lookup of the name during the rebuild finds the new
    // object.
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
    // The names are copied first, because a save() override may run code that changes the list
    // being walked.
    std::vector<std::string> names;
    for (const auto& [name, db] : m_databases) names.push_back(name);
    if (m_batch) {  // asked for from inside a save of all: the files join it
        for (const auto& name : names) save(name);
        return;
    }
    // Every file is encoded first, then all are written together: one
    // durable write each and one flush of the folder.
    m_batch.emplace();
    auto flush = [this] {
        // The batch is taken and closed before anything is written, so a save asked for from here
        // on goes straight to its file.
        std::vector<PendingWrite> pending = std::move(*m_batch);
        m_batch.reset();
        std::vector<Files::Write> writes;
        for (const auto& p : pending) writes.push_back(Files::Write{p.path, p.envelope});
        const auto ok = Files::writeAllAtomic(writes, true);
        for (size_t i = 0; i < pending.size(); ++i) {
            // Results are matched by position, as the writes were built in the order of the
            // pending list.
            if (ok[i]) TLib::Console::debug("[Save DB] : " + pending[i].name);
            else engine::Log::error("Failed saveDB(), " + pending[i].name + " : the file could not be written");
        }
    };
    try {
        for (const auto& name : names) save(name);
    } catch (...) {
        flush();
        throw;
    }
    flush();
}

void DatabaseManagerCore::loadAllDB() {
    std::vector<std::string> names;
    for (const auto& [name, db] : m_databases) names.push_back(name);
    {
        RebuildingAll rebuilding(m_rebuildingAll);
        for (const auto& name : names) loadDB(name);
    }
    // Runs after the flag is lowered and each name has had its turn; a database whose files could
    // not be read takes part with the state it already had.
    allLoaded();
}

// The end of a save request. A standard exception is logged here and goes no further, so the
// database that asked gets no sign of failure. An unknown name is skipped without a log line.
void DatabaseManagerCore::saveCallback(const std::string& dbName) {
    try {
        if (dbName.empty()) throw std::invalid_argument("DB name is null or empty : " + dbName);
        Database* db = find(dbName);
        const auto* path = getPath(dbName);
        if (!db || !path) return;
        if (m_mode != eMode::File) throw std::runtime_error("only the file mode saves databases");
        std::string reason;
        auto json = SaveFile::writeJson(types(), *db, &reason);
        if (!json) throw std::runtime_error(reason);
        std::string envelope = SaveFile::encodeText(*json, m_cryptIV, m_cryptKey);
        // An empty envelope would be a file that never reads back: keep the old one.
        if (envelope.empty()) throw std::runtime_error("the text could not be encrypted (check the db key pair)");
        if (m_batch) {
            // A database saved twice in one save of all is written once, as it was last.
            auto same =
                std::find_if(m_batch->begin(), m_batch->end(), [&](const PendingWrite& p) { return p.name == dbName; });
            // Saves in the order A, B, A leave two pending writes, A then B, with A holding its
            // later envelope.
            if (same != m_batch->end()) same->envelope = std::move(envelope);
            else m_batch->push_back(PendingWrite{dbName, *path, std::move(envelope)});
            return;
        }
        if (!SaveFile::write(*path, envelope, true)) throw std::runtime_error("the file could not be written");
        TLib::Console::debug("[Save DB] : " + dbName);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Failed saveDB(), ") + dbName + " : " + e.what());
    }
}

std::shared_ptr<Database> DatabaseManagerCore::readText(const Database& current, std::string_view text,
                                                        std::string* error) const {
    try {
        std::string reason;
        auto json = SaveFile::decodeText(text, m_cryptIV, m_cryptKey, &reason);
        if (!json) throw std::runtime_error(reason);
        // The class comes from the object now held under the name, by its run-time type, so a load
        // cannot change which class a name stands for. That object is only inspected; the text is
        // read into a new one.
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

// Turns whatever a rebuild throws, even something that is not a standard exception, into false, so
// callers reach their rollback. After false the object may be half rebuilt and must be taken out
// of its place.
bool DatabaseManagerCore::rebuild(Database& db, std::string* error) {
    try {
        db.constructorArray();
        db.initializeDone();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = std::string("the database cannot be rebuilt from it: ") + e.what();
    } catch (...) {
        if (error) *error = "the database cannot be rebuilt from it";
    }
    return false;
}

bool DatabaseManagerCore::tryLoad(const std::string& dbName, std::string_view text, std::string* error) {
    const Database* current = find(dbName);
    if (!current) return false;
    std::shared_ptr<Database> loaded = readText(*current, text, error);
    if (!loaded) return false;
    Database& object = *loaded;
    // In the name's place while it rebuilds, as databases read one another
    // then; not bound yet, so a save it asks for writes nothing.
    std::shared_ptr<Database> previous = place(dbName, std::move(loaded));
    // A scope may be null, hence the tests before its use. It must be ended either way: committed
    // when the rebuild stands, rolled back when it does not.
    auto scope = beginRebuild(false);
    if (!rebuild(object, error)) {
        if (scope) scope->rollback();
        // The old object was kept alive by this pointer and is still bound, so putting it back is
        // enough for its saves to work again.
        place(dbName, std::move(previous));
        return false;
    }
    if (scope) scope->commit();
    // Binding comes before loaded(), so that a save requested there reaches the file.
    bind(dbName, object);
    object.loaded();
    return true;
}

void DatabaseManagerCore::keepAside(const std::string& dbName, const std::filesystem::path& file) {
    // A copy: the file stays where it is until its restored bytes replace it
    // atomically. An earlier copy of the same bytes (a recovery that was cut
    // short) is not made again.
    const auto bytes = Files::read(file, SaveFile::MaxBytes);
    std::filesystem::path target = withSuffix(file, ".damaged");
    // With "PlayDB.sav.damaged" taken by other bytes, "PlayDB.sav.damaged.2" is tried, then ".3",
    // until a name is free. If the damaged file could not be read, there are no bytes to compare
    // and the search simply runs to a free name.
    for (int n = 2; Files::exists(target); ++n) {
        if (bytes && Files::read(target, SaveFile::MaxBytes) == bytes) return;
        target = withSuffix(file, ".damaged." + std::to_string(n));
    }
    if (Files::copyAtomic(file, target))
        engine::Log::error("[Load DB] " + dbName + " : the unreadable file is kept as " + target.string());
    else engine::Log::error("Failed loadDB(), " + dbName + " : the unreadable file could not be copied aside");
}

void DatabaseManagerCore::loadDB(const std::string& dbName) {
    const auto* path = getPath(dbName);
    if (!path || !find(dbName) || m_mode != eMode::File) return;
    const auto backup = withSuffix(*path, ".bak");
    const bool hasMain = Files::exists(*path);
    // With neither file there is nothing to load, as on a first start, so the defaults stay and
    // nothing is logged.
    if (!hasMain && !Files::exists(backup)) return;

    if (hasMain) {
        std::string reason;
        auto text = SaveFile::read(*path, &reason);
        // A file that cannot be read, decoded or rebuilt falls through to the backup alike, with
        // the reason from the step that failed.
        if (text && tryLoad(dbName, *text, &reason)) {
            TLib::Console::debug("[Load DB] : " + dbName);
            return;
        }
        engine::Log::exception(
            std::runtime_error("Failed loadDB(), " + dbName + " : " + path->string() + " : " + reason));
        // The copy must be made before the backup is tried, because a successful restore
        // overwrites this file.
        keepAside(dbName, *path);
    } else {
        engine::Log::warning("[Load DB] " + dbName + " : " + path->string() + " is missing; its backup is tried");
    }

    std::string backupReason = "there is no backup";
    std::optional<std::string> backupText;
    if (Files::exists(backup)) backupText = SaveFile::read(backup, &backupReason);
    if (!backupText || !tryLoad(dbName, *backupText, &backupReason)) {
        engine::Log::error("[Load DB] " + dbName + " : the backup cannot be read either (" + backupReason +
                           "); the database keeps its defaults");
        return;
    }
    // The backup becomes the file again, so that a restart finds it; the
    // backup itself stays until the next save.
    if (!SaveFile::write(*path, *backupText, false))
        engine::Log::error("Failed loadDB(), " + dbName + " : the restored file could not be written");
    engine::Log::warning("[Load DB] " + dbName + " : restored from " + backup.string());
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
    // Failure at any stage ends as an empty envelope: no JSON gives an empty string here, and so
    // does a failed encryption. One test below covers both, and the caller receives an empty
    // vector.
    std::string envelope = json ? SaveFile::encodeText(*json, m_cryptIV, m_cryptKey) : std::string();
    if (json && envelope.empty()) error = "the blob could not be encrypted (check the db key pair)";
    if (envelope.empty()) {
        engine::Log::error("Failed getCloudData() : " + error);
        return {};
    }
    return std::vector<uint8_t>(envelope.begin(), envelope.end());
}

// Decodes and checks the blob completely before any held object is touched. From the decoding on,
// an empty data stands for failure, with reason saying why, so each later stage runs only if the
// ones before it passed.
bool DatabaseManagerCore::setCloudData(const std::vector<uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    std::string reason;
    auto json = SaveFile::decodeText(text, m_cryptIV, m_cryptKey, &reason);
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
            // The exact run-time classes are compared, so even a derived class is refused.
            if (std::type_index(typeid(*current)) != std::type_index(typeid(*db))) {
                reason = "the blob's database '" + name + "' is of another class";
                data.reset();
                break;
            }
        }
    }
    // A partial blob would mix the cloud's game with this one's: all or nothing.
    if (data)
        for (const auto& [name, db] : m_databases)
            if (!data->find(name)) {
                reason = "the blob lacks the database '" + name + "'";
                data.reset();
                break;
            }
    if (data && !applyCloudData(*data, &reason)) data.reset();
    if (!data) {
        engine::Log::error("Failed setCloudData(), nothing was changed : " + reason);
        return false;
    }
    // Comes before the save so that whatever it changes in the databases is written too. The save
    // then replaces this device's files with the applied state.
    allLoaded();
    saveAllDB();
    return true;
}

bool DatabaseManagerCore::applyCloudData(CloudData& data, std::string* error) {
    // All or nothing: every new object is placed and rebuilt (in
    // registration order whatever the blob's, as databases read the ones
    // registered before them) with this device's timed works set aside.
    // Only when all stand are they bound and the old works disposed, so none
    // of those works reaches the applied state.
    auto scope = beginRebuild(true);
    std::vector<std::pair<std::string, std::shared_ptr<Database>>> replaced;
    bool ok = true;
    {
        RebuildingAll rebuilding(m_rebuildingAll);
        std::vector<std::string> names;
        for (const auto& [name, db] : m_databases) names.push_back(name);
        for (const auto& name : names) {
            std::shared_ptr<Database>* db = data.find(name);
            if (!db || !*db) continue;
            Database& object = **db;
            // The pointer is copied, so the blob's list still holds the object for binding at the
            // end. Placing and rebuilding go one name at a time: while B of A, B, C is rebuilt, A
            // is already the new object and C still the old one.
            replaced.emplace_back(name, place(name, *db));
            if (!rebuild(object, error)) {
                if (error) *error = "the blob's database '" + name + "' : " + *error;
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        if (scope) scope->rollback();
        // If B of A, B, C fails, the list holds A and B, which go back in reverse order, and C was
        // not touched. The old objects kept their bindings and need no new ones.
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) place(it->first, std::move(it->second));
        return false;
    }
    if (scope) scope->commit();
    // Until this point the new objects had no callback, so a save requested during their rebuild
    // could not overwrite a file with a state that might be rolled back.
    for (auto& [name, db] : data.databases) bind(name, *db);
    return true;
}
