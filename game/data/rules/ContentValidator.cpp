/*
 * Checks the game's data tables against each other and reports what does not fit.
 * ContentValidator::run fills a Checker with the raw JSON of the tables, has a separate
 * GameTableManager load the same files to compare the results, and then runs the checks one after
 * another. They read the maps that loadRaw fills, so loadRaw has to come first. Violations gather
 * in out and are returned; the remarks on quest tracks gather in notes and stay in m_notes.
 */
#include "game/data/rules/ContentValidator.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/json/Schema.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/keys/ePriceType.h"
#include "game/data/keys/eQuestType.h"
#include "game/data/keys/eTable.h"
#include "game/data/rules/QuestHelper.h"

using engine::json::Json;

// Builds lines such as "Boat row 3 needMarinaId: 9 is not a row of Marina". Row 0 stands for the
// table as a whole and is left out, as is an empty member.
std::string ContentViolation::text() const {
    std::string s = table;
    if (row != 0) s += " row " + std::to_string(row);
    if (!member.empty()) s += " " + member;
    return s + ": " + message;
}

namespace {
// Table names in load order, with their ids.
const std::vector<std::pair<std::string, eTable>>& tableNames() {
    // The name gives the resource path and the label in violations; the id asks the table manager
    // for its row count. A table that is not listed here is neither read nor checked, and links to
    // it would all be reported.
    static const std::vector<std::pair<std::string, eTable>> names = {
        {"Common", eTable::Common},
        {"Altar", eTable::Altar},
        {"House", eTable::House},
        {"Farm", eTable::Farm},
        {"FishFarm", eTable::FishFarm},
        {"FishFarmSlot", eTable::FishFarmSlot},
        {"FishFarmChest", eTable::FishFarmChest},
        {"Marina", eTable::Marina},
        {"FarmAnimal", eTable::FarmAnimal},
        {"FarmAnimalType", eTable::FarmAnimalType},
        {"Fish", eTable::Fish},
        {"Map", eTable::Map},
        {"Character", eTable::Character},
        {"Boat", eTable::Boat},
        {"Chest", eTable::Chest},
        {"MainQuestTrack", eTable::MainQuestTrack},
        {"MainQuest", eTable::MainQuest},
        {"DailyQuest", eTable::DailyQuest},
        {"Deco", eTable::Deco},
        {"BuffType", eTable::BuffType},
        {"QuestType", eTable::QuestType},
        {"Rod", eTable::Rod},
        {"Reel", eTable::Reel},
        {"FishingLine", eTable::FishingLine},
        {"TotalItem", eTable::TotalItem},
        {"EquipmentItem", eTable::EquipmentItem},
        {"FoodItem", eTable::FoodItem},
        {"InApp", eTable::InApp},
        {"Shop", eTable::Shop},
        {"Reward", eTable::Reward},
        {"RewardPackage", eTable::RewardPackage},
        {"NormalSummon", eTable::NormalSummon},
        {"AdsId", eTable::AdsId},
        {"AdsSystem", eTable::AdsSystem},
        {"Resource", eTable::Resource},
        {"Language", eTable::Language},
        {"Music", eTable::Music},
        {"Unlock", eTable::Unlock},
        {"Exchange", eTable::Exchange},
        {"Tutorial", eTable::Tutorial},
        {"CutScene", eTable::CutScene},
        {"Achievements", eTable::Achievements},
        {"PreOrderReward", eTable::PreOrderReward},
    };
    return names;
}

// Not one of the names in tableNames: texts are looked up in textCounts instead of ids, so
// checkLink has to test for this target first.
constexpr const char* kText = "String";  // the string table as a link target

// Where a linking member points. Members not listed are not links.
const std::map<std::string, std::string>& linkTargets() {
    // Keyed by the member name alone, so a name means the same target in all tables. A new linking
    // member is checked once it has an entry here; its value may be a single number or an array.
    static const std::map<std::string, std::string> m = {
        // texts
        {"nameId", kText},
        {"descId", kText},
        {"titleId", kText},
        {"mapNameId", kText},
        {"bgmNameId", kText},
        {"typeNameId", kText},
        {"unlockStringId", kText},
        {"toastTitleNameId", kText},
        {"toastDescNameId", kText},
        {"nameLinkId", kText},
        {"descLinkId", kText},
        {"titleLinkId", kText},
        {"stringLinkId", kText},
        // resources
        {"resId", "Resource"},
        {"bgMapResId", "Resource"},
        {"bgmResId", "Resource"},
        {"boxContentResId", "Resource"},
        {"dayResId", "Resource"},
        {"fishMapResId", "Resource"},
        {"getSoundResId", "Resource"},
        {"useSoundResId", "Resource"},
        {"makeSoundResId", "Resource"},
        {"mapResId", "Resource"},
        {"observeMapPathResId", "Resource"},
        {"parallaxResId", "Resource"},
        {"uiResId", "Resource"},
        // rows of other tables
        {"adsSystemId", "AdsSystem"},
        {"buffTypeLinkId", "BuffType"},
        {"chestLinkIds", "FishFarmChest"},
        {"cutsceneLinkId", "CutScene"},
        {"cutsceneLinkIds", "CutScene"},
        {"defaultSlotLinkId", "FishFarmSlot"},
        {"maxSlotLinkId", "FishFarmSlot"},
        {"exchangeItemLinkId", "TotalItem"},
        {"itemLinkId", "TotalItem"},
        {"itemLinkIds", "TotalItem"},
        {"needItemLinkId", "TotalItem"},
        {"needItemLinkIds", "TotalItem"},
        {"firstFarmAnimalTypeId", "FarmAnimalType"},
        {"needFarmLinkId", "Farm"},
        {"firstQuestId", "MainQuest"},
        {"habitatMapIds", "Map"},
        {"needHouseId", "House"},
        {"needMarinaId", "Marina"},
        {"openConditionFishId", "Fish"},
        {"questTypeId", "QuestType"},
        {"rewardId", "Reward"},
        {"rewardIds", "Reward"},
        {"rewardPackageLinkId", "RewardPackage"},
        {"trackId", "MainQuestTrack"},
        {"unlockLinkId", "Unlock"},
        {"unlockLinkIds", "Unlock"},
    };
    return m;
}

// Lists of one row that are read together by index.
const std::vector<std::vector<std::string>>& parallelGroups() {
    // A table need not have all the members of a group; those it has as arrays must be of equal
    // length.
    static const std::vector<std::vector<std::string>> g = {
        {"needItemLinkIds", "needItemCounts"},
        {"itemLinkIds", "maxCounts", "minCounts", "probabilities", "counts"},
    };
    return g;
}

// Anything that is not a number reads as 0, which checkLink takes for no link and the value checks
// take for a missing amount.
int intOf(const Json& v) { return v.is_number() ? v.get<int>() : 0; }
double numOf(const Json& v) { return v.is_number() ? v.get<double>() : 0.0; }

// Holds the tables as raw JSON together with the lookups made from them, and collects the
// findings. The checks do not stop at the first problem, so one run lists them all together.
class Checker {
public:
    std::vector<ContentViolation> out;

