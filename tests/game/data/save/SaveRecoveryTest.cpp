// Recovery of a save from its ".bak": a missing, unreadable, oversized or
// unrebuildable file falls back for its own database alone, the bad bytes
// kept aside by a copy and the restored file written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/testing/Harness.h"
#include "framework/core/io/AES.h"
#include "game/data/save/SaveFile.h"
#include "tests/game/data/save/RecoveryFixtures.h"

using namespace savetest;
using engine::platform::Files;

namespace {

// Form's file holds count 3, its backup count 2.
void saveTwice() {
    auto* form = freshManager<RecoveryManager>()->getDB<FormDB>("Form");
    form->count = 2;
    form->save();
    form->count = 3;
    form->save();
}

}  // namespace

TEST(SaveRecovery, AStartWithOnlyTheBackupRestoresIt) {
    engine::testing::Harness h;
    saveTwice();
    const auto backup = Files::read(withSuffix(savePath("Form"), ".bak"));
    Files::remove(savePath("Form"));

    auto* m = freshManager<RecoveryManager>();
    EXPECT_FALSE(m->hasFile("Form"));
    EXPECT_TRUE(m->hasSave("Form"));
    engine::testing::LogCapture log;
    m->loadAllDB();
    EXPECT_EQ(m->getDB<FormDB>("Form")->count, 2);
    EXPECT_TRUE(log.contains("is missing; its backup is tried"));
    EXPECT_EQ(Files::read(savePath("Form")), backup);  // written back as the file
    EXPECT_EQ(Files::read(withSuffix(savePath("Form"), ".bak")), backup);
    EXPECT_FALSE(Files::exists(withSuffix(savePath("Form"), ".damaged")));

    // The game's own first-install test sees the backup as a save.
    Files::remove(savePath("Form"));
    auto* users = freshManager<UserDatabaseManager>();
    users->saveAllDB();
    users->saveAllDB();  // the first files become the backups
    for (const auto& [name, db] : users->databases()) Files::remove(DatabaseManagerCore::makePath(name));
    EXPECT_FALSE(users->isDatasEmpty());  // the backups are still there
}

// Whatever is wrong with the file, the backup's state comes back, the bad
// bytes are kept aside unchanged and the other database loads.
TEST(SaveRecovery, AFileThatFailsFallsBackToItsBackupForItsDatabaseAlone) {
    struct Case {
        const char* name;
        const char* db;
        std::function<void()> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"zero bytes", "Form", [] { writeRaw(savePath("Form"), ""); }, "the file is empty"},
        {"larger than a save can be", "Form",
         [] { writeRaw(savePath("Form"), std::string(SaveFile::MaxBytes + 4, 'A')); },
         "larger than a save file can be"},
        {"decrypts to bytes that are not text", "Form",
         [] { writeRaw(savePath("Form"), TLib::AES::Encode("{\"count\":\xff\xfe}", kIV, kKey)); },
         "not UTF-8 text (a damaged file)"},
        {"its rebuild throws", "Fragile", [] { writeSave("Fragile", R"({"value":6,"explode":true})"); },
         "cannot be rebuilt from it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        auto* m = freshManager<RecoveryManager>();
        m->getDB<FormDB>("Form")->count = 2;
        m->getDB<FragileDB>("Fragile")->value = 5;
        m->saveAllDB();
        m->saveAllDB();  // the backups hold count 2 and value 5
        c.damage();
        const auto damaged = Files::read(savePath(c.db));
        GameSchedulerManager::instance()->Dispose();

        engine::testing::LogCapture log;
        m = freshManager<RecoveryManager>();
        ASSERT_NO_THROW(m->loadAllDB());
        EXPECT_TRUE(log.contains(std::string("Failed loadDB(), ") + c.db));
        EXPECT_TRUE(log.contains(c.reason));
        EXPECT_TRUE(log.contains("restored from"));
        EXPECT_EQ(m->getDB<FormDB>("Form")->count, 2);
        EXPECT_EQ(m->getDB<FragileDB>("Fragile")->value, 5);
        EXPECT_TRUE(m->getDB<FragileDB>("Fragile")->isInitialized());
        // The failed rebuild's work went with it; the backup's stands.
        EXPECT_FALSE(hasWork(eScheduler::RespawnFish, 6));
        EXPECT_TRUE(hasWork(eScheduler::RespawnFish, 5));
        EXPECT_EQ(Files::read(withSuffix(savePath(c.db), ".damaged")), damaged);
        EXPECT_EQ(Files::read(savePath(c.db)), Files::read(withSuffix(savePath(c.db), ".bak")));

        // Loading again finds a sound file: nothing more is set aside.
        m = freshManager<RecoveryManager>();
        m->loadAllDB();
        EXPECT_FALSE(Files::exists(withSuffix(savePath(c.db), ".damaged.2")));
    }
}

