#pragma once
// Databases with every value form of the save files, and a manager over
// them with its own key pair, for the save-file and cloud tests.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/core/Entity.h"
#include "engine/time/TimeSpan.h"
#include "engine/json/Schema.h"
#include "engine/platform/DataFolder.h"
#include "framework/core/io/AES.h"
#include "game/data/save/DatabaseManager.h"
#include "game/data/save/UserDatabase.h"
#include "game/data/save/SaveFile.h"

namespace savetest {

inline const std::string kKey = "QMXdEXGayWPgdhrUAFbveHIZ70dhHWUYOynK3iTLm18=";
inline const std::string kIV = "w1ErjksftCnzXLHBRxqTgA==";
inline const std::string kOtherKey = "MJSVsUIMygf20JIM/dBdNypYI4Kr9dGyfiNfHY7LcH0=";

enum class eKind : int { None = 0, Big = 3, Huge = 7 };

struct Record {
    int id = 0;
    std::string label;
    static const engine::json::Schema<Record>& schema() {
        static const auto s = engine::json::Schema<Record>().field("id", &Record::id).field("label", &Record::label);
        return s;
    }
};

class FormDB : public UserDatabase {
public:
    int count = 0;
    float ratio = 0;
    bool flag = false;
    std::string title;
    eKind kind = eKind::None;
    std::optional<int> pending;
    std::optional<int> chosen;
    std::vector<int> ids;
    std::map<int, int> counts;
    std::map<int, Record> records;
    Record best;
    engine::DateTime neverSet;
    engine::DateTime startTime;
    engine::TimeSpan interval;
    int runtimeOnly = 0;  // not saved

    int tableId() const { return m_tableId; }
    int doubled() const { return m_tableId * 2; }  // derived, never read
    int setterCalls = 0;
    int constructorArrayCalls = 0;
    int initializeDoneCalls = 0;

    void constructorArray() override { ++constructorArrayCalls; }
    void initializeDone() override { ++initializeDoneCalls; }

    static const engine::json::Schema<FormDB>& schema() {
        static const auto s = engine::json::Schema<FormDB>()
                                  .base(UserDatabase::schema())
                                  .field("count", &FormDB::count)
                                  .field("ratio", &FormDB::ratio)
                                  .field("flag", &FormDB::flag)
                                  .field("title", &FormDB::title)
                                  .field("kind", &FormDB::kind)
                                  .field("pending", &FormDB::pending)
                                  .field("chosen", &FormDB::chosen)
                                  .field("ids", &FormDB::ids)
                                  .field("counts", &FormDB::counts)
                                  .field("records", &FormDB::records)
                                  .field("best", &FormDB::best)
                                  .field("neverSet", &FormDB::neverSet)
                                  .field("startTime", &FormDB::startTime)
                                  .field("interval", &FormDB::interval)
                                  .field("runtimeOnly", &FormDB::runtimeOnly, NotSaved)
                                  .property("tableId", &FormDB::tableId, &FormDB::setTableId)
                                  .getter("doubled", &FormDB::doubled);
        return s;
    }

protected:
    void constructor() override {
        count = 1;
        title = "default";
        // A dictionary entry, not a list one: the file's entries are added
        // to what the constructor made, so a seeded list would grow per load.
        counts[1] = 10;
        runtimeOnly = 5;
    }

private:
    void setTableId(int v) {
        m_tableId = v;
        ++setterCalls;
    }
    int m_tableId = 0;
};

// A second database, so that a damaged file can be shown to touch only its own.
class OtherDB : public UserDatabase {
public:
    int level = 1;
    static const engine::json::Schema<OtherDB>& schema() {
        static const auto s =
            engine::json::Schema<OtherDB>().base(UserDatabase::schema()).field("level", &OtherDB::level);
        return s;
    }
};

// Asks for a save while it rebuilds itself, as some databases do.
class SelfSavingDB : public UserDatabase {
public:
    int value = 0;
    void initializeDone() override {
        ++value;
        save();
    }
    static const engine::json::Schema<SelfSavingDB>& schema() {
        static const auto s =
            engine::json::Schema<SelfSavingDB>().base(UserDatabase::schema()).field("value", &SelfSavingDB::value);
        return s;
    }
};

class TestDBManager : public DatabaseManager<TestDBManager> {
public:
    using DatabaseManagerCore::addDB;
    using DatabaseManagerCore::setDB;

    std::string key = kKey;

    void setMode() override { m_mode = eMode::File; }
    void setCrypt() override {
        m_cryptKey = key;
        m_cryptIV = kIV;
    }
    void createDBs() override {
        addDB("Form", UserDatabase::make<FormDB>());
        addDB("Other", UserDatabase::make<OtherDB>());
        addDB("SelfSaving", UserDatabase::make<SelfSavingDB>());
    }
    const Registry& types() const override { return testTypes(); }

    static const Registry& testTypes() {
        static const Registry r = [] {
            Registry reg;
            reg.add<FormDB>("FormDB, Assembly-Kelvar",
                            [] { return std::unique_ptr<Database>(UserDatabase::make<FormDB>()); });
            reg.add<OtherDB>("OtherDB, Assembly-Kelvar",
                             [] { return std::unique_ptr<Database>(UserDatabase::make<OtherDB>()); });
            reg.add<SelfSavingDB>("SelfSavingDB, Assembly-Kelvar",
                                  [] { return std::unique_ptr<Database>(UserDatabase::make<SelfSavingDB>()); });
            return reg;
        }();
        return r;
    }
};

inline std::filesystem::path savePath(const std::string& name) { return DatabaseManagerCore::makePath(name); }

// Writes a file as the game would, from a JSON text.
inline void writeSave(const std::string& name, const std::string& json, const std::string& key = kKey) {
    engine::platform::Files::writeAtomic(savePath(name), SaveFile::encodeText(json, kIV, key), false);
}

inline void writeRaw(const std::filesystem::path& file, const std::string& bytes) {
    engine::platform::Files::writeAtomic(file, bytes, false);
}

// The JSON text held by a save file, exactly as written ("" when it does not decrypt).
inline std::string readSave(const std::filesystem::path& file, const std::string& key = kKey,
                            const std::string& iv = kIV) {
    auto text = engine::platform::Files::read(file);
    return text ? TLib::AES::Decode(*text, iv, key) : "";
}

// A new manager instance, as after a restart (the old one and its databases go).
template <class M>
M* freshManager() {
    if (M::isInstantiated()) engine::destroyImmediate(M::instance()->entity());
    M* manager = M::instance();
    manager->initialize();
    return manager;
}

}  // namespace savetest