    void add(const std::string& table, int row, const std::string& member, const std::string& message) {
        out.push_back({table, row, member, message});
    }

    // A table that is missing or is no array is reported and skipped, and the rest are still read.
    // The result is false only when the string table cannot be used; textCounts is then empty and
    // each link to a text is reported as missing.
    bool loadRaw() {
        for (auto& [name, key] : tableNames()) {
            std::string path = "Table/" + name + "Table";
            auto asset = engine::Resources::loadText(path);
            if (!asset) {
                add(name, 0, "", "the resource " + path + " is missing");
                continue;
            }
            std::string error;
            auto json = engine::json::parse(asset->text, &error);
            if (!json || !json->is_array()) {
                add(name, 0, "", "not a JSON array: " + error);
                continue;
            }
            // A table that failed above has no entry, so rows gives an empty array for it and
            // hasRow finds nothing in it.
            raw[name] = *json;
            for (auto& r : *json)
                if (r.is_object() && r.contains("id")) ids[name].insert(intOf(r["id"]));
        }
        auto strings = engine::Resources::loadText("Table/StringTable");
        if (!strings) {
            add("String", 0, "", "the resource Table/StringTable is missing");
            return false;
        }
        auto json = engine::json::parse(strings->text, nullptr);
        if (!json || !json->is_array()) {
            add("String", 0, "", "not a JSON array");
            return false;
        }
        for (auto& r : *json) {
            if (!r.is_object() || !r.contains("id")) continue;
            int id = intOf(r["id"]);
            // Counts the filled languages of a text. An empty string is a missing translation: a
            // row with an id, two filled strings and one empty string counts 2.
            int texts = 0;
            for (auto it = r.begin(); it != r.end(); ++it)
                if (it.key() != "id" && it.value().is_string() && !it.value().get<std::string>().empty()) ++texts;
            textCounts[id] = texts;
        }
        return true;
    }

