/*
 * Runs each request through the handler registered for its type and gives the outcome to one
 * callback. While it works, a handler marks databases in m_updateDbs; process then writes the
 * marked ones out as JSON text, or forgets the marks if the response is an error. Subclasses fill
 * the databases and handlers through two hooks called by initialize, which must run before the
 * first request. The export and import pair works on the stored text directly, not on the database
 * objects in memory.
 */
#include "services/net/VirtualServer.h"

#include <algorithm>
#include <set>

#include "engine/platform/Preferences.h"
#include "framework/core/console/Console.h"

namespace TLib {

void VirtualServer::initialize(const Crypt* crypt) {
    Server::initialize(crypt);
    // Databases come before handlers, so an addProtocols override can already fetch them with
    // getDB.
    createDBs();
    addProtocols();
}

void VirtualServer::addProtocol(int type, std::shared_ptr<Protocol> protocol) {
    // The first handler for a type stays; a second one is logged and dropped.
    if (m_protocols.count(type)) {
        Console::error("Failed addProtocol(), {0} protocol exist", type);
        return;
    }
    m_protocols.emplace(type, std::move(protocol));
}

// The pointer is borrowed: m_protocols keeps ownership.
Protocol* VirtualServer::getProtocol(int type) const {
    auto it = m_protocols.find(type);
    return it == m_protocols.end() ? nullptr : it->second.get();
}

void VirtualServer::process(int protocolType, const std::string& packet, engine::Component* runner, Callback callback) {
    Server::process(protocolType, packet, runner, callback);
    Protocol* protocol = getProtocol(protocolType);
    if (!protocol) {
        Console::error("Failed VirtualServer.update(), {0} protocol don't exist", protocolType);
        // An unknown type is still answered, so the caller is not left waiting.
        if (callback) callback(S2C::createError(-1));
        return;
    }
    std::shared_ptr<S2C> response;
    try {
        response = protocol->process(packet);
    } catch (const std::exception& e) {
        // A handler that throws has failed: what it marked must not be stored half done.
        Console::exception(e);
        response = nullptr;
    }
    // A handler that threw and one that returned null end alike, with error -1.
    if (!response) response = S2C::createError(-1);
    if (response->isSuccess()) {
        updateDB();
    } else {
        // Only the marks go; the database objects in memory are not reloaded.
        clearUpdateDB();
        outputError(response->error);
    }
    if (Console::isActive(Console::Debug)) Console::debug("Response {0}", response->toJson());
    if (callback) callback(response);
}

void VirtualServer::addUpdateDB(const std::shared_ptr<IVirtualDB>& db) {
    if (!db) return;
    const std::string name = db->getName();
    // Compared by name, not by pointer: marking A, B, A stores A and then B.
    for (const auto& d : m_updateDbs)
        if (d->getName() == name) return;
    m_updateDbs.push_back(db);
}

void VirtualServer::updateDB() {
    // The list is taken out first, so a mark made during a write cannot disturb the loop. The
    // clear is needed because a moved-from vector has no guaranteed content.
    auto dbs = std::move(m_updateDbs);
    m_updateDbs.clear();
    for (const auto& db : dbs) storeDB(*db);
}

void VirtualServer::clearUpdateDB() { m_updateDbs.clear(); }

void VirtualServer::outputDB(const std::string& dbName) {
    if (!engine::platform::Preferences::hasKey(dbName)) {
        Console::warning("{0} is empty", dbName);
        return;
    }
    Console::debug("{0} : {1}", dbName, getPlayerPrefs(dbName));
}

void VirtualServer::deleteDB(const std::string& dbName) {
    if (!engine::platform::Preferences::hasKey(dbName)) {
        Console::warning("{0} is empty", dbName);
        return;
    }
    engine::platform::Preferences::deleteKey(dbName);
}

std::string VirtualServer::getAllDbData(const std::vector<std::string>& dbNames, const std::string& /*iv*/,
                                        const std::string& key) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The stored text goes in as a string, so it is JSON inside JSON: a database A holding {"x":1}
    // becomes {"dbName":"A","dbData":"{\"x\":1}"}.
    for (const auto& name : dbNames) list.push_back({{"dbName", name}, {"dbData", getPlayerPrefs(name)}});
    nlohmann::ordered_json root;
    root["datas"] = std::move(list);
    return seal(root.dump(), key);
}

bool VirtualServer::setAllDbData(const std::string& cryptData, const std::string& /*iv*/, const std::string& key) {
    const std::string text = open(cryptData, key);
    // With exceptions off, unreadable text gives a discarded value, which is not an object and so
    // fails the check below.
    auto root = nlohmann::ordered_json::parse(text, nullptr, false);
    auto datas = root.is_object() ? root.find("datas") : root.end();
    if (!root.is_object() || datas == root.end() || !datas->is_array()) {
        Console::error("setAllDbData: the data does not open");
        return false;
    }
    // Every entry is checked before one is stored: a bad entry late in the
    // list must not leave the store half replaced.
    std::vector<Data> checked;
    std::set<std::string> names;
    for (const auto& entry : *datas) {
        auto n = entry.is_object() ? entry.find("dbName") : entry.end();
        auto d = entry.is_object() ? entry.find("dbData") : entry.end();
        // The insert comes last, so only a well-formed name is recorded; it yields false for a
        // name already seen, which refuses duplicates.
        if (n == entry.end() || d == entry.end() || !n->is_string() || !d->is_string() ||
            n->get<std::string>().empty() || !names.insert(n->get<std::string>()).second) {
            Console::error("setAllDbData: malformed entry, nothing stored");
            return false;
        }
        const std::string dbData = d->get<std::string>();
        // Empty text passes: loadDB will fail to parse it, and createDB then starts that database
        // anew.
        if (!dbData.empty() && !nlohmann::ordered_json::parse(dbData, nullptr, false).is_object()) {
            Console::error("setAllDbData: {0} is not a database, nothing stored", n->get<std::string>());
            return false;
        }
        checked.push_back({n->get<std::string>(), dbData});
    }
    // Objects already in m_dbs keep their content until createDB loads them again.
    for (const auto& c : checked) setPlayerPrefs(c.dbName, c.dbData);
    return true;
}

std::string VirtualServer::getPlayerPrefs(const std::string& dbName) {
    return engine::platform::Preferences::getString(dbName);
}

void VirtualServer::setPlayerPrefs(const std::string& dbName, const std::string& value) {
    engine::platform::Preferences::setString(dbName, value);
}

// False tells createDB to initialize the object and store it over whatever was there.
bool VirtualServer::loadDB(IVirtualDB& db, const std::string& dbName) {
    if (!engine::platform::Preferences::hasKey(dbName)) return false;
    auto j = nlohmann::ordered_json::parse(getPlayerPrefs(dbName), nullptr, false);
    if (!j.is_object()) {
        Console::warning("{0} does not read; made anew", dbName);
        return false;
    }
    try {
        db.read(j);
    } catch (const nlohmann::json::exception&) {
        Console::warning("{0} does not read; made anew", dbName);
        return false;
    }
    db.checkMembers();
    return true;
}

void VirtualServer::storeDB(const IVirtualDB& db) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    db.write(j);
    // Stored under the object's own getName(), while createDB loads by the name it was given; the
    // two must match for the data to be found again.
    setPlayerPrefs(db.getName(), j.dump(4));
}

}  // namespace TLib
