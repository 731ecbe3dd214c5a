// The save-file format: what a database's file holds and how it reads back.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/json/Schema.h"
#include "tests/game/data/save/SaveFileFixtures.h"

using namespace savetest;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// Builds a time with a +09:00 offset and a fraction finer than a millisecond. A tick is 100 ns, so
// the added 1234567 ticks are 0.1234567 s and the text form ends in 10.1234567+09:00.
DateTime nineHoursAhead() {
    const TimeSpan offset = TimeSpan::fromHours(9);
    return DateTime::fromTicks(DateTime(2023, 5, 1, 13, 45, 10, 0, offset).ticks() + 1234567, offset);
}

// Gives the saved members known values. Both maps are assigned whole, so the entry the constructor
// seeds, counts[1] = 10, is gone from the file; it comes back only when a fresh object is
// constructed for reading.
void fill(FormDB& db) {
    db.count = 42;
    db.ratio = 0.1f;
    db.flag = true;
    db.title = "Ünïcode \"q\"";
    db.kind = eKind::Huge;
    db.pending.reset();
    db.chosen = 5;
    db.ids = {1, 2, 3};
    db.counts = {{3, 30}, {12, -4}};
    db.records = {{7, Record{7, "seven"}}};
    db.best = Record{1, "a"};
    db.neverSet = DateTime::minValue();
    db.startTime = nineHoursAhead();
    // One day, 2 hours, 3 minutes and 45/10 = 4.5 seconds. Multiplying before dividing keeps the
    // half second in integer arithmetic.
    db.interval = TimeSpan::fromTicks(TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour +
                                      3 * TimeSpan::TicksPerMinute + 45 * TimeSpan::TicksPerSecond / 10 + 0);
    db.runtimeOnly = 99;
    // setTableId is private, so the value goes in through the schema's property, which also counts
    // a setter call. With tableId at 9, doubled() gives 18.
    FormDB::schema().read(engine::json::Json::parse(R"({"tableId":9})"), db, engine::json::Mode::Lenient);
}

}  // namespace

TEST(SaveFile, WritesEveryValueFormAsCompactJson) {
    engine::testing::Harness h;
    auto* m = freshManager<TestDBManager>();
    auto* db = m->getDB<FormDB>("Form");
    ASSERT_NE(db, nullptr);
    fill(*db);
    db->save();

    // The base's member comes first, then the others in schema order. Map keys turn into strings
    // but keep the map's numeric order, 3 before 12, and an empty optional is written as null.
    // runtimeOnly holds 99 here and must not appear.
    EXPECT_EQ(readSave(savePath("Form")),
              R"({"isInitialized":true,"count":42,"ratio":0.1,"flag":true,"title":"Ünïcode \"q\"","kind":7,)"
              R"("pending":null,"chosen":5,"ids":[1,2,3],"counts":{"3":30,"12":-4},)"
              R"("records":{"7":{"id":7,"label":"seven"}},"best":{"id":1,"label":"a"},)"
              R"("neverSet":"0001-01-01T00:00:00","startTime":"2023-05-01T13:45:10.1234567+09:00",)"
              R"("interval":"1.02:03:04.5000000","tableId":9,"doubled":18})");
    // The file is the Base64 text alone: no header, no line break.
    auto raw = engine::platform::Files::read(savePath("Form"));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->find_first_of("\r\n {"), std::string::npos);
}

TEST(SaveFile, EveryValueFormReadsBackExactly) {
    engine::testing::Harness h;
    fill(*freshManager<TestDBManager>()->getDB<FormDB>("Form"));
    // The save has to come before the next freshManager, which destroys this manager together with
    // its databases.
    TestDBManager::instance()->saveAllDB();

    auto* m = freshManager<TestDBManager>();
    m->loadAllDB();
    auto* db = m->getDB<FormDB>("Form");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->count, 42);
    // Exact equality is intended: the short text 0.1 must parse back to the same float.
    EXPECT_EQ(db->ratio, 0.1f);
    EXPECT_TRUE(db->flag);
    EXPECT_EQ(db->title, "Ünïcode \"q\"");
    EXPECT_EQ(db->kind, eKind::Huge);
    EXPECT_FALSE(db->pending.has_value());
    EXPECT_EQ(db->chosen, std::optional<int>(5));
    EXPECT_EQ(db->ids, (std::vector<int>{1, 2, 3}));
    // The constructor's entry is there already; the file's entries fill the dictionary in place.
    EXPECT_EQ(db->counts, (std::map<int, int>{{1, 10}, {3, 30}, {12, -4}}));
    ASSERT_EQ(db->records.count(7), 1u);
    EXPECT_EQ(db->records[7].label, "seven");
    EXPECT_EQ(db->best.id, 1);
    EXPECT_TRUE(db->neverSet.sameRepresentation(DateTime::minValue()));
    EXPECT_TRUE(db->startTime.sameRepresentation(nineHoursAhead()));
    EXPECT_EQ(db->interval.toString(), "1.02:03:04.5000000");
    EXPECT_EQ(db->tableId(), 9);
    EXPECT_EQ(db->runtimeOnly, 5);  // not saved: the constructor's value
    EXPECT_TRUE(db->isInitialized());
}