    // Returns a static empty array for an unknown table, so callers can loop over the result
    // without a test.
    const Json& rows(const std::string& table) const {
        static const Json empty = Json::array();
        auto it = raw.find(table);
        return it == raw.end() ? empty : it->second;
    }
    bool hasRow(const std::string& table, int id) const {
        auto it = ids.find(table);
        return it != ids.end() && it->second.count(id);
    }
    // Walks the table from the start, so the first of several rows with the same id wins. The
    // pointer refers into raw and holds as long as raw is not changed, which after loadRaw is the
    // rest of the run. For a plain existence test hasRow is cheaper.
    const Json* row(const std::string& table, int id) const {
        for (auto& r : rows(table))
            if (r.is_object() && intOf(r.value("id", Json(0))) == id) return &r;
        return nullptr;
    }

    void checkLink(const std::string& table, int rowId, const std::string& member, int value,
                   const std::string& target) {
        if (value <= 0) return;  // 0 or less: no link
        if (target == kText) {
            // A text can fail in two ways: it has no row at all, or its row has fewer filled
            // strings than there are languages.
            auto it = textCounts.find(value);
            if (it == textCounts.end())
                add(table, rowId, member, "text " + std::to_string(value) + " is not in the string table");
            else if (it->second < ContentValidator::kLanguageCount)
                add(table, rowId, member,
                    "text " + std::to_string(value) + " has " + std::to_string(it->second) + " of " +
                        std::to_string(ContentValidator::kLanguageCount) + " languages");
            return;
        }
        if (!hasRow(target, value)) add(table, rowId, member, std::to_string(value) + " is not a row of " + target);
    }

    // Goes through all members of all rows and picks out the links by name, so a new table needs
    // no code here as long as its member names are in linkTargets.
    void checkLinksAndLists() {
        for (auto& [table, json] : raw) {
            for (auto& r : json) {
                if (!r.is_object()) continue;
                // A row without an id is checked too; its violations carry row 0 and so name just
                // the table.
                int rowId = intOf(r.value("id", Json(0)));
                for (auto it = r.begin(); it != r.end(); ++it) {
                    auto target = linkTargets().find(it.key());
                    if (target == linkTargets().end()) continue;
                    if (it.value().is_array()) {
                        for (auto& v : it.value()) checkLink(table, rowId, it.key(), intOf(v), target->second);
                    } else {
                        checkLink(table, rowId, it.key(), intOf(it.value()), target->second);
                    }
                }
                for (auto& group : parallelGroups()) {
                    // The first list present sets the length for the others. With 3
                    // needItemLinkIds and 2 needItemCounts, needItemCounts is reported as having 2
                    // entries where needItemLinkIds has 3. Code that pairs the lists by index, as
                    // affordableAtStart does, would leave the third item without a count.
                    std::optional<size_t> size;
                    std::string first;
                    for (auto& m : group) {
                        if (!r.contains(m) || !r[m].is_array()) continue;
                        if (!size) {
                            size = r[m].size();
                            first = m;
                        } else if (r[m].size() != *size) {
                            add(table, rowId, m,
                                "has " + std::to_string(r[m].size()) + " entries but " + first + " has " +
                                    std::to_string(*size));
                        }
                    }
                }
            }
        }
    }

