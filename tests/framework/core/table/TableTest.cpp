/*
 * Checks how JSON text becomes tables of typed rows registered in a manager under integer keys. A
 * load fetches the text resource, deciphers it when both iv and key are given, reads the rows by
 * their schema, runs the rows' initialize() and the table's loadDone(), then registers the table
 * and calls the manager's callback. Unreadable text leaves an empty table that is still
 * registered, while a missing resource registers nothing. The asynchronous path must give the same
 * results, but it finishes only as the harness runs frames. The last tests build tables from asset
 * rows and read single text cells.
 */
#include "framework/core/table/Table.h"

#include <gtest/gtest.h>

#include "engine/json/Schema.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/core/io/AES.h"
#include "framework/core/table/TableAsset.h"
#include "framework/core/table/TableManager.h"
#include "framework/core/table/TableRowAsset.h"

using engine::json::Schema;
using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {

// What happened, in order, across tables and managers of one test.
std::vector<std::string> g_events;

// A row whose defaults differ from what the table text holds, so a test can tell a member that was
// read from one that was missing.
class FixtureRow : public TLib::TableRow {
public:
    // The defaults are neither empty nor 0: a row whose count is 7 kept its default, while a count
    // of 0 was read from the text.
    std::string name = "unnamed";
    int count = 7;
    float weight = 0.0f;
    std::vector<int> values;
    int total = -1;  // derived by initialize()

    int grade() const { return m_grade; }

    // Built once, on first use, and shared. The base schema supplies id. The private setter can be
    // named here because this function is a member of the class.
    static const Schema<FixtureRow>& schema() {
        static const auto s = Schema<FixtureRow>()
                                  .base(TableRow::schema())
                                  .field("name", &FixtureRow::name)
                                  .field("count", &FixtureRow::count)
                                  .field("weight", &FixtureRow::weight)
                                  .field("values", &FixtureRow::values)
                                  .property("grade", &FixtureRow::grade, &FixtureRow::setGrade);
        return s;
    }
    // Runs after the members are filled, since it sums them: a count of 7 with values adding up to
    // 10 gives 17. It assigns before adding, so running it twice gives the same total.
    void initialize() override {
        total = count;
        for (int v : values) total += v;
    }

private:
    void setGrade(int g) { m_grade = g; }
    int m_grade = 1;
};

class FixtureTable : public TLib::Table<FixtureRow> {
public:
    int loadDoneCount = 0;
    std::vector<int> idsAtLoadDone;

protected:
    void loadDone() override {
        ++loadDoneCount;
        // Taken during the call, which proves that the rows are already in the table when
        // loadDone() runs.
        idsAtLoadDone = getIds();
        g_events.push_back("loadDone");
    }
};

// A row type that no table here is loaded with; it serves the look-ups that ask for the wrong
// type.
class OtherRow : public TLib::TableRow {
public:
    static const Schema<OtherRow>& schema() {
        static const auto s = Schema<OtherRow>().base(TableRow::schema());
        return s;
    }
};

// Declaring load() in this class hides the base's overloads of that name, so the using lines bring
// them back and make them callable from the tests.
class FixtureManager : public TLib::TableManager<FixtureManager> {
public:
    using TableManager::load;
    using TableManager::loadAsync;

protected:
    void load() override { g_events.push_back("manager load"); }
};

constexpr const char* kPath = "Table/FixtureTable";
constexpr const char* kIv = "AAECAwQFBgcICQoLDA0ODw==";  // 16 bytes
constexpr const char* kKey = "EBESExQVFhcYGRobHB0eHxAREhMUFRYXGBkaGxwdHh8=";  // 32 bytes

// A file that cannot be opened gives an empty text, which then fails as a parse error and not
// here.
std::string fixtureText() {
    std::ifstream in(std::string(WM_TEST_DATA) + "/tables/FixtureTable.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

size_t errorCount(const LogCapture& cap) { return cap.count(engine::LogType::Error); }

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event list is global and would otherwise carry entries from one test into the next.
        g_events.clear();
        TLib::Console::reset();
    }
    Harness h;
};

}  // namespace

