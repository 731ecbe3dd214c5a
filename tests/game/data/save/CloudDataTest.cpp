// The cloud blob: every database with its class tag, and an apply that
// changes nothing unless the whole blob is sound.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/json/Schema.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/CloudData.h"
#include "game/data/save/UserDatabaseManager.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "game/data/save/SaveFile.h"

using namespace savetest;
using engine::platform::Files;

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Encodes with the fixture's IV and, unless told otherwise, its key. Passing another key gives a
// blob that is well formed but does not decode under the manager's own pair.
std::vector<uint8_t> blob(const std::string& json, const std::string& key = kKey) {
    return bytesOf(SaveFile::encodeText(json, kIV, key));
}

}  // namespace

TEST(CloudData, TheBlobHoldsEveryDatabaseInOrderWithItsTypeFirst) {
    engine::testing::Harness h;
    auto* m = freshManager<UserDatabaseManager>();
    const auto bytes = m->getCloudData();
    const auto& pair = AESSettings::instance()->db();
    auto json = SaveFile::decodeText(std::string(bytes.begin(), bytes.end()), pair.iv, pair.key);
    ASSERT_TRUE(json);
    ASSERT_EQ(json->size(), 1u);
    const auto& all = json->at("databases");
    ASSERT_EQ(all.size(), 26u);
    // The registry is walked in step with the JSON members, so a database written at another place
    // than its registration fails on its key even when all the names are there.
    auto registered = m->databases().begin();
    for (auto it = all.begin(); it != all.end(); ++it, ++registered) {
        EXPECT_EQ(it.key(), registered->first);
        ASSERT_FALSE(it.value().empty());
        EXPECT_EQ(it.value().begin().key(), "$type");
        // For the member "Play" the tag comes to "UserPlayDB, Assembly-Kelvar".
        EXPECT_EQ(it.value()["$type"], "User" + it.key() + "DB, Assembly-Kelvar");
    }
    EXPECT_EQ(all["Play"].dump(), R"({"$type":"UserPlayDB, Assembly-Kelvar","isInitialized":true})");
}

TEST(CloudData, AppliedOnAFreshInstallItGivesTheSameSavedMembers) {
    engine::testing::Harness h;
    auto* m = freshManager<TestDBManager>();
    auto* form = m->getDB<FormDB>("Form");
    form->count = 12;
    form->counts[4] = 40;
    form->ids = {7, 8};
    const engine::DateTime start(2025, 3, 9, 8, 0, 0, 0, engine::TimeSpan::fromHours(-5));
    form->startTime = start;
    m->getDB<OtherDB>("Other")->level = 6;
    m->saveAllDB();
    // Taken before the files are removed, to be compared as a whole with the file that the apply
    // writes.
    const std::string savedForm = readSave(savePath("Form"));
    const auto bytes = m->getCloudData();

    // Without this the files of the first save would satisfy the file checks at the end, even if
    // the apply saved nothing.
    for (const auto& name : {"Form", "Other", "SelfSaving"}) Files::remove(savePath(name));
    m = freshManager<TestDBManager>();
    EXPECT_TRUE(m->setCloudData(bytes));
    auto* applied = m->getDB<FormDB>("Form");
    EXPECT_EQ(applied->count, 12);
    // The pair 1 to 10 is never set in this test: it is a default of FormDB and travels in the
    // blob beside the added 4 to 40.
    EXPECT_EQ(applied->counts, (std::map<int, int>{{1, 10}, {4, 40}}));
    EXPECT_TRUE(applied->startTime.sameRepresentation(start));
    // The applied object goes through each hook exactly once; a second pass over it would show
    // here as 2.
    EXPECT_EQ(applied->constructorArrayCalls, 1);
    EXPECT_EQ(applied->initializeDoneCalls, 1);
    EXPECT_TRUE(applied->isInitialized());
    EXPECT_EQ(m->getDB<OtherDB>("Other")->level, 6);
    // Every database is saved after the apply.
    EXPECT_EQ(readSave(savePath("Form")), savedForm);
    EXPECT_TRUE(Files::exists(savePath("SelfSaving")));
}