    // Follows nextId from each row of a table until it reaches 0 or less, the end of a chain.
    // Because each row is a start of its own, one broken link is reported once for each row that
    // leads to it.
    void checkChains() {
        for (auto& [table, json] : raw) {
            std::map<int, int> next;
            for (auto& r : json)
                if (r.is_object() && r.contains("nextId")) next[intOf(r["id"])] = intOf(r["nextId"]);
            // No row has a nextId, so the table has no chains.
            if (next.empty()) continue;
            for (auto& [start, n] : next) {
                // Holds the start from the beginning, so a chain that returns to its first row
                // counts as a loop. For 1 to 2 to 3 to 2, the walk from 1 stops at the second 2.
                std::set<int> seen{start};
                int cur = n;
                while (cur > 0) {
                    // Has to come before next[cur] below: operator[] would add a missing id to the
                    // map that the outer loop is going through.
                    if (!next.count(cur)) {
                        add(table, start, "nextId", "the chain reaches " + std::to_string(cur) + ", not a row");
                        break;
                    }
                    if (!seen.insert(cur).second) {
                        add(table, start, "nextId", "the chain loops back to " + std::to_string(cur));
                        break;
                    }
                    cur = next[cur];
                }
            }
        }
    }

    void checkLevelOrder() {
        // Sorted by level, the row at position i must have the id i + 1. If level 2 has id 3 and
        // level 3 has id 2, both are reported: the first expects 2, the second 3.
        for (const char* t : {"Rod", "Reel", "FishingLine"}) {
            std::vector<std::pair<int, int>> byLevel;  // level, id
            for (auto& r : rows(t)) byLevel.push_back({intOf(r.value("level", Json(0))), intOf(r["id"])});
            std::stable_sort(byLevel.begin(), byLevel.end());
            for (size_t i = 0; i < byLevel.size(); ++i)
                if (byLevel[i].second != static_cast<int>(i + 1))
                    add(t, byLevel[i].second, "id",
                        "ids must be 1..N in level order: level " + std::to_string(byLevel[i].first) + " has id " +
                            std::to_string(byLevel[i].second) + ", expected " + std::to_string(i + 1));
        }
        // For buildings, gaps between ids are allowed; the ids just have to rise with the level
        // among rows of the same upgrade type.
        for (const char* t : {"House", "Farm", "Marina"}) {
            std::map<int, std::vector<int>> byType;  // upgrade type -> ids in level order
            std::vector<std::tuple<int, int, int>> all;
            for (auto& r : rows(t))
                all.push_back(
                    {intOf(r.value("upgradeType", Json(0))), intOf(r.value("level", Json(0))), intOf(r["id"])});
            // Orders by upgrade type, then level, then id, so rows to be compared are neighbours
            // and one pass over the pairs is enough.
            std::stable_sort(all.begin(), all.end());
            for (size_t i = 1; i < all.size(); ++i) {
                auto [type, level, id] = all[i];
                auto [ptype, plevel, pid] = all[i - 1];
                // Ids 5 and then 9 pass, 5 and then 4 are reported. Where the type changes, the
                // order starts afresh.
                if (type == ptype && id <= pid)
                    add(t, id, "id",
                        "building ids must rise with level: level " + std::to_string(level) + " has id " +
                            std::to_string(id) + " after id " + std::to_string(pid));
            }
        }
    }

    // Every sound the Resource table names must have a readable sound file with samples in it.
    void checkSounds() {
        for (auto& r : rows("Resource")) {
            // Both members must be texts before they are read as std::string below; rows where
            // they are not are passed over.
            if (!r.is_object() || !r.value("path", Json("")).is_string() || !r.value("fileName", Json("")).is_string())
                continue;
            std::string path = r.value("path", std::string());
            // With position 0, rfind matches at the very start or not at all, so this is a prefix
            // test: "Sound/x" goes on and "UI/Sound/x" is skipped.
            if (path.rfind("Sound/", 0) != 0) continue;
            std::string file = path + "/" + r.value("fileName", std::string());
            auto clip = engine::AudioClip::load(file);
            if (!clip || clip->samples() <= 0)
                add("Resource", intOf(r.value("id", Json(0))), "fileName", "no readable sound file for " + file);
        }
    }