TEST_F(TableTest, FixtureTableReadsRowsInFileOrderWithDefaultsAndDerivedValues) {
    engine::Resources::addText(kPath, fixtureText());
    FixtureManager mgr;
    LogCapture cap;
    // Empty iv and key mean that the text is read as plain JSON.
    mgr.load<FixtureTable>(1, kPath, "", "");
    EXPECT_EQ(errorCount(cap), 0u);

    auto* table = mgr.getTable<FixtureTable>(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->loadDoneCount, 1);
    EXPECT_EQ(table->idsAtLoadDone, (std::vector<int>{5, 2, 9}));
    EXPECT_EQ(table->getIds(), (std::vector<int>{5, 2, 9}));
    EXPECT_EQ(table->getSortIds(), (std::vector<int>{2, 5, 9}));
    // Reverse means file order read backwards, not descending ids, which would be 9, 5, 2.
    EXPECT_EQ(table->getReverseIds(), (std::vector<int>{9, 2, 5}));
    std::vector<int> walked;
    // Combines the key and the row's own id in one number, so 505 shows that both are 5.
    table->forEach([&](int id, FixtureRow* row) { walked.push_back(id * 100 + row->id); });
    EXPECT_EQ(walked, (std::vector<int>{505, 202, 909}));
    std::vector<int> asked;
    const FixtureRow* firstSmall = table->findRow([&](const FixtureRow* r) {
        asked.push_back(r->id);
        return r->id < 9;
    });
    ASSERT_NE(firstSmall, nullptr);
    EXPECT_EQ(firstSmall->id, 5);
    // The search stops at the first hit: row 2 would match as well but is not asked.
    EXPECT_EQ(asked, (std::vector<int>{5}));
    std::vector<int> enumerated;
    for (auto& [id, row] : table->getEnumerator()) enumerated.push_back(id + row->id);
    EXPECT_EQ(enumerated, (std::vector<int>{10, 4, 18}));

    const FixtureRow* perch = mgr.getRow<FixtureRow>(1, 5);
    ASSERT_NE(perch, nullptr);
    EXPECT_EQ(perch->name, "perch");
    EXPECT_EQ(perch->count, 3);
    EXPECT_EQ(perch->grade(), 4);  // filled through the non-public setter
    EXPECT_EQ(perch->total, 6);
    const FixtureRow* carp = mgr.getRow<FixtureRow>(1, 2);
    ASSERT_NE(carp, nullptr);
    EXPECT_EQ(carp->count, 7);  // missing member: the constructor's value
    EXPECT_EQ(carp->grade(), 1);
    // The default count of 7 takes part in the sum, so defaults are in place before initialize()
    // runs.
    EXPECT_EQ(carp->total, 17);
    const FixtureRow* nine = mgr.getRow<FixtureRow>(1, 9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->name, "unnamed");
    // 0 and not the default 7, so this value came from the text, while the name above kept its
    // default.
    EXPECT_EQ(nine->count, 0);
    EXPECT_TRUE(mgr.existRow(1, 9));
    EXPECT_FALSE(mgr.existRow(1, 3));
    EXPECT_EQ(mgr.getRowCount(1), 3);
    EXPECT_EQ(mgr.tableCount(), 1);
    EXPECT_EQ(errorCount(cap), 0u);
}

TEST_F(TableTest, UnreadableTextGivesAnEmptyRegisteredTableWithOneErrorLine) {
    struct Case {
        const char* label;
        std::string text;
        const char* expectedFragment;
    };
    // Some cases put a good row before the bad one, to show that an error discards the rows
    // already read as well.
    const std::vector<Case> cases = {
        {"member the row does not know", R"([{"id": 1, "name": "a"}, {"id": 2, "colour": "red"}])", "colour"},
        {"wrong type", R"([{"id": 1, "count": "three"}])", "count"},
        {"fraction for an integer", R"([{"id": 1.5}])", "id"},
        {"NaN text for a float", R"([{"id": 1, "weight": 2.5}, {"id": 2, "weight": "NaN"}])", "weight"},
        {"Infinity text for a float", R"([{"id": 1, "weight": "Infinity"}])", "weight"},
        {"-Infinity text for a float", R"([{"id": 1, "weight": "-Infinity"}])", "weight"},
        {"number beyond any double", R"([{"id": 1, "weight": 1e999}])", "1e999"},
        {"not an array", R"({"id": 1})", "ReadError: "},
        {"broken JSON", R"([{"id": 1,]})", "ParseError: "},
        {"empty text", "", "ParseError: "},
        {"invalid UTF-8", "[{\"id\": 1, \"name\": \"\xff\xfe\"}]", "ParseError: "},
    };
    // A new manager for each case, because key 1 is used again and a second registration would be
    // refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        g_events.clear();
        engine::Resources::addText(kPath, c.text);
        FixtureManager mgr;
        int callbacks = 0;
        // The callback is handed over before the load so that the registration inside load() can
        // reach it.
        mgr.initialize([&] { ++callbacks; });
        LogCapture cap;
        mgr.load<FixtureTable>(1, kPath, "", "");
        // Asserted because the next line reads the first captured text. One error per bad text
        // also means that no later step complains a second time.
        ASSERT_EQ(errorCount(cap), 1u) << ::testing::PrintToString(cap.texts());
        EXPECT_TRUE(cap.contains(c.expectedFragment)) << cap.texts()[0];
        auto* table = mgr.getTable<FixtureTable>(1);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), 0);
        EXPECT_EQ(table->loadDoneCount, 1);
        // The callback runs for an empty table too, so code that waits for it is not left hanging
        // by bad text.
        EXPECT_EQ(callbacks, 1);
    }
}

