// The database registry: the 26 user databases, their files, and what a
// damaged file does to a load.
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/Harness.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserStatusDB.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "game/data/save/SaveFile.h"

using namespace savetest;
using engine::platform::Files;

namespace {

// Spelled out by hand instead of being taken from the manager, so a change of the registration
// shows up as a failure. The order counts, as the list is compared as a whole, and a new database
// has to be entered here at its place.
const std::vector<std::string> kRegistrationOrder = {
    "Play",    "Info",      "Altar", "Farm",        "House",      "Marina", "FishFarm", "Character",  "Carry",
    "Boat",    "Rod",       "Reel",  "FishingLine", "Chest",      "Map",    "Catalog",  "FarmAnimal", "Item",
    "Setting", "Equipment", "Deco",  "MainQuest",   "DailyQuest", "Buff",   "Tutorial", "Status"};

// Keeps the order in which databases() iterates and does not sort, so comparing the result checks
// the order as well as the names.
std::vector<std::string> registeredNames(const DatabaseManagerCore& m) {
    std::vector<std::string> names;
    for (const auto& [name, db] : m.databases()) names.push_back(name);
    return names;
}

// The files of UserDatabaseManager are read with the key pair from the settings, while those of
// TestDBManager use the fixture's pair, the default of readSave.
std::string dbKeyOfSettings() { return AESSettings::instance()->db().key; }
std::string dbIvOfSettings() { return AESSettings::instance()->db().iv; }

}  // namespace

TEST(DatabaseManager, RegistersTheTwentySixDatabasesInOrder) {
    engine::testing::Harness h;
    auto* m = freshManager<UserDatabaseManager>();
    EXPECT_EQ(registeredNames(*m), kRegistrationOrder);

    const std::vector<std::pair<eDB, std::string>> names = {
        {eDB::Play, "Play"}, {eDB::FishFarm, "FishFarm"}, {eDB::Status, "Status"}, {eDB::Tutorial, "Tutorial"}};
    for (const auto& [key, name] : names) {
        ASSERT_NE(m->getDBName(key), nullptr);
        EXPECT_EQ(*m->getDBName(key), name);
    }
    // A key outside the enum has no name and gives null, so a key cast from a number has to be
    // checked before the result is dereferenced.
    EXPECT_EQ(m->getDBName(static_cast<eDB>(26)), nullptr);
    EXPECT_EQ(m->getDBName(static_cast<eDB>(-1)), nullptr);

    EXPECT_NE(DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm), nullptr);
    EXPECT_EQ(DBHelper::getDB<UserPlayDB>(eDB::FishFarm), nullptr);  // another class
    EXPECT_EQ(DBHelper::getDB<UserPlayDB>(static_cast<eDB>(40)), nullptr);
    for (const auto& [name, db] : m->databases()) EXPECT_TRUE(db->isInitialized()) << name;
}

TEST(DatabaseManager, FirstStartWritesOneFilePerDatabase) {
    engine::testing::Harness h;
    auto* m = freshManager<UserDatabaseManager>();
    // This asks about the files, not the registry: all 26 objects exist by now, yet the answer
    // stays true until the first save.
    EXPECT_TRUE(m->isDatasEmpty());
    m->saveAllDB();
    EXPECT_FALSE(m->isDatasEmpty());
    for (const auto& name : kRegistrationOrder) {
        EXPECT_TRUE(Files::exists(h.dataDir() / (name + "DB.sav"))) << name;
    }
    EXPECT_TRUE(DBHelper::hasFile(eDB::Tutorial));
    EXPECT_EQ(readSave(h.dataDir() / "PlayDB.sav", dbKeyOfSettings(), dbIvOfSettings()), R"({"isInitialized":true})");
}

TEST(DatabaseManager, LoadReplacesTheObjectsThatHaveFilesAndKeepsTheOthers) {
    engine::testing::Harness h;
    auto* m = freshManager<UserDatabaseManager>();
    m->saveAllDB();
    // Saving everything and then removing one file lets a single load meet both cases, a database
    // with a file and one without.
    Files::remove(h.dataDir() / "StatusDB.sav");
    Database* fishFarm = m->getDB<Database>("FishFarm");
    Database* status = m->getDB<Database>("Status");

    m->loadAllDB();
    // The old pointer is only compared and never dereferenced, as its object may be gone once the
    // load has replaced it.
    EXPECT_NE(m->getDB<Database>("FishFarm"), fishFarm);  // a new object read from its file
    EXPECT_EQ(m->getDB<Database>("Status"), status);  // no file: the defaults stay
    EXPECT_TRUE(m->getDB<Database>("FishFarm")->isInitialized());
    EXPECT_FALSE(m->isDatasEmpty());
    // A replaced object keeps the place of its name, so a load does not change the order in which
    // databases are listed.
    EXPECT_EQ(registeredNames(*m), kRegistrationOrder);
}

TEST(DatabaseManager, ASecondObjectUnderAKnownNameIsNotRegistered) {
    engine::testing::Harness h;
    auto* m = freshManager<TestDBManager>();
    FormDB* first = m->getDB<FormDB>("Form");
    // The first object under a name wins. The size stays at 3 and pointers handed out earlier keep
    // pointing to the registered object.
    m->addDB("Form", UserDatabase::make<FormDB>());
    EXPECT_EQ(m->getDB<FormDB>("Form"), first);
    EXPECT_EQ(m->databases().size(), 3u);
    EXPECT_EQ(m->getDB<OtherDB>("Form"), nullptr);
    EXPECT_EQ(m->getDB<FormDB>("Nothing"), nullptr);
    EXPECT_FALSE(m->hasFile("Nothing"));
}