    // Tests amounts and limits that the link checks cannot see. A missing member reads as 0 and so
    // fails wherever the value has to be positive.
    void checkValues() {
        // The highest altar level bounds the daily quest check below; with no Altar rows that
        // check does not run.
        int maxAltarLevel = 0;
        for (auto& r : rows("Altar")) {
            maxAltarLevel = std::max(maxAltarLevel, intOf(r.value("level", Json(0))));
            if (intOf(r.value("needExp", Json(0))) <= 0) add("Altar", intOf(r["id"]), "needExp", "must be above 0");
        }
        for (int level = 1; level <= maxAltarLevel; ++level) {
            // Both ends of the level range count: a quest for levels 1 to 5 is open at 5 and no
            // longer at 6. At least three must be open at each level.
            int open = 0;
            for (auto& r : rows("DailyQuest"))
                if (intOf(r.value("minUserLevel", Json(0))) <= level &&
                    level <= intOf(r.value("maxUserLevel", Json(0))))
                    ++open;
            if (open < 3)
                add("DailyQuest", 0, "minUserLevel",
                    "only " + std::to_string(open) + " daily quests are open at altar level " + std::to_string(level));
        }
        // Row 1 is eCommon::MaxChest. Common values are held as text, hence atoi; a text that does
        // not start with a number gives 0 and passes this limit.
        if (const Json* maxChest = row("Common", 1)) {
            std::string v = maxChest->value("value", "");
            int n = std::atoi(v.c_str());
            if (n > 20) add("Common", 1, "value", "MaxChest is " + std::to_string(n) + ", at most 20");
        }
        // Adds up the largest slot count of all aquariums, as the limit is on their sum: two with
        // 120 slots each make 240 and are reported. A maxSlotLinkId without a row adds nothing
        // here and is left to checkLinksAndLists.
        int slots = 0;
        for (auto& r : rows("FishFarm"))
            if (const Json* s = row("FishFarmSlot", intOf(r.value("maxSlotLinkId", Json(0)))))
                slots += intOf(s->value("slotCount", Json(0)));
        if (slots > 200)
            add("FishFarm", 0, "maxSlotLinkId", "the aquariums hold " + std::to_string(slots) + " slots, at most 200");
        // The violation names the BuffType row, not the food, so a buff shared by two foods can be
        // listed twice.
        for (auto& r : rows("FoodItem"))
            if (const Json* b = row("BuffType", intOf(r.value("buffTypeLinkId", Json(0)))))
                if (numOf(b->value("buffDuration", Json(0))) <= 0)
                    add("BuffType", intOf((*b)["id"]), "buffDuration", "a food buff must last longer than 0");
        // The opposite of the food rule, so a BuffType row cannot serve a food and a decoration at
        // once: one of the two checks would report it whatever its duration.
        for (auto& r : rows("Deco"))
            if (const Json* b = row("BuffType", intOf(r.value("buffTypeLinkId", Json(0)))))
                if (numOf(b->value("buffDuration", Json(0))) != 0)
                    add("BuffType", intOf((*b)["id"]), "buffDuration", "a decoration buff must last 0");
        for (auto& r : rows("Fish"))
            for (const char* m : {"price", "power", "exp"})
                if (numOf(r.value(m, Json(0))) <= 0) add("Fish", intOf(r["id"]), m, "must be positive");
    }

    // Whether the default item counts pay for a cost.
    bool affordableAtStart(const Json& r) const {
        // A row without both lists has no cost and counts as affordable.
        if (!r.contains("needItemLinkIds") || !r.contains("needItemCounts")) return true;
        auto& ids = r["needItemLinkIds"];
        auto& counts = r["needItemCounts"];
        for (size_t i = 0; i < ids.size() && i < counts.size(); ++i) {
            const Json* item = row("TotalItem", intOf(ids[i]));
            // An item without a TotalItem row counts as not affordable. With a default count of
            // 10, a cost of 10 passes and a cost of 11 does not.
            if (!item || intOf(item->value("defaultCount", Json(0))) < intOf(counts[i])) return false;
        }
        return true;
    }