TEST(SaveFile, ReadingOverlaysTheFileOnAFreshDefaultObject) {
    engine::testing::Harness h;
    // The text mixes an unknown member, the seeded key 1, a derived value and an unsaved member,
    // and leaves title out, so one load meets each of these cases.
    writeSave("Form", R"({"isInitialized":false,"count":7,"somethingNew":{"x":[1,2]},"ids":[2,3],)"
                      R"("counts":{"1":11,"5":50},"pending":null,"neverSet":"0001-01-01T00:00:00",)"
                      R"("startTime":"2024-02-29T23:59:59-03:30","interval":"-00:01:00",)"
                      R"("tableId":9,"doubled":999,"runtimeOnly":77})");
    auto* m = freshManager<TestDBManager>();
    m->loadAllDB();
    auto* db = m->getDB<FormDB>("Form");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->count, 7);
    EXPECT_EQ(db->title, "default");  // missing: the constructor's value
    EXPECT_EQ(db->ids, (std::vector<int>{2, 3}));
    EXPECT_EQ(db->counts, (std::map<int, int>{{1, 11}, {5, 50}}));  // the file's key wins
    // The offset -03:30 is 210 minutes behind.
    EXPECT_TRUE(db->startTime.sameRepresentation(DateTime(2024, 2, 29, 23, 59, 59, 0, -TimeSpan::fromMinutes(210))));
    EXPECT_EQ(db->interval, -TimeSpan::fromMinutes(1));
    EXPECT_EQ(db->tableId(), 9);
    EXPECT_EQ(db->setterCalls, 1);  // the private setter ran
    EXPECT_EQ(db->doubled(), 18);  // a derived value in the file is ignored
    EXPECT_EQ(db->runtimeOnly, 5);  // an unsaved member in the file is ignored
    // The file says false, but a finished load leaves the database initialized.
    EXPECT_TRUE(db->isInitialized());
    // Registration already runs initializeDone once on the default object, as SelfSavingDB's value
    // of 1 shows. A count of one here therefore means that loading built a new object instead of
    // rebuilding the registered one.
    EXPECT_EQ(db->constructorArrayCalls, 1);
    EXPECT_EQ(db->initializeDoneCalls, 1);
}

TEST(SaveFile, ASaveAskedForWhileLoadingWritesNothing) {
    engine::testing::Harness h;
    auto* m = freshManager<TestDBManager>();
    // Registration asked for a save before binding: no file.
    EXPECT_FALSE(m->hasFile("SelfSaving"));
    m->saveAllDB();
    // The 1 comes from initializeDone, which ran when the database was registered.
    EXPECT_EQ(readSave(savePath("SelfSaving")), R"({"isInitialized":true,"value":1})");

    writeSave("SelfSaving", R"({"value":10})");
    m->loadDB("SelfSaving");
    // The file's 10 is read first and initializeDone then adds one. Its save() call during the
    // load must leave the file at 10, which the next line checks; only the explicit save
    // afterwards writes 11.
    EXPECT_EQ(m->getDB<SelfSavingDB>("SelfSaving")->value, 11);
    EXPECT_EQ(readSave(savePath("SelfSaving")), R"({"value":10})");
    m->save("SelfSaving");
    EXPECT_EQ(readSave(savePath("SelfSaving")), R"({"isInitialized":true,"value":11})");
}

TEST(SaveFile, SavesReplaceTheFileAtomicallyAndKeepThePreviousOne) {
    engine::testing::Harness h;
    auto* m = freshManager<TestDBManager>();
    auto* db = m->getDB<OtherDB>("Other");
    db->level = 2;
    db->save();
    db->level = 3;
    // The second save turns the level 2 file into the backup and puts level 3 in its place.
    db->save();
    EXPECT_EQ(readSave(savePath("Other")), R"({"isInitialized":true,"level":3})");
    EXPECT_EQ(readSave(savePath("Other").string() + ".bak"), R"({"isInitialized":true,"level":2})");
    EXPECT_FALSE(engine::platform::Files::exists(savePath("Other").string() + ".tmp"));
}

TEST(SaveFile, AFailedSaveLogsAndLeavesTheOldFile) {
    engine::testing::Harness h;
    engine::testing::LogCapture log;
    auto* m = freshManager<TestDBManager>();
    m->getDB<OtherDB>("Other")->save();
    const auto before = engine::platform::Files::read(savePath("Other"));

    // A key that does not encrypt: nothing must replace the good file.
    m->key = "not a key";
    // Changing key alone has no effect: setCrypt copies it into the manager's own key.
    m->setCrypt();
    // A changed level makes sure that a save which did go through would alter the file's bytes.
    m->getDB<OtherDB>("Other")->level = 9;
    m->save("Other");
    EXPECT_EQ(engine::platform::Files::read(savePath("Other")), before);
    EXPECT_TRUE(log.contains("Failed saveDB(), Other"));

    // A database bound under an empty name.
    m->setDB("", UserDatabase::make<OtherDB>());
    m->save("");
    EXPECT_TRUE(log.contains("DB name is null or empty : "));
}
