#pragma once
// The virtual server answers requests on the device: each protocol has a
// handler, and the handlers work on databases kept as JSON in the
// preference store. A database a handler marks is stored only when the
// request succeeds. Answers reach the callback on the main thread, within
// the manager's frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/net/Protocol.h"
#include "services/net/Server.h"

namespace TLib {

class VirtualServer : public Server {
public:
    struct Data {
        std::string dbName;
        std::string dbData;
    };
    struct Datas {
        std::vector<Data> datas;
    };

    void initialize(const Crypt* crypt) override;
    void process(int protocolType, const std::string& packet, engine::Component* runner, Callback callback) override;

    void addProtocol(int type, std::shared_ptr<Protocol> protocol);
    Protocol* getProtocol(int type) const;

    template <class T>
    std::shared_ptr<T> createDB(const std::string& dbName) {
        auto db = std::make_shared<T>();
        if (!loadDB(*db, dbName)) {
            db->initialize();
            storeDB(*db);
        }
        m_dbs[dbName] = db;
        return db;
    }
    template <class T>
    std::shared_ptr<T> getDB(const std::string& dbName) const {
        auto it = m_dbs.find(dbName);
        return it == m_dbs.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }

    // Marks a database to be stored when the running request succeeds.
    void addUpdateDB(const std::shared_ptr<IVirtualDB>& db);
    void updateDB();
    void clearUpdateDB();
    void outputDB(const std::string& dbName);
    void deleteDB(const std::string& dbName);

    // The databases of the given names, in that order, as one sealed
    // envelope under key (the iv of the old form is not used).
    std::string getAllDbData(const std::vector<std::string>& dbNames, const std::string& iv, const std::string& key);
    // Opens and checks the whole export before storing anything; false (and
    // nothing stored) when it does not open or any entry is malformed.
    bool setAllDbData(const std::string& cryptData, const std::string& iv, const std::string& key);

    virtual std::string getPlayerPrefs(const std::string& dbName);
    virtual void setPlayerPrefs(const std::string& dbName, const std::string& value);

protected:
    virtual void createDBs() = 0;
    virtual void addProtocols() = 0;

private:
    bool loadDB(IVirtualDB& db, const std::string& dbName);
    void storeDB(const IVirtualDB& db);

    std::map<int, std::shared_ptr<Protocol>> m_protocols;
    std::map<std::string, std::shared_ptr<IVirtualDB>> m_dbs;
    std::vector<std::shared_ptr<IVirtualDB>> m_updateDbs;  // marked order, each name once
};

}  // namespace TLib