// Each damaged file leaves only its own database at its defaults, is kept
// aside for a look, and never stops the other databases from loading.
TEST(DatabaseManager, ADamagedFileFallsBackToDefaultsAndIsKeptAside) {
    const std::string goodForm = R"({"count":8,"title":"saved"})";
    struct Case {
        const char* name;
        // A function and not plain bytes, because it has to run inside the row, after that row's
        // harness is set up and before the load.
        std::function<void()> damage;  // writes (or removes) Form's file
        bool damaged;
    };
    const std::vector<Case> cases = {
        {"zero bytes", [] { writeRaw(savePath("Form"), ""); }, true},
        {"truncated Base64",
         [&] {
             std::string text = SaveFile::encodeText(goodForm, kIV, kKey);
             // Padded Base64 comes in groups of four characters, so cutting three leaves a lone
             // one at the end: a text of 64 becomes 61.
             writeRaw(savePath("Form"), text.substr(0, text.size() - 3));
         },
         true},
        {"another key pair", [&] { writeSave("Form", goodForm, kOtherKey); }, true},
        {"not JSON", [] { writeSave("Form", "count = 8"); }, true},
        {"not an object", [] { writeSave("Form", "[1,2]"); }, true},
        {"member of the wrong type", [] { writeSave("Form", R"({"count":8,"ids":"1,2"})"); }, true},
        {"missing file", [] { Files::remove(savePath("Form")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        // A sound file for the other database, whose level of 4 shows later that the load went on
        // after Form had failed.
        writeSave("Other", R"({"level":4})");
        c.damage();
        // Read before the load, which puts the damaged file aside. In the row with the missing
        // file there is nothing to read, and the comparison at the end is skipped.
        const auto damagedBytes = Files::read(savePath("Form"));

        engine::testing::LogCapture log;
        auto* m = freshManager<TestDBManager>();
        FormDB* defaults = m->getDB<FormDB>("Form");
        m->loadAllDB();

        EXPECT_EQ(m->getDB<FormDB>("Form"), defaults);
        // In the row with the wrong member type, count is a valid 8 and only ids is bad. Finding 1
        // here shows that a file is taken as a whole or not at all.
        EXPECT_EQ(defaults->count, 1);
        EXPECT_EQ(defaults->title, "default");
        EXPECT_TRUE(defaults->isInitialized());
        EXPECT_EQ(m->getDB<OtherDB>("Other")->level, 4);
        const auto aside = savePath("Form").string() + ".damaged";
        EXPECT_EQ(log.contains("Failed loadDB(), Form"), c.damaged);
        // A damaged file logs exactly one exception. A missing file logs none, since that is the
        // normal state of a first start.
        EXPECT_EQ(log.count(engine::LogType::Exception), c.damaged ? 1u : 0u);
        EXPECT_EQ(Files::exists(aside), c.damaged);

        // The next save writes the defaults; the damaged bytes stay aside.
        m->saveAllDB();
        EXPECT_EQ(readSave(savePath("Form")).find(R"("count":1)") != std::string::npos, true);
        if (c.damaged) {
            EXPECT_EQ(Files::read(aside), damagedBytes);
        }
    }
}

TEST(DatabaseManager, ADamagedFileIsRestoredFromItsBackup) {
    engine::testing::Harness h;
    auto* m = freshManager<TestDBManager>();
    auto* form = m->getDB<FormDB>("Form");
    // Two saves are needed, because the backup holds what the file held before the latest save:
    // the first writes 2, the second writes 3 and leaves 2 in the backup.
    form->count = 2;
    form->save();
    form->count = 3;
    form->save();  // the file holds 3, its backup 2
    writeRaw(savePath("Form"), "");

    engine::testing::LogCapture log;
    m = freshManager<TestDBManager>();
    m->loadAllDB();
    EXPECT_EQ(m->getDB<FormDB>("Form")->count, 2);
    EXPECT_TRUE(log.contains("restored from"));
    // A missing file would read as no value, which does not equal an empty string, so this checks
    // that the file exists and that it is empty.
    EXPECT_EQ(Files::read(savePath("Form").string() + ".damaged"), std::string());
    // The backup is the file again, so a restart before any save still finds it.
    m = freshManager<TestDBManager>();
    m->loadAllDB();
    EXPECT_EQ(m->getDB<FormDB>("Form")->count, 2);
    // The damaged bytes never reach the backup.
    m->saveAllDB();
    // This save turns the restored file, which holds 2, into the backup. If the emptied file were
    // still in place, its bytes would have gone there instead.
    EXPECT_NE(readSave(savePath("Form").string() + ".bak").find(R"("count":2)"), std::string::npos);
}

TEST(DatabaseManager, AnUnreadableBackupLeavesTheDefaults) {
    engine::testing::Harness h;
    // The file decodes and is proper JSON, but its count is a string; the backup does not even
    // decode. Neither can supply a value, so count stays at the default of 1.
    writeSave("Form", R"({"count":"x"})");
    writeRaw(savePath("Form").string() + ".bak", "garbage");
    engine::testing::LogCapture log;
    auto* m = freshManager<TestDBManager>();
    m->loadAllDB();
    EXPECT_EQ(m->getDB<FormDB>("Form")->count, 1);
    EXPECT_TRUE(log.contains("the backup cannot be read either"));
    EXPECT_TRUE(Files::exists(savePath("Form").string() + ".damaged"));

    // A second damaged file later is kept beside the first, not over it.
    m->saveAllDB();
    writeRaw(savePath("Form"), "");
    // Loads this one database again within the same manager. The name ".damaged" is taken from the
    // first failure, so the second file gets a number at its end.
    m->loadDB("Form");
    EXPECT_TRUE(Files::exists(savePath("Form").string() + ".damaged.2"));
}
