#pragma once
// A harness with the game tables loaded from the small fixture tables and a
// fresh user database manager, plus readers of what the databases saved and
// of what they asked of the badge, analytics, message and counter managers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Schema.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/Harness.h"
#include "tests/game/flow/FlowTaps.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/data/tables/TableFixture.h"
#include "tests/support/GameTaps.h"
#include "game/data/save/SaveFile.h"

namespace userdbtest {

using engine::json::Json;

class UserDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings hold the save key pair; read them before the resource
        // root moves to the fixture tables.
        ASSERT_NE(AESSettings::instance(), nullptr);
        {
            FixtureTableRoot root;
            GameTableManager* tables = GameTableManager::instance();
            // The table manager lives for the whole run: the first test to need it loads it.
            if (!tables->isLoaded()) {
                ASSERT_TRUE(loadAllTables(h, *tables));
            }
        }
        restart(false);
    }

    // A new manager as after a restart; with load, it reads the files.
    void restart(bool load = true) {
        m = savetest::freshManager<UserDatabaseManager>();
        if (load) m->loadAllDB();
        clearRecords();
    }

    void clearRecords() {
        taps.clear();
        flowtest::SentMsgs::clear();
        flowtest::PlayedSounds::clear();
    }

    // The JSON a database's file holds; null when there is no file.
    Json saved(const std::string& name) const {
        const auto path = h.dataDir() / (name + "DB.sav");
        if (!engine::platform::Files::exists(path)) return Json();
        const std::string text =
            savetest::readSave(path, AESSettings::instance()->db().key, AESSettings::instance()->db().iv);
        auto json = engine::json::parse(text);
        return json ? *json : Json();
    }

    // Writes a database's file as the game would, from a JSON text.
    void writeSave(const std::string& name, const std::string& json) const {
        engine::platform::Files::writeAtomic(
            h.dataDir() / (name + "DB.sav"),
            SaveFile::encodeText(json, AESSettings::instance()->db().iv, AESSettings::instance()->db().key),
            false);
    }

    // The save is gone, its backup too (a backup alone would be restored at the next load).
    void removeSave(const std::string& name) const {
        engine::platform::Files::remove(h.dataDir() / (name + "DB.sav"));
        engine::platform::Files::remove(h.dataDir() / (name + "DB.sav.bak"));
    }

    template <class V>
    static V* db(eDB key) {
        V* found = DBHelper::getDB<V>(key);
        EXPECT_NE(found, nullptr);
        return found;
    }

    engine::testing::Harness h;
    GameTaps taps;
    UserDatabaseManager* m = nullptr;
};

// Counts the writes of one database's file while it lives.
class SaveCounter {
public:
    explicit SaveCounter(std::string name) : m_line("[Save DB] : " + std::move(name)) {}
    size_t count() const { return m_log.count(m_line); }
    const engine::testing::LogCapture& log() const { return m_log; }

private:
    std::string m_line;
    engine::testing::LogCapture m_log;
};

inline std::vector<std::string> sentNames() { return flowtest::SentMsgs::names(); }

}  // namespace userdbtest