    // Asks whether a new player can get going and whether a player without adverts can get what
    // the shop sells for them. First it looks for a boat that can be built at once, then it
    // gathers the obtainable items and compares the advert offers with them.
    void checkEconomy() {
        int startMarina = 0;
        // Row 22 is eCommon::MarinaDefaultId, the Marina row a new game starts with. If it cannot
        // be resolved, the starting level stays 0.
        if (const Json* c = row("Common", 22)) startMarina = std::atoi(c->value("value", "").c_str());
        int startMarinaLevel = 0;
        if (const Json* m = row("Marina", startMarina)) startMarinaLevel = intOf(m->value("level", Json(0)));
        bool buildable = false;
        for (auto& b : rows("Boat")) {
            const Json* need = row("Marina", intOf(b.value("needMarinaId", Json(0))));
            // Marinas are compared by level, not by id. A boat that names no marina needs level 0
            // and depends on its cost alone.
            int needLevel = need ? intOf(need->value("level", Json(0))) : 0;
            if (needLevel <= startMarinaLevel && affordableAtStart(b)) buildable = true;
        }
        if (!buildable) add("Boat", 0, "needMarinaId", "no boat can be built from the start");

        // Items that can be had without adverts.
        std::set<int> obtainable;
        // Takes a reward's own item; a reward id without a row adds nothing.
        auto addReward = [&](int rewardId) {
            if (const Json* rw = row("Reward", rewardId)) obtainable.insert(intOf(rw->value("itemLinkId", Json(0))));
        };
        for (auto& r : rows("TotalItem"))
            if (intOf(r.value("defaultCount", Json(0))) > 0) obtainable.insert(intOf(r["id"]));
        // A row without an item puts 0 into the set. That does no harm, since the test further
        // down asks for items above 0.
        for (const char* t : {"MainQuest", "DailyQuest", "FarmAnimalType"})
            for (auto& r : rows(t)) obtainable.insert(intOf(r.value("itemLinkId", Json(0))));
        for (const char* t : {"Chest", "FishFarmChest", "PreOrderReward"})
            for (auto& r : rows(t))
                for (auto& v : r.value("itemLinkIds", Json::array())) obtainable.insert(intOf(v));
        for (auto& r : rows("Exchange")) obtainable.insert(intOf(r.value("exchangeItemLinkId", Json(0))));
        // The row ids of FoodItem and EquipmentItem are used directly as item ids here, unlike the
        // tables above, which name their items in a link.
        for (auto& r : rows("FoodItem")) obtainable.insert(intOf(r["id"]));
        for (auto& r : rows("EquipmentItem")) obtainable.insert(intOf(r["id"]));
        // Shop entries for gold have to be gathered before the advert entries are judged: an item
        // sold both ways is obtainable and must not be reported.
        for (auto& r : rows("Shop"))
            if (intOf(r.value("priceType", Json(0))) == static_cast<int>(ePriceType::Gold))
                addReward(intOf(r.value("rewardId", Json(0))));
        for (auto& r : rows("Shop")) {
            if (intOf(r.value("priceType", Json(0))) != static_cast<int>(ePriceType::Ads)) continue;
            // An entry without an active member counts as active; switched-off entries are not
            // judged.
            if (!r.value("active", true)) continue;
            const Json* rw = row("Reward", intOf(r.value("rewardId", Json(0))));
            int item = rw ? intOf(rw->value("itemLinkId", Json(0))) : 0;
            if (item > 0 && !obtainable.count(item))
                add("Shop", intOf(r["id"]), "rewardId",
                    "item " + std::to_string(item) + " is sold only for adverts and cannot be had with adverts off");
        }
        for (auto& r : rows("Character"))
            if (intOf(r.value("priceType", Json(0))) == static_cast<int>(ePriceType::Ads))
                add("Character", intOf(r["id"]), "priceType",
                    "a costume sold only for an advert cannot be had with adverts off");
    }

