/*
 * Runs the content validator over the shipped tables and over deliberately broken ones, and checks
 * which violations and notes come back. Each test creates a Harness, registers any replacement
 * table texts, and only then runs a validator, because the replacements have to be in place when
 * the tables are read. Broken rules are the return value of run(), while notes are fetched from
 * the same validator object afterwards. Two helpers search these lists and print them, so that a
 * failed check shows the whole list.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "game/data/rules/ContentValidator.h"

using engine::testing::Harness;

namespace {
std::string joined(const std::vector<ContentViolation>& v) {
    std::string s;
    for (auto& x : v) s += x.text() + "\n";
    return s;
}
// Table, row and member must be equal, but the message only has to contain the fragment, so the
// wording around it may change without breaking a test.
bool has(const std::vector<ContentViolation>& v, const std::string& table, int row, const std::string& member,
         const std::string& fragment) {
    for (auto& x : v)
        if (x.table == table && x.row == row && x.member == member && x.message.find(fragment) != std::string::npos)
            return true;
    return false;
}
}  // namespace

TEST(ContentValidator, ShippedContentKeepsEveryRule) {
    Harness h;
    // The validator is a named object here because notes() is asked after run() has returned.
    ContentValidator validator;
    auto violations = validator.run();
    EXPECT_TRUE(violations.empty()) << joined(violations);
    // The shipped tracks count from zero again after each quest of another type.
    EXPECT_TRUE(has(validator.notes(), "MainQuest", 104, "questTypeId", "the count of quest 101"))
        << joined(validator.notes());
}

TEST(ContentValidator, ReportsEachBrokenRuleWithTableRowAndMember) {
    Harness h;
    // Broken copies of a few tables shadow the shipped files.
    engine::Resources::addText(
        "Table/RodTable",
        R"([{"id":1,"userLevel":1,"level":1,"power":10.0,"needItemLinkIds":[1,999],"needItemCounts":[5],"nextId":3},
                                   {"id":3,"userLevel":1,"level":2,"power":12.0,"needItemLinkIds":[],"needItemCounts":[],"nextId":1}])");
    // A single altar row with needExp 0 is enough to break the rule that the value lies above 0.
    engine::Resources::addText("Table/AltarTable",
                               R"([{"id":1,"level":1,"nextId":0,"needExp":0,"unlockLinkIds":[],"cutsceneLinkId":0}])");
    engine::Resources::addText("Table/ExchangeTable", R"([{"id":1,"bogusMember":1}])");
    auto v = ContentValidator().run();
    // Of the two ids 1 and 999 in rod row 1, only the second is expected to be missing from the
    // item table.
    EXPECT_TRUE(has(v, "Rod", 1, "needItemLinkIds", "999 is not a row of TotalItem")) << joined(v);
    EXPECT_TRUE(has(v, "Rod", 1, "needItemCounts", "has 1 entries but needItemLinkIds has 2")) << joined(v);
    // The chain runs 1 to 3 and back to 1, so following nextId would not end.
    EXPECT_TRUE(has(v, "Rod", 1, "nextId", "loops back")) << joined(v);
    // The ids go 1, 3. The second row should carry 2, and the gap is reported on the row found
    // there, which is 3.
    EXPECT_TRUE(has(v, "Rod", 3, "id", "expected 2")) << joined(v);
    EXPECT_TRUE(has(v, "Altar", 1, "needExp", "above 0")) << joined(v);
    // Row 0 and an empty member mark a violation of the table as a whole: its only row has an
    // unknown member, so none of 1 is read.
    EXPECT_TRUE(has(v, "Exchange", 0, "", "read 0 of 1 rows")) << joined(v);
    bool loadError = false;
    // The match uses only the table name "load" and the member name in the message, which leaves
    // row and member of the entry open; has() would need both.
    for (auto& x : v) loadError |= x.table == "load" && x.message.find("bogusMember") != std::string::npos;
    EXPECT_TRUE(loadError) << "the manager's strict read is reported: " << joined(v);
}

// Main quests whose count starts from zero after a quest of another type
// although an earlier quest of the track counted: notes, not broken rules.
// QuestType 13 is GetFish (counted), 7 RodLevel (read live), 25 FishSale.
TEST(ContentValidator, NotesTrackQuestsWhoseCountNoLongerCarriesOver) {
    Harness h;
    engine::Resources::addText("Table/MainQuestTrackTable",
                               R"([{"id":1,"firstQuestId":1},{"id":2,"firstQuestId":11}])");
    // Builds one quest row as JSON text; only id, track, successor and type vary, and a next id of
    // 0 ends the track.
    auto quest = [](int id, int track, int next, int type) {
        return "{\"id\":" + std::to_string(id) + ",\"trackId\":" + std::to_string(track) +
               ",\"nextId\":" + std::to_string(next) + ",\"questTypeId\":" + std::to_string(type) +
               ",\"needQuestValue\":1,\"itemLinkId\":1,\"itemValue\":1}";
    };
    // Track 1 has the types 13, 7, 13, 13 and track 2 has 7, 13, 25, so each track changes type
    // both with and without an earlier counted quest.
    engine::Resources::addText("Table/MainQuestTable", "[" + quest(1, 1, 2, 13) + "," + quest(2, 1, 3, 7) + "," +
                                                           quest(3, 1, 4, 13) + "," + quest(4, 1, 0, 13) + "," +
                                                           quest(11, 2, 12, 7) + "," + quest(12, 2, 13, 13) + "," +
                                                           quest(13, 2, 0, 25) + "]");
    ContentValidator validator;
    auto v = validator.run();
    const auto& notes = validator.notes();
    // Quest 1 counted fish, quest 2 is read live, and quest 3 counts fish again from zero, which
    // earns the note.
    EXPECT_TRUE(has(notes, "MainQuest", 3, "questTypeId", "after quest 2 of another type")) << joined(notes);
    EXPECT_TRUE(has(notes, "MainQuest", 13, "questTypeId", "the count of quest 12")) << joined(notes);
    EXPECT_EQ(notes.size(), 2u) << "not 4 (same type), 12 (nothing counted before) nor 2 (read live): "
                                << joined(notes);
    for (auto& x : v) EXPECT_NE(x.table, "MainQuest") << "a note is not a broken rule: " << x.text();
}

// A sound row is broken when no sound file with samples stands behind it.
TEST(ContentValidator, ReportsSoundRowsWithoutAReadableFile) {
    Harness h;
    engine::Resources::addText("Table/ResourceTable", R"([{"id":11006,"path":"Sound/SE","fileName":"SeGetCoin"},
        {"id":11900,"path":"Sound/SE","fileName":"SeNowhere"},
        {"id":11901,"path":"Sound/SE","fileName":"SeEmpty"},
        {"id":11902,"path":"Table","fileName":"NotASound"}])");
    engine::AudioClip::addClip("Sound/SE/SeEmpty", engine::AudioClip::create("SeEmpty", 0, 1, 44100));
    auto v = ContentValidator().run();
    engine::AudioClip::clearOverrides();
    EXPECT_TRUE(has(v, "Resource", 11900, "fileName", "no readable sound file for Sound/SE/SeNowhere")) << joined(v);
    EXPECT_TRUE(has(v, "Resource", 11901, "fileName", "no readable sound file")) << joined(v);
    // These two rows must not appear with any message: 11006 names a shipped sound, and 11902 lies
    // outside the sound path, so the rule does not apply to it.
    for (auto& x : v) {
        EXPECT_FALSE(x.table == "Resource" && (x.row == 11006 || x.row == 11902)) << x.text();
    }
}