TEST_F(TableTest, ExtraMemberRejectsTheTableOnTheAsynchronousPathToo) {
    engine::Resources::addText(kPath, R"([{"id": 1}, {"id": 2, "extra": 0}])");
    FixtureManager mgr;
    LogCapture cap;
    auto op = mgr.loadAsync<FixtureTable>(1, kPath, "", "");
    // Frames have to run for the request to finish; the limit keeps a stuck request from looping
    // forever.
    h.runUntil([&] { return op->isDone(); }, 10);
    EXPECT_EQ(errorCount(cap), 1u);
    EXPECT_TRUE(cap.contains("ReadError: ")) << ::testing::PrintToString(cap.texts());
    EXPECT_TRUE(cap.contains("extra"));
    ASSERT_EQ(mgr.tableCount(), 1);
    EXPECT_EQ(mgr.getRowCount(1), 0);
}

TEST_F(TableTest, DecryptsOnlyWhenBothIvAndKeyAreSet) {
    const std::string plain = R"([{"id": 3, "name": "cod"}])";
    const std::string cipher = TLib::AES::Encode(plain, kIv, kKey);
    // An empty result would turn the first case into a test of empty text.
    ASSERT_FALSE(cipher.empty());
    struct Case {
        const char* label;
        std::string text;
        std::string iv;
        std::string key;
    };
    // With just one of iv and key set, the text is taken as plain. An attempt to decipher it would
    // fail the middle two cases.
    const std::vector<Case> cases = {
        {"both set, enciphered text", cipher, kIv, kKey},
        {"empty iv, key set, plain text", plain, "", kKey},
        {"iv set, empty key, plain text", plain, kIv, ""},
        {"neither, plain text", plain, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Resources::addText(kPath, c.text);
        LogCapture cap;
        FixtureTable table;
        table.load(kPath, c.iv, c.key);
        EXPECT_EQ(errorCount(cap), 0u);
        // Asserted because the next line dereferences row 3 without a check.
        ASSERT_EQ(table.rowCount(), 1);
        EXPECT_EQ(table.getRow<FixtureRow>(3)->name, "cod");
    }
}

TEST_F(TableTest, TextThatDoesNotDecryptToJsonIsCaughtAtTheTable) {
    const std::string otherKey = "ICEiIyQlJicoKSorLC0uLyAhIiMkJSYnKCkqKywtLi8=";
    struct Case {
        const char* label;
        std::string text;
    };
    const std::vector<Case> cases = {
        // Decrypts cleanly to bytes that are not UTF-8.
        {"invalid UTF-8 after decryption", TLib::AES::Encode("[{\"id\": 1, \"name\": \"\xc3\x28\"}]", kIv, kKey)},
        // The wrong key fails the padding or yields noise; either way not the table.
        {"enciphered under another key", TLib::AES::Encode(R"([{"id": 1}])", kIv, otherKey)},
        {"plain JSON where a cipher text is expected", R"([{"id": 1}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Empty text also gives one error and no rows, so a failed Encode would let a case pass
        // for the wrong reason.
        ASSERT_FALSE(c.text.empty());
        engine::Resources::addText(kPath, c.text);
        LogCapture cap;
        FixtureTable table;
        table.load(kPath, kIv, kKey);
        // Exactly one error, whichever step rejects the text: the deciphering or the JSON reader.
        EXPECT_EQ(errorCount(cap), 1u) << ::testing::PrintToString(cap.texts());
        EXPECT_EQ(table.rowCount(), 0);
        EXPECT_EQ(table.loadDoneCount, 1);
    }
}

TEST_F(TableTest, AsynchronousLoadReadsAndRunsLoadDoneBeforeRegistration) {
    engine::Resources::addText(kPath, fixtureText());
    FixtureManager mgr;
    // Records the table count at the moment of the call; "registered 1" shows that the table is
    // already in the manager by then.
    mgr.initialize([&] { g_events.push_back("registered " + std::to_string(mgr.tableCount())); });
    auto op = mgr.loadAsync<FixtureTable>(4, kPath, "", "");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    // Until the text has arrived the key is unknown, so a look-up throws just as for a key that
    // was never loaded.
    EXPECT_THROW(mgr.getTable<FixtureTable>(4), TLib::TableKeyNotFound);
    ASSERT_TRUE(h.runUntil([&] { return op->isDone(); }, 10));
    // "manager load" comes from initialize(), which calls the manager's own load() before a table
    // is requested.
    EXPECT_EQ(g_events, (std::vector<std::string>{"manager load", "loadDone", "registered 1"}));
    auto* table = mgr.getTable<FixtureTable>(4);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getSortIds(), (std::vector<int>{2, 5, 9}));
    // A handler added after the manager's sees the table registered.
    bool seen = false;
    // The request is already finished, so the handler runs at once; no frame passes before the
    // check.
    op->onCompleted([&](engine::AsyncOperation&) { seen = mgr.tableCount() == 1; });
    EXPECT_TRUE(seen);
}

TEST_F(TableTest, DuplicateIdIsLoggedAndSkippedAndTheReadFinishes) {
    engine::Resources::addText(kPath, R"([{"id": 4, "name": "first"}, {"id": 8}, {"id": 4, "name": "second"},
                                          {"id": 6}])");
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        FixtureManager mgr;
        int callbacks = 0;
        mgr.initialize([&] { ++callbacks; });
        LogCapture cap;
        if (async) {
            auto op = mgr.loadAsync<FixtureTable>(2, kPath, "", "");
            h.runUntil([&] { return op->isDone(); }, 10);
        } else {
            mgr.load<FixtureTable>(2, kPath, "", "");
        }
        EXPECT_EQ(errorCount(cap), 1u);
        EXPECT_TRUE(cap.contains("Failed FixtureTable load, duplicate id 4")) << ::testing::PrintToString(cap.texts());
        ASSERT_EQ(mgr.tableCount(), 1);
        auto* table = mgr.getTable<FixtureTable>(2);
        // 6 stands after the duplicate in the text, so its presence shows that reading went on.
        EXPECT_EQ(table->getIds(), (std::vector<int>{4, 8, 6}));
        // The earlier row wins, and the second row with id 4 is dropped whole.
        EXPECT_EQ(table->getRow<FixtureRow>(4)->name, "first");
        EXPECT_EQ(table->loadDoneCount, 1);
        EXPECT_EQ(callbacks, 1);
    }
}