TEST(SaveRecovery, WhenTheBackupFailsTooTheDefaultsStayWithTheirWorks) {
    engine::testing::Harness h;
    auto* m = freshManager<RecoveryManager>();
    FragileDB* defaults = m->getDB<FragileDB>("Fragile");
    ASSERT_TRUE(hasWork(eScheduler::RespawnFish, 0));  // made by the defaults' rebuild
    writeSave("Fragile", R"({"value":7,"explode":true})");
    writeRaw(withSuffix(savePath("Fragile"), ".bak"), SaveFile::encodeText(R"({"value":8,"explode":true})", kIV, kKey));

    engine::testing::LogCapture log;
    ASSERT_NO_THROW(m->loadAllDB());
    EXPECT_EQ(m->getDB<FragileDB>("Fragile"), defaults);
    EXPECT_TRUE(defaults->isInitialized());
    EXPECT_TRUE(log.contains("the backup cannot be read either"));
    EXPECT_TRUE(hasWork(eScheduler::RespawnFish, 0));
    EXPECT_FALSE(hasWork(eScheduler::RespawnFish, 7));
    EXPECT_FALSE(hasWork(eScheduler::RespawnFish, 8));
}

TEST(SaveRecovery, SavingAllWritesEveryFileThenFlushesTheFolderOnce) {
    engine::testing::Harness h;
    auto* m = freshManager<TestDBManager>();
    m->saveAllDB();
    std::vector<std::string> steps;
    Files::setStepObserver([&](std::string_view step, const std::filesystem::path& file) {
        steps.push_back(std::string(step) + " " + file.filename().string());
    });
    engine::testing::LogCapture log;
    m->getDB<FormDB>("Form")->count = 9;
    m->saveAllDB();
    Files::setStepObserver(nullptr);
    auto at = [&](const std::string& s) { return std::find(steps.begin(), steps.end(), s) - steps.begin(); };
    EXPECT_LT(at("temp written SelfSavingDB.sav"), at("renamed FormDB.sav"));
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const std::string& s) { return s.rfind("folder", 0) == 0; }),
              1);
    EXPECT_EQ(log.count("[Save DB] : Form"), 1u);
    EXPECT_EQ(log.count("[Save DB] : SelfSaving"), 1u);
    EXPECT_NE(readSave(savePath("Form")).find(R"("count":9)"), std::string::npos);
    EXPECT_NE(readSave(withSuffix(savePath("Form"), ".bak")).find(R"("count":1)"), std::string::npos);
}

// The reasons a reader gives, from the loader and the save inspector alike.
TEST(SaveRecovery, TheEnvelopeSaysWhyATextDoesNotRead) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", "the file is empty"},
        {"not Base64", "{\"count\":1}", "not Base64"},
        {"another key pair", SaveFile::encodeText("{}", kIV, kOtherKey), "does not decrypt with this key pair"},
        {"bytes that are not text", TLib::AES::Encode("\xc3\x28\xa0\xa1", kIV, kKey),
         "not UTF-8 text (a damaged file)"},
        {"not JSON", SaveFile::encodeText("count=1", kIV, kKey), "not JSON"},
        {"not an object", SaveFile::encodeText("[1]", kIV, kKey), "not an object"},
        {"too large", std::string(SaveFile::MaxBytes + 4, 'A'), "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(SaveFile::decodeText(c.text, kIV, kKey, &reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    std::string reason;
    EXPECT_TRUE(SaveFile::decodeText(SaveFile::encodeText(R"({"a":"ü"})", kIV, kKey), kIV, kKey, &reason)) << reason;
}
