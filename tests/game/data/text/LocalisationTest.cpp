/*
 * Checks how LocalManager turns a JSON string table into texts by id and language, and how the
 * helpers format, mark up and display texts. A typical test adds a table to the resources, loads
 * it into the one LocalManager instance and asks for texts by id. The manager and the settings are
 * shared state, so the fixture unloads the settings around each test and fresh() drops the manager
 * where an empty table is needed. The last test covers the start-up read, which the first call
 * that asks has to wait for.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/json/Schema.h"
#include "engine/scene/Resources.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/text/FontManager.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/settings/TableCipherKeys.h"
#include "game/data/text/LocalManager.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/data/keys/eFont.h"
#include "game/data/keys/eStringGrade.h"

using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {
struct Localisation : ::testing::Test {
    void SetUp() override {
        // Settings read earlier are dropped so that the next GameSettings::instance() reads the
        // text added here. Its language 1 is English, which takes the second text of a row.
        GameSettings::unload();
        engine::Resources::addText("Settings/GameSettings", R"({"app":{"language":1}})");
    }
    void TearDown() override { GameSettings::unload(); }
    LocalManager& load(const std::string& json) {
        engine::Resources::addText("Test/Strings", json);
        LocalManager* m = LocalManager::instance();
        m->loadTable("Test/Strings", "", "");
        return *m;
    }
    // The next load starts from an empty table.
    void fresh() {
        // isInstantiated is asked first because instance() would otherwise create a manager only
        // to destroy it. References handed out by load() are dead after this.
        if (LocalManager::isInstantiated()) engine::destroyImmediate(LocalManager::instance()->entity());
    }
    Harness h;
};
}  // namespace

// Member names other than id play no part: each such member takes the next language position in
// the order written. In row 8 that gives x to Kr, y to En and z to Jp, with the id not counted. A
// row without an id counts as id 0, so that error appears twice. Three of the seven entries
// remain.
TEST_F(Localisation, RowsReadTextsByPositionWhereverTheIdStands) {
    LogCapture log;
    auto& m = load(R"([
        {"id": 7, "a": "A", "b": "B"},
        {"x": "first", "id": "8", "y": null, "z": "third"},
        {"id": 0, "a": "zero"},
        {"a": "no id"},
        {"id": "abc", "a": "bad"},
        "not a row",
        {"id": 9, "a": "kept after the bad ones"}
    ])");
    EXPECT_EQ(m.getText(7, eLanguage::Kr), "A");
    EXPECT_EQ(m.getText(7, eLanguage::En), "B");
    EXPECT_EQ(m.getText(8, eLanguage::Kr), "first");
    EXPECT_EQ(m.getText(8, eLanguage::En), "") << "null is the empty text";
    EXPECT_EQ(m.getText(8, eLanguage::Jp), "third");
    EXPECT_EQ(m.getText(9, eLanguage::Kr), "kept after the bad ones");
    EXPECT_EQ(m.textCount(), 3u);
    EXPECT_EQ(log.count("LocalManager load failed : id : 0"), 2u);
    EXPECT_TRUE(log.contains("LocalManager load failed : id : abc"));
}

// Flat rows are read straight from the text; rows with nested values, and broken texts, through the
// document. Either way a value is its text, and a repeated member keeps its place and takes the later value.
TEST_F(Localisation, ValuesReadAsTextsWhicheverWayTheTableIsRead) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> texts;  // of id 5
    } cases[] = {
        {"flat", R"([{"id": 5, "a": 1.5, "b": true, "c": 12345678901, "d": -3, "a": "again", "e": null}])",
         {"again", "true", "12345678901", "-3", ""}},
        {"nested", R"([{"id": 5, "a": {"x": 1}, "b": [1, 2], "b": "later"}, [1], {"id": 6}])",
         {R"({"x":1})", "later"}},
        {"id repeated", R"([{"id": 4, "a": "x", "id": 5}])", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = load(c.json);
        ASSERT_TRUE(m.hasText(5));
        // For the flat row the second a replaces 1.5 at index 0 and adds no sixth entry.
        // 12345678901 is too large for a 32-bit int but keeps all its digits.
        EXPECT_EQ(m.texts().at(5), c.texts);
        EXPECT_FALSE(m.hasText(4));
    }
    // The row with id 77 is complete in all three texts, but a missing bracket, an object at the
    // top or trailing content spoils the whole table. No case above uses 77, so no earlier load
    // can supply it.
    for (const char* broken : {R"([{"id": 77, "a": "x"})", R"({"id": 77})", R"([{"id": 77, "a": "x"}] [])"}) {
        SCOPED_TRACE(broken);
        LogCapture log;
        auto& m = load(broken);
        EXPECT_FALSE(m.hasText(77)) << "nothing of a table that does not read";
        EXPECT_TRUE(log.contains("LocalManager load failed : ")) << "the error is logged";
    }
}

// The table's usual shape (integer ids, string texts) has a reader of its own; whatever it reads must be
// what the document holds, escapes and every script included, and whatever it cannot read goes to the
// general reader, which reads it or words the error.
TEST_F(Localisation, StringRowsReadAsTheDocumentHoldsThem) {
    const char* readable[] = {
        R"([{"id": 5, "kr": "골드", "en": "Gold \"quoted\" back\\slash a\/b", "jp": "tab\there\nline\r\b\f"}])",
        R"([{"id": 5, "kr": "\u00e9\u20AC\ud83d\ude00\u0041", "en": "🎣 Ñandú ทอง गोल्ड"}, {"id": 6, "kr": ""}])",
        "[\n\t{ \"en\" : \"id after\" , \"id\" : 5 , \"kr\":\"x\" }\r\n,{\"id\":-1,\"kr\":\"neg\"},{\"id\":12,\"a\":\"b\"}]  \n",
        R"([{"id": 5, "kr": "a", "en": 7}])",            // a number among the texts
        R"([{"id": "5", "kr": "a"}])",                   // an id written as text
        R"([{"id": 5.5, "kr": "a"}, {"id": 9, "kr": "b"}])",  // a fractional id
        R"([])",
    };
    for (const char* json : readable) {
        SCOPED_TRACE(json);
        // The expected rows are built from the parsed document by the same rules, so this loop has
        // to change together with the reader. It relies on the document keeping its members in
        // written order, as the position decides the language.
        std::map<int, std::vector<std::string>> expected;
        auto doc = engine::json::parse(json);
        ASSERT_TRUE(doc && doc->is_array());
        for (const auto& row : *doc) {
            int id = 0;
            std::vector<std::string> texts;
            for (auto it = row.begin(); it != row.end(); ++it) {
                if (it.key() == "id") {
                    if (it.value().is_string()) id = std::stoi(it.value().get<std::string>());
                    else if (it.value().is_number_integer()) id = it.value().get<int>();
                    else id = 0;  // a fractional id is a broken row
                } else texts.push_back(it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
            }
            if (id > 0) expected[id] = texts;
        }
        fresh();
        LogCapture log;
        auto& m = load(json);
        EXPECT_EQ(m.texts(), expected);
        EXPECT_EQ(log.contains("LocalManager load failed : id : -1"), std::string(json).find("-1") != std::string::npos);
    }
    // In the raw literals a backslash reaches the reader as an escape to decode; in the ordinary
    // ones the compiler has already put the byte itself into the text.
    const char* broken[] = {
        R"([{"id": 77, "a": "\ud800"}])",       // a lone surrogate
        R"([{"id": 77, "a": "\udc00\ud800"}])",
        "[{\"id\": 77, \"a\": \"\xff\"}]",       // not UTF-8
        "[{\"id\": 77, \"a\": \"\xed\xa0\x80\"}]",  // an encoded surrogate
        "[{\"id\": 77, \"a\": \"raw\nline\"}]",  // a control character unescaped
        R"([{"id": 77, "a": "\x"}])",
        R"([{"id": 77, "a": "open)",
        R"([{"id": 77, "a": "x"},])",
        R"([{"id": 077, "a": "x"}])",
    };
    for (const char* json : broken) {
        SCOPED_TRACE(json);
        fresh();
        LogCapture log;
        auto& m = load(json);
        EXPECT_FALSE(m.hasText(77));
        EXPECT_TRUE(log.contains("LocalManager load failed : ")) << "the error is logged";
    }
}

// The fallback has one step: row 7 has no French text, so Fr gets the English one, while row 8 has
// no English text either and answers empty, not its Korean one.
TEST_F(Localisation, MissingTextsFallBackToEnglishThenEmpty) {
    auto& m = load(R"([{"id": 7, "kr": "A", "en": "B"}, {"id": 8, "kr": "only Korean"}])");
    EXPECT_EQ(m.getText(7, eLanguage::Fr), "B");
    EXPECT_EQ(m.getText(8, eLanguage::Fr), "");
    EXPECT_EQ(m.getText(12345, eLanguage::En), "");
    EXPECT_EQ(m.getText(7), "B") << "the game language of the settings";
    GameSettings::instance()->app().setLanguage(eLanguage::Kr);
    EXPECT_EQ(StringHelper::get(7), "A");
}

TEST_F(Localisation, MissingTableIsAnAssertion) {
    LogCapture log;
    LocalManager::instance()->loadTable("Test/NoSuchStrings", "", "");
    EXPECT_TRUE(log.contains("Assertion failed: Failed load table, not found Test/NoSuchStrings"));
    EXPECT_EQ(LocalManager::instance()->textCount(), 0u);
}

// The settings ask for English, so the kr texts can stay empty. An unclosed brace, or {5} with a
// single argument, must not throw; what text comes out is left open here.
TEST_F(Localisation, FormattingNeverThrows) {
    load(R"([{"id": 1, "kr": "", "en": "Lv.{0} -> Lv.{1}"}, {"id": 2, "kr": "", "en": "broken {0"},
             {"id": 3, "kr": "", "en": "{5} of {0}"}])");
    EXPECT_EQ(StringHelper::get(1, 3, 4), "Lv.3 -> Lv.4");
    EXPECT_EQ(StringHelper::get(1, TLib::Args{std::any(3), std::any(std::string("x"))}), "Lv.3 -> Lv.x");
    EXPECT_NO_THROW(StringHelper::get(2, 1));
    EXPECT_NO_THROW(StringHelper::get(3, 1));
}

TEST_F(Localisation, RichTextMarkUp) {
    EXPECT_EQ(StringHelper::getRichColorText("FF0000", "Hi"), "<color=#FF0000>Hi</color>");
    // Channels are clamped to 0..1 and scaled to two hex digits: 1.5 becomes FF, 0.5 becomes 127.5
    // and is rounded up to 80, and -1 becomes 00. Alpha is left out.
    EXPECT_EQ(StringHelper::getRichColorText(engine::Color{1.5f, 0.5f, -1.f, 0.2f}, "Hi"), "<color=#FF8000>Hi</color>");
    EXPECT_EQ(StringHelper::getRichSizeText(40, "Big"), "<size=40>Big</size>");
}

TEST_F(Localisation, KoreanFontsSwapForJapaneseAndThai) {
    // Denies one font only, so the thin Thai case must keep its Korean font while the regular one
    // is swapped. A swap changes the family and keeps the weight after the dash.
    FontManager::setExistsCheck([](const std::string& p) { return p != "Font/NotoSansThai-Thin"; });
    struct Case {
        eLanguage language;
        std::string font, expected;
    };
    const std::vector<Case> cases = {
        {eLanguage::Jp, "Font/SpoqaHanSansKR-Thin", "Font/SpoqaHanSansJP-Thin"},
        {eLanguage::Jp, "Font/SpoqaHanSansKR-Regular", "Font/SpoqaHanSansJP-Regular"},
        {eLanguage::Th, "Font/SpoqaHanSansKR-Regular", "Font/NotoSansThai-Regular"},
        {eLanguage::Th, "Font/SpoqaHanSansKR-Thin", "Font/SpoqaHanSansKR-Thin"},  // no such font: kept
        {eLanguage::Jp, "Font/Other", "Font/Other"},
        {eLanguage::Kr, "Font/SpoqaHanSansKR-Thin", "Font/SpoqaHanSansKR-Thin"},
        {eLanguage::Kr, "Font/SpoqaHanSansJP-Thin", "Font/SpoqaHanSansJP-Thin"},  // never swapped back
    };
    auto* text = engine::Entity::create("T")->addComponent<engine::ui::Text>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        text->setFont(c.font);
        TextExtension::setText(text, "hello", c.language);
        EXPECT_EQ(text->font(), c.expected);
        EXPECT_EQ(text->text(), "hello");
    }
    // The check is set through a static call and would otherwise stay in force for later tests.
    FontManager::setExistsCheck(nullptr);
}

// A grade gives that many stars, up to 7; 8 and -1 give an empty text and are not clamped to the
// nearest valid grade.
TEST(eStringGrade, StarsByGrade) {
    EXPECT_EQ(eStringGrade::get(0), "");
    EXPECT_EQ(eStringGrade::get(3), "★★★");
    EXPECT_EQ(eStringGrade::get(7), "★★★★★★★");
    EXPECT_EQ(eStringGrade::get(8), "");
    EXPECT_EQ(eStringGrade::get(-1), "");
}

TEST_F(Localisation, ShippedStringTableHasEveryCodeTextInAllLanguages) {
    LocalManager* m = LocalManager::instance();
    m->loadTable("Table/StringTable", "", "");
    // Without this an empty table would pass, as the loop below would check nothing.
    ASSERT_GT(m->textCount(), 0u);
    for (auto& [id, texts] : m->texts()) {
        SCOPED_TRACE(id);
        // A row cut short would not show as an error in the game: getText would quietly fall back
        // to English.
        EXPECT_EQ(texts.size(), 17u);
    }
    for (int id : {2005, 2022, 2105, 10325, 10501, 40105, 111000, 112000, 113000}) EXPECT_TRUE(m->hasText(id)) << id;
}

// The start-up read scans the string table on a thread of its own: whatever is asked first waits for it and
// finds what a plain load finds, errors included; a manager gone before anything asked leaves nothing running.
TEST_F(Localisation, TheStartUpReadHoldsWhatAPlainLoadHoldsForTheFirstCallThatAsks) {
    TableCipherKeys::set("", "");
    LocalManager* plain = LocalManager::instance();
    plain->loadTable(LocalManager::kStringTable, "", "");
    // A copy, because fresh() destroys the manager that owns the map.
    const std::map<int, std::vector<std::string>> expected = plain->texts();
    ASSERT_GT(expected.size(), 100u);
    fresh();

    LocalManager::instance()->initialize();
    EXPECT_EQ(LocalManager::instance()->getText(2005, eLanguage::En), expected.at(2005).at(1));
    EXPECT_EQ(LocalManager::instance()->texts(), expected);
    fresh();

    // Destroys the manager right after the read has started, five times over because thread timing
    // varies from run to run.
    for (int i = 0; i < 5; ++i) {
        LocalManager::instance()->initialize();
        fresh();  // still reading
    }

    engine::Resources::addText(LocalManager::kStringTable, R"([{"id": 5, "a": "five"}, {"id": -2, "a": "x"}])");
    LogCapture log;
    LocalManager::instance()->initialize();
    // This call has to come before the log is checked: it waits for the read to finish, and only
    // then is the error line certain to be there.
    EXPECT_EQ(LocalManager::instance()->textCount(), 1u);
    EXPECT_TRUE(log.contains("LocalManager load failed : id : -2"));
    LocalManager::instance()->initialize();  // read again: the same table, the same error
    EXPECT_EQ(LocalManager::instance()->getText(5, eLanguage::Kr), "five");
    EXPECT_EQ(log.count("LocalManager load failed : id : -2"), 2u);
    engine::Resources::removeText(LocalManager::kStringTable);
    TableCipherKeys::clearOverride();
    fresh();
}