TEST_F(TableTest, MissingTextResourceRegistersNothing) {
    FixtureManager mgr;
    int callbacks = 0;
    mgr.initialize([&] { ++callbacks; });
    {
        LogCapture cap;
        // The synchronous call can throw to its caller. The asynchronous one below reports through
        // the log, and its request still completes.
        EXPECT_THROW(mgr.load<FixtureTable>(1, "Table/NoSuchTable", "", ""), std::runtime_error);
        EXPECT_TRUE(cap.contains("Assertion failed: Failed load table, not found Table/NoSuchTable"));
    }
    {
        LogCapture cap;
        auto op = mgr.loadAsync<FixtureTable>(1, "Table/NoSuchTable", "", "");
        EXPECT_TRUE(h.runUntil([&] { return op->isDone(); }, 10));
        EXPECT_EQ(cap.count("Assertion failed: Failed load table, not found Table/NoSuchTable"), 1u);
        EXPECT_EQ(errorCount(cap), 1u) << ::testing::PrintToString(cap.texts());
    }
    EXPECT_EQ(mgr.tableCount(), 0);
    // No callback on either path, since nothing was registered.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TableTest, ManagerLookUps) {
    engine::Resources::addText(kPath, fixtureText());
    // A row that really has id 0, to separate the assertion on id 0 from the result of the
    // look-up.
    engine::Resources::addText("Table/ZeroTable", R"([{"id": 0, "name": "zero"}])");
    FixtureManager mgr;
    mgr.load<FixtureTable>(1, kPath, "", "");
    mgr.load<FixtureTable>(2, "Table/ZeroTable", "", "");

    {  // id 0: the assertion, then the usual look-up
        LogCapture cap;
        const FixtureRow* zero = mgr.getRow<FixtureRow>(2, 0);
        ASSERT_NE(zero, nullptr);
        EXPECT_EQ(zero->name, "zero");
        EXPECT_EQ(cap.texts(), (std::vector<std::string>{"Assertion failed: row 0"}));
        // Cleared so that the next comparison sees only the lines of the second look-up.
        cap.clear();
        // Table 1 has no row 0, so the usual "not found" line follows the assertion.
        EXPECT_EQ(mgr.getRow<FixtureRow>(1, 0), nullptr);
        EXPECT_EQ(cap.texts(), (std::vector<std::string>{"Assertion failed: row 0",
                                                         "Failed FixtureTable getRow(), 0 is not found"}));
    }
    {  // a missing row: the table's class name through the manager, the generic line through the table
        LogCapture cap;
        EXPECT_EQ(mgr.getRow<FixtureRow>(1, 7), nullptr);
        EXPECT_EQ(mgr.getTable<FixtureTable>(1)->getRow<FixtureRow>(7), nullptr);
        EXPECT_EQ(cap.texts(), (std::vector<std::string>{"Failed FixtureTable getRow(), 7 is not found",
                                                         "Failed getRow(), 7 is not found"}));
    }
    {  // the wrong row or table type: null, no log
        LogCapture cap;
        // Row 5 exists but is a FixtureRow. Asking for another type gives null without a log line,
        // unlike a missing row.
        EXPECT_EQ(mgr.getRow<OtherRow>(1, 5), nullptr);
        EXPECT_EQ(mgr.getTable<FixtureTable>(1)->getRow<OtherRow>(5), nullptr);
        EXPECT_EQ(mgr.getTable<TLib::Table<OtherRow>>(1), nullptr);
        EXPECT_TRUE(cap.lines().empty());
    }
    {  // an unregistered key throws from every look-up that needs the table
        // Written out by hand because the message is checked too. Catching std::out_of_range also
        // shows that callers need not know the framework's own exception type.
        try {
            mgr.getTable<FixtureTable>(42);
            ADD_FAILURE() << "no throw";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Failed getTable(), 42 is not found");
        }
        EXPECT_THROW(mgr.getRow<FixtureRow>(42, 5), TLib::TableKeyNotFound);
        EXPECT_THROW(mgr.existRow(42, 5), TLib::TableKeyNotFound);
        EXPECT_THROW(mgr.getRowCount(42), TLib::TableKeyNotFound);
    }
}