    // A track's count carries on only between quests of the same type and
    // argument. Where a quest that counts follows one of another type while
    // an earlier quest of the track counted, it starts from zero: worth
    // knowing when the needs were written as running totals.
    void checkQuestTracks() {
        // The kind of a quest is its type together with its argument, so two QuestType rows with
        // the same pair are the same kind. An unknown row gives no value and ends the walk of the
        // track.
        auto kindOf = [&](int questTypeId) -> std::optional<std::pair<int, int>> {
            const Json* t = row("QuestType", questTypeId);
            if (!t) return std::nullopt;
            return std::make_pair(intOf(t->value("questType", Json(0))), intOf(t->value("questArg", Json(0))));
        };
        for (auto& track : rows("MainQuestTrack")) {
            const int trackId = intOf(track.value("id", Json(0)));
            std::optional<std::pair<int, int>> previous;
            int previousId = 0;
            int earlierCounter = 0;  // the last quest of the track that counted
            std::set<int> seen;
            // Walks the track along nextId. seen ends the walk when a quest comes up again;
            // checkChains is the one that reports such loops and broken links.
            for (int id = intOf(track.value("firstQuestId", Json(0))); id > 0 && seen.insert(id).second;) {
                const Json* quest = row("MainQuest", id);
                if (!quest) break;
                const auto kind = kindOf(intOf(quest->value("questTypeId", Json(0))));
                if (!kind) break;
                const bool counts = QuestHelper::isStoredValue(static_cast<eQuestType>(kind->first));
                // Take quests 1, 2 and 3 where 1 and 3 count the same kind and 2 is of a kind that
                // does not count. At 3 the previous kind differs and earlierCounter is 1, so the
                // note says that 3 counts from 0 after quest 2 and that the count of quest 1 is
                // lost.
                if (counts && previous && *previous != *kind && earlierCounter > 0)
                    notes.push_back({"MainQuest", id, "questTypeId",
                                     "track " + std::to_string(trackId) + ": counts from 0 after quest " +
                                         std::to_string(previousId) + " of another type; the count of quest " +
                                         std::to_string(earlierCounter) + " does not carry over"});
                // Set after the test above, so that the note names an earlier quest and not the
                // current one.
                if (counts) earlierCounter = id;
                previous = kind;
                previousId = id;
                id = intOf(quest->value("nextId", Json(0)));
            }
        }
    }

    // Kept apart from out because a remark on a track is something to look at, not a violation.
    std::vector<ContentViolation> notes;
    std::map<std::string, Json> raw;
    std::map<std::string, std::set<int>> ids;
    std::map<int, int> textCounts;
};

// Loads the tables through the game's manager and reports what it refused.
void loadThroughManager(Checker& c) {
    std::vector<std::string> errors;
    // The listener writes into the local errors, so it has to be removed before this function
    // returns. Warnings and plain messages are ignored.
    uint64_t listener = engine::Log::addListener([&](engine::LogType t, std::string_view text) {
        if (t == engine::LogType::Error || t == engine::LogType::Exception) errors.emplace_back(text);
    });
    // The switch is remembered and put back after the load, so a run leaves logging as it found
    // it.
    bool wasEnabled = engine::Log::enabled();
    engine::Log::setEnabled(true);
    // A manager of its own: the files as they are now, whatever the game's instance holds.
    auto tables = std::make_unique<GameTableManager>();
    tables->initialize(nullptr);
    // Loading goes on over frames, so the engine is driven here until the manager is done, for at
    // most 600 frames, which is 10 seconds of game time at 1/60 each. These are full application
    // frames, not just steps of the loader.
    for (int i = 0; i < 600 && !tables->isLoaded(); ++i) engine::Application::runFrame(1.0f / 60);
    engine::Log::removeListener(listener);
    engine::Log::setEnabled(wasEnabled);
    for (auto& e : errors) c.add("load", 0, "", e);
    if (!tables->isLoaded()) {
        c.add("load", 0, "", "the tables did not finish loading");
        // Its load routine still refers to it: keep it alive.
        tables.release();
        return;
    }
    // Finds rows the manager dropped without an error: if the file has 40 rows and the manager
    // holds 38, the table is reported as "read 38 of 40 rows". A table that loadRaw could not read
    // is expected to have 0.
    for (auto& [name, key] : tableNames()) {
        size_t expected = c.rows(name).size();
        int loaded = tables->getRowCount(key);
        if (static_cast<size_t>(loaded) != expected)
            c.add(name, 0, "",
                  "the table manager read " + std::to_string(loaded) + " of " + std::to_string(expected) + " rows");
    }
}
}  // namespace

std::vector<ContentViolation> ContentValidator::run() {
    Checker c;
    // The result is not used: the other checks run even without a string table.
    c.loadRaw();
    loadThroughManager(c);
    c.checkLinksAndLists();
    c.checkChains();
    c.checkLevelOrder();
    c.checkValues();
    c.checkSounds();
    c.checkEconomy();
    c.checkQuestTracks();
    // Replaces the notes of an earlier run.
    m_notes = std::move(c.notes);
    // out is a member of a local object, so it would be copied on return without the explicit
    // move.
    return std::move(c.out);
}