// A blob that fails anywhere changes nothing and says so, even when the
// databases before the fault were sound; a blob must hold every database.
TEST(CloudData, AnUnsoundBlobChangesNothingAndAnswersFalse) {
    // A sound Form whose count of 3 differs from the default of 1, so an apply that wrote
    // databases while still reading the blob would be seen in the count.
    const std::string form = R"("Form":{"$type":"FormDB, Assembly-Kelvar","count":3})";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"another key pair", blob("{\"databases\":{" + form + "}}", kOtherKey)},
        {"not Base64", bytesOf("{\"databases\":{}}")},
        {"not JSON", blob("databases: Form")},
        {"no databases member", blob(R"({"Form":{"$type":"FormDB, Assembly-Kelvar"}})")},
        {"databases not an object", blob(R"({"databases":[1]})")},
        {"unknown database", blob("{\"databases\":{" + form + R"(,"Ghost":{"$type":"OtherDB, Assembly-Kelvar"}}})")},
        {"unknown class", blob("{\"databases\":{" + form + R"(,"Other":{"$type":"GhostDB, Assembly-Kelvar"}}})")},
        {"class of another database",
         blob("{\"databases\":{" + form + R"(,"Other":{"$type":"FormDB, Assembly-Kelvar"}}})")},
        {"no type tag", blob("{\"databases\":{" + form + R"(,"Other":{"level":2}}})")},
        // Form alone: Other and SelfSaving would keep this game's objects.
        {"lacks a registered database", blob("{\"databases\":{" + form + "}}")},
        {"member of the wrong type",
         blob("{\"databases\":{" + form + R"(,"Other":{"$type":"OtherDB, Assembly-Kelvar","level":"two"}}})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets its own harness and manager, so the pointers and the file check below
        // speak for that row alone.
        engine::testing::Harness h;
        auto* m = freshManager<TestDBManager>();
        FormDB* before = m->getDB<FormDB>("Form");
        OtherDB* other = m->getDB<OtherDB>("Other");
        engine::testing::LogCapture log;

        EXPECT_FALSE(m->setCloudData(c.bytes));
        // The same address shows that the object was not swapped, and the count that nothing was
        // written into it. Both are needed, since either kind of change could happen without the
        // other.
        EXPECT_EQ(m->getDB<FormDB>("Form"), before);
        EXPECT_EQ(before->count, 1);
        EXPECT_EQ(m->getDB<OtherDB>("Other"), other);
        EXPECT_EQ(m->databases().size(), 3u);
        EXPECT_FALSE(Files::exists(savePath("Form")));  // nothing saved
        EXPECT_TRUE(log.contains("Failed setCloudData(), nothing was changed"));
    }
}

TEST(CloudData, ReadingKeepsTheBlobsOrder) {
    const auto& types = TestDBManager::testTypes();
    // Reading works on JSON that is already decoded and accepts a list without SelfSaving; that
    // every registered database is present is asked by the apply. The member "unknown" does not
    // make the read fail.
    auto data = CloudData::fromJson(
        engine::json::Json::parse(R"({"databases":{"Other":{"$type":"OtherDB, Assembly-Kelvar","level":5},)"
                                  R"("Form":{"$type":"FormDB, Assembly-Kelvar","unknown":1}}})"),
        types);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->databases.size(), 2u);
    EXPECT_EQ(data->databases[0].first, "Other");
    // The cast to a reference throws std::bad_cast when the class is wrong, while the pointer cast
    // for Form gives null and fails as a plain expectation.
    EXPECT_EQ(dynamic_cast<OtherDB&>(*data->databases[0].second).level, 5);
    EXPECT_EQ(data->databases[1].first, "Form");
    EXPECT_NE(dynamic_cast<FormDB*>(data->databases[1].second.get()), nullptr);
}