TEST_F(TableTest, KeyRegisteredTwiceKeepsTheFirstTable) {
    engine::Resources::addText(kPath, fixtureText());
    engine::Resources::addText("Table/ZeroTable", R"([{"id": 0}])");
    FixtureManager mgr;
    mgr.load<FixtureTable>(1, kPath, "", "");
    // The synchronous path throws on a used key. The asynchronous path has no caller to throw to
    // when the text arrives, so it logs.
    EXPECT_THROW(mgr.load<FixtureTable>(1, "Table/ZeroTable", "", ""), std::invalid_argument);
    LogCapture cap;
    auto op = mgr.loadAsync<FixtureTable>(1, "Table/ZeroTable", "", "");
    h.runUntil([&] { return op->isDone(); }, 10);
    EXPECT_TRUE(cap.contains("Failed load table, key 1 is registered already"));
    EXPECT_EQ(mgr.tableCount(), 1);
    // Three rows, not one: the first table is still the one registered.
    EXPECT_EQ(mgr.getRowCount(1), 3);
}

TEST_F(TableTest, GetRandIdDrawsAnIndexAndAnEmptyTableGivesZero) {
    engine::Resources::addText(kPath, fixtureText());
    FixtureTable table;
    table.load(kPath, "", "");
    // With three rows the draws give 0, 1.5 and 2.97, cut to indices 0, 1 and 2. The results are
    // the ids at those places in file order.
    engine::Random::setScript({0.0f, 0.5f, 0.99f});
    EXPECT_EQ(table.getRandId(), 5);
    EXPECT_EQ(table.getRandId(), 2);
    EXPECT_EQ(table.getRandId(), 9);
    // Removes the script so that later draws do not depend on this test.
    engine::Random::clearScript();

    engine::Resources::addText("Table/EmptyTable", "[]");
    FixtureTable empty;
    LogCapture cap;
    empty.load("Table/EmptyTable", "", "");
    EXPECT_EQ(empty.loadDoneCount, 1);
    // An empty array is valid text, so loading it logs nothing; the complaint comes when an id is
    // drawn.
    EXPECT_TRUE(cap.lines().empty());
    // 0 can also be a real id, so a caller cannot tell an empty table from the result alone.
    EXPECT_EQ(empty.getRandId(), 0);
    EXPECT_EQ(cap.texts(), (std::vector<std::string>{"Failed FixtureTable getRandId(), the table is empty"}));
}

TEST_F(TableTest, TableGoneBeforeItsTextArrivesIsLeftAlone) {
    engine::Resources::addText(kPath, fixtureText());
    // Kept outside the block so that the request outlives the table that started it.
    std::shared_ptr<engine::ResourceRequest> op;
    {
        FixtureTable table;
        op = table.loadAsync(kPath, "", "");
    }
    EXPECT_TRUE(h.runUntil([&] { return op->isDone(); }, 10));
    // No "loadDone" entry: when the text arrives, the request must notice that its table is gone
    // and not touch it.
    EXPECT_TRUE(g_events.empty());
}

// ---- asset form --------------------------------------------------------------

namespace {

class FixtureRowAsset : public TLib::TableRowAsset {
public:
    std::string name;
    std::vector<int> values;

    static const Schema<FixtureRowAsset>& schema() {
        static const auto s = Schema<FixtureRowAsset>()
                                  .base(TableRowAsset::schema())
                                  .field("name", &FixtureRowAsset::name)
                                  .field("values", &FixtureRowAsset::values);
        return s;
    }
    // Each reader takes the cell at i and moves i on by one, so the order of these lines is the
    // column order. The base goes first and takes the id.
    void parse(const std::vector<std::string>& cells, int& i) override {
        TableRowAsset::parse(cells, i);
        name = toString(cells, i, true);
        // A list that cannot be read becomes an empty one, and the row is still built.
        values = toList<int>(cells, ',', i).value_or(std::vector<int>{});
    }
};

class AssetRow : public TLib::TableRow {
public:
    std::string name;
    int total = 0;
    static const Schema<AssetRow>& schema() {
        static const auto s = Schema<AssetRow>().base(TableRow::schema()).field("name", &AssetRow::name);
        return s;
    }
    // An asset-built row gets its members here and not from its own schema, so the id has to be
    // copied too; without it the table would have no proper key.
    void initialize(const TLib::TableRowAsset& asset) override {
        // The cast is unchecked. It holds because the loads below name FixtureRowAsset together
        // with this table.
        const auto& a = static_cast<const FixtureRowAsset&>(asset);
        id = a.id;
        name = a.name;
        for (int v : a.values) total += v;
    }
};

class AssetTable : public TLib::Table<AssetRow> {
public:
    int loadDoneCount = 0;

protected:
    void loadDone() override { ++loadDoneCount; }
};

using FixtureAsset = TLib::TableAsset<FixtureRowAsset>;

}  // namespace

TEST_F(TableTest, AssetFormBuildsRowsFromAssetRows) {
    // Unlike the plain form, the array sits under "rows". The second row leaves out its values,
    // which must load as an empty list.
    engine::Resources::addText("Table/FixtureAsset",
                               R"({"rows": [{"id": 3, "name": "a", "values": [1, 2]}, {"id": 1, "name": "b"}]})");
    FixtureManager mgr;
    mgr.load<AssetTable, FixtureAsset, FixtureRowAsset>(7, "Table/FixtureAsset");
    auto* table = mgr.getTable<AssetTable>(7);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getIds(), (std::vector<int>{3, 1}));
    EXPECT_EQ(table->getRow<AssetRow>(3)->total, 3);
    EXPECT_EQ(table->getRow<AssetRow>(1)->name, "b");
    EXPECT_EQ(table->loadDoneCount, 1);

    auto op = mgr.loadAsync<AssetTable, FixtureAsset, FixtureRowAsset>(8, "Table/FixtureAsset");
    // The asynchronous table is not counted until its request has finished.
    EXPECT_EQ(mgr.tableCount(), 1);
    h.runUntil([&] { return op->isDone(); }, 10);
    ASSERT_EQ(mgr.tableCount(), 2);
    EXPECT_EQ(mgr.getTable<AssetTable>(8)->getSortIds(), (std::vector<int>{1, 3}));

    LogCapture cap;
    // The extra brackets keep the macro from splitting its argument at the commas between the
    // template arguments.
    EXPECT_THROW((mgr.load<AssetTable, FixtureAsset, FixtureRowAsset>(9, "Table/NoAsset")), std::runtime_error);
    EXPECT_TRUE(cap.contains("Assertion failed: Failed load table, not found Table/NoAsset"));
    EXPECT_EQ(mgr.tableCount(), 2);
}

TEST_F(TableTest, CellReadersConvertAndReportTheFailingColumn) {
    const std::vector<std::string> cells = {"12", " -3 ", "x1", "2.5", "abc", "a\\nb", "1,2,3", "1,,3", "0"};
    LogCapture cap;
    // The readers share this index and advance it, so the calls below walk through the cells in
    // order.
    int i = 0;
    EXPECT_EQ(TLib::TableRowAsset::toInt(cells, i), 12);
    // Spaces around a number are ignored.
    EXPECT_EQ(TLib::TableRowAsset::toInt(cells, i), -3);
    EXPECT_EQ(TLib::TableRowAsset::toInt(cells, i), 0);
    // The index moved past the bad cell too. Otherwise one faulty value would shift the columns
    // after it.
    EXPECT_EQ(i, 3);
    ASSERT_EQ(cap.lines().size(), 1u);
    // rfind with position 0 tests for a prefix, which leaves the rest of the message free. Columns
    // count from 0, so "x1" is in column 2.
    EXPECT_EQ(cap.texts()[0].rfind("value : x1, column 2, ", 0), 0u) << cap.texts()[0];
    EXPECT_FLOAT_EQ(TLib::TableRowAsset::toFloat(cells, i), 2.5f);
    EXPECT_FLOAT_EQ(TLib::TableRowAsset::toFloat(cells, i), 0.f);
    EXPECT_EQ(cap.texts()[1].rfind("value : abc, column 4, ", 0), 0u);
    // A second index on the same cell, so that it can be read once with and once without the
    // escape being turned into a line break.
    int j = i;
    EXPECT_EQ(TLib::TableRowAsset::toString(cells, i, false), "a\\nb");
    EXPECT_EQ(TLib::TableRowAsset::toString(cells, j, true), "a\nb");
    EXPECT_EQ(TLib::TableRowAsset::toList<int>(cells, ',', i), (std::vector<int>{1, 2, 3}));
    cap.clear();
    // One empty element spoils the whole list. The result is nullopt, which stays distinct from a
    // list that is merely empty.
    EXPECT_EQ(TLib::TableRowAsset::toList<int>(cells, ',', i), std::nullopt);
    EXPECT_EQ(cap.texts(), (std::vector<std::string>{"value : 1,,3, column 7, not an integer"}));
    EXPECT_FALSE(TLib::TableRowAsset::toBool(cells, i));
    // The index is now 9 and there are nine cells, so reading past the end throws instead of
    // giving 0 as a bad number does.
    EXPECT_THROW(TLib::TableRowAsset::toInt(cells, i), std::out_of_range);

    FixtureRowAsset row;
    int k = 0;
    row.parse({"4", "x\\ny", "5,6"}, k);
    EXPECT_EQ(row.id, 4);
    EXPECT_EQ(row.name, "x\ny");
    EXPECT_EQ(row.values, (std::vector<int>{5, 6}));
    // One step for each of the three cells, so a derived class could go on reading from here.
    EXPECT_EQ(k, 3);
}
