// The art table against the shipped content: every sprite name a table row or
// a constant key asks for must have art, and every entry must be one the
// renderer understands, so content and art cannot drift apart unnoticed (a
// missing name only shows as a checkerboard at run time).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/json/Schema.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/SpriteLibrary.h"
#include "engine/ui/FontMetrics.h"
#include "game/data/keys/eSprite.h"

using engine::Resources;
using engine::json::Json;

namespace {

// Table members holding sprite names end in one of these (case-insensitive).
bool isSpriteMember(const std::string& key) {
    // Works on a lower-cased copy, so "equippedIconName" matches the suffix "iconname".
    std::string k = key;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* suffix : {"spritename", "iconname", "iconmininame"}) {
        std::string s = suffix;
        // The length is compared first because the subtraction is unsigned and would wrap for a
        // key shorter than the suffix.
        if (k.size() >= s.size() && k.compare(k.size() - s.size(), s.size(), s) == 0) return true;
    }
    return false;
}

struct Use {
    std::string where;  // "FishTable.spriteName (row 3)"
    std::string name;
};

// Loads the art table from the built-in resources before each test and puts the previous resource
// root back afterwards. Tests look names up in m_sprites, which maps a sprite name to its entry.
class ArtTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the first assertion, since TearDown also runs after SetUp has failed and
        // would otherwise restore an empty path.
        m_previous = Resources::root();
        Resources::setRoot(engine::Resources::builtInRoot());
        auto asset = Resources::loadText("Sprite/sprites");
        ASSERT_TRUE(asset) << "Sprite/sprites is missing";
        std::string error;
        auto doc = engine::json::parse(asset->text, &error);
        ASSERT_TRUE(doc) << "Sprite/sprites does not parse: " << error;
        ASSERT_TRUE(doc->is_object() && doc->contains("sprites") && (*doc)["sprites"].is_object());
        m_sprites = (*doc)["sprites"];
    }
    void TearDown() override { Resources::setRoot(m_previous); }

    bool has(const std::string& name) const { return m_sprites.contains(name); }

    // Every sprite-name member of every shipped table, with where it was found.
    static std::vector<Use> tableUses(std::set<std::string>* members = nullptr) {
        std::vector<Use> uses;
        std::vector<std::string> tables;
        for (auto& f : std::filesystem::directory_iterator(Resources::root() / "Table"))
            if (f.path().extension() == ".json") tables.push_back(f.path().stem().string());
        // Directory order is unspecified; sorting keeps the failure messages in the same order
        // from run to run.
        std::sort(tables.begin(), tables.end());
        for (const auto& table : tables) {
            auto asset = Resources::loadText("Table/" + table);
            std::string error;
            auto doc = asset ? engine::json::parse(asset->text, &error) : std::nullopt;
            // A non-fatal check, since the fatal ones cannot be used in a function that returns a
            // value. The broken table is reported and the scan goes on with the next.
            EXPECT_TRUE(doc) << table << " does not parse: " << error;
            if (!doc || !doc->is_array()) continue;
            for (const auto& row : *doc) {
                if (!row.is_object()) continue;
                std::string id = row.contains("id") ? row["id"].dump() : "?";
                for (auto it = row.begin(); it != row.end(); ++it) {
                    // Empty strings pass this filter on purpose of the check that follows: the
                    // caller reports them as rows that name no sprite.
                    if (!isSpriteMember(it.key()) || !it.value().is_string()) continue;
                    if (members) members->insert(table + "." + it.key());
                    uses.push_back({table + "." + it.key() + " (row " + id + ")", it.value().get<std::string>()});
                }
            }
        }
        return uses;
    }

    Json m_sprites;
    std::filesystem::path m_previous;
};

TEST_F(ArtTable, EveryTableSpriteNameHasArt) {
    std::set<std::string> members;
    auto uses = tableUses(&members);
    // The scan must see every row type's sprite members, or it would pass on nothing.
    for (const char* m : {"BoatTable.spriteName",          "BuffTypeTable.iconName",
                          "CharacterTable.iconName",       "CharacterTable.spriteName",
                          "ChestTable.closeSpriteName",    "ChestTable.openSpriteName",
                          "DecoTable.spriteName",          "EquipmentItemTable.equippedIconName",
                          "FarmAnimalTypeTable.iconName",  "FarmTable.iconName",
                          "FishFarmChestTable.spriteName", "FishFarmTable.iconName",
                          "FishTable.spriteName",          "HouseTable.iconName",
                          "MapTable.iconMiniName",         "MapTable.iconName",
                          "MarinaTable.iconName",          "RewardTable.spriteName",
                          "ShopTable.spriteName",          "TotalItemTable.iconName"})
        EXPECT_TRUE(members.count(m)) << "no sprite names found in " << m;
    for (const auto& u : uses) {
        EXPECT_FALSE(u.name.empty()) << u.where << " names no sprite";
        // An empty name has already been reported above, so it is not reported again as missing
        // from the table.
        if (!u.name.empty()) {
            EXPECT_TRUE(has(u.name)) << u.where << ": \"" << u.name << "\" is not in the art table";
        }
    }
}

TEST_F(ArtTable, ConstantSpriteNamesHaveArt) {
    // These names come from code and not from table rows, so the table scan cannot see them.
    for (const char* name :
         {eSprite::IconRod, eSprite::IconReel, eSprite::IconFishLine, eSprite::IconStarOn, eSprite::IconStarOff,
          eSprite::IconWarning, eSprite::IconGrade1, eSprite::IconGrade2, eSprite::IconGrade3, eSprite::IconGrade4,
          eSprite::IconProfile, eSprite::IconPackage_1, eSprite::IconPackage_Jp_1})
        EXPECT_TRUE(has(name)) << "eSprite \"" << name << "\" is not in the art table";
}

// Members the renderer reads; a misspelt option would be ignored silently.
const std::set<std::string>& knownMembers(const std::string& kind) {
    static const std::map<std::string, std::set<std::string>> known = {
        {"image", {"image", "tint", "scale", "flipX", "flipY", "size", "border", "early"}},
        {"emoji", {"emoji", "tint", "scale", "flipX", "flipY", "size", "border", "early"}},
        {"shape",
         {"shape", "size", "color", "color2", "radius", "thickness", "bumps", "base", "crests", "amplitude", "tint",
          "scale", "flipX", "flipY", "border", "early"}},
    };
    // The map is static, so the returned reference stays valid. at() throws for any kind outside
    // the three, which is why the caller settles the kind first.
    return known.at(kind);
}

bool isColour(const Json& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // A hash and six digits make 7 characters, with alpha 9: "#FFCC00" and "#FFCC0080" pass, the
    // short form "#FC0" does not.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    return std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// The one code point an emoji entry draws, or 0 when the text is not a single glyph.
char32_t emojiCodePoint(const std::string& text) {
    if (text.rfind("U+", 0) == 0) {
        char* end = nullptr;
        unsigned long cp = std::strtoul(text.c_str() + 2, &end, 16);
        // The whole rest of the text has to be hexadecimal: "U+1F41F" gives 0x1F41F, while "U+"
        // alone or "U+1F41Fx" gives 0.
        return end && *end == '\0' && text.size() > 2 ? static_cast<char32_t>(cp) : 0;
    }
    std::u32string cps = engine::ui::decodeUtf8(text);
    // The renderer draws the first code point only: a sequence (ZWJ, flags) would lose its parts.
    if (cps.size() == 2 && cps[1] == 0xFE0F) cps.pop_back();
    // A glyph followed by the variation selector, such as U+2693 U+FE0F, has been cut to one code
    // point by now. Anything longer, and an empty text, gives 0.
    return cps.size() == 1 ? cps[0] : 0;
}

TEST_F(ArtTable, EveryEntryIsOfAKnownKindAndDraws) {
    auto& fonts = engine::sdl::FontLibrary::instance();
    fonts.ensureLoaded();
    int emojiFace = fonts.emojiFace();
    // Fatal because the face index is handed to provides() for every emoji entry below.
    ASSERT_GE(emojiFace, 0) << "the font map names no emoji face";
    const std::set<std::string> shapes = {"rect", "roundedRect", "circle", "ring", "gradient",
                                          "hill", "waves",       "cloud",  "glow"};
    for (auto it = m_sprites.begin(); it != m_sprites.end(); ++it) {
        const std::string& name = it.key();
        const Json& e = it.value();
        // Adds the sprite name to any failure in this pass of the loop. The ASSERT checks end the
        // whole test at the first malformed entry, while the EXPECT checks let it go on to the
        // next.
        SCOPED_TRACE(name);
        ASSERT_TRUE(e.is_object());
        std::vector<std::string> kinds;
        for (const char* k : {"image", "emoji", "shape"})
            if (e.contains(k)) kinds.push_back(k);
        // Has to be fatal: kinds[0] is read next, and an entry with no kind would index an empty
        // vector.
        ASSERT_EQ(kinds.size(), 1u) << "an entry is exactly one of image, emoji or shape";
        const std::string& kind = kinds[0];
        ASSERT_TRUE(e[kind].is_string());
        for (auto m = e.begin(); m != e.end(); ++m)
            EXPECT_TRUE(knownMembers(kind).count(m.key())) << "unknown member \"" << m.key() << "\"";
        // These members are optional, so their form is checked only where an entry has them.
        for (const char* c : {"tint", "color", "color2"}) {
            if (e.contains(c)) {
                EXPECT_TRUE(isColour(e[c])) << c << " is not #RRGGBB or #RRGGBBAA";
            }
        }
        if (e.contains("scale")) {
            EXPECT_TRUE(e["scale"].is_number() && e["scale"].get<double>() > 0);
        }
        if (e.contains("size")) {
            // The type checks come before get<int>(), so a wrong type fails the expectation
            // instead of throwing. [64, 32] passes; [64.5, 32], [64, 0] and [64] do not.
            EXPECT_TRUE(e["size"].is_array() && e["size"].size() == 2 && e["size"][0].is_number_integer() &&
                        e["size"][1].is_number_integer() && e["size"][0].get<int>() > 0 && e["size"][1].get<int>() > 0);
        }
        const std::string& value = e[kind].get_ref<const std::string&>();
        if (kind == "emoji") {
            char32_t cp = emojiCodePoint(value);
            EXPECT_NE(cp, 0u) << "\"" << value << "\" is not a single glyph";
            // Zero means the text was rejected just above, so asking the font for it would only
            // add a second, misleading failure.
            if (cp) {
                EXPECT_TRUE(fonts.provides(emojiFace, cp))
                    << "the emoji font has no glyph U+" << std::hex << std::uppercase << static_cast<uint32_t>(cp);
            }
        } else if (kind == "shape") {
            EXPECT_TRUE(shapes.count(value)) << "unknown shape " << value;
        } else {
            // The table gives the name without its extension, and a file of either type satisfies
            // it.
            EXPECT_TRUE(Resources::resolve(value, {".png", ".jpg"})) << "no image file " << value;
        }
        // And the renderer really makes art of it, not the placeholder.
        engine::sdl::SpriteArt art = engine::sdl::SpriteLibrary::instance().build(name, e.dump());
        EXPECT_FALSE(art.placeholder) << "drawn as the placeholder";
        EXPECT_GT(art.size.x, 0.f);
        // build() hands its art back by value, and the surface is released here on every pass, so
        // it must not be used after this line.
        SDL_FreeSurface(art.surface);
    }
}

// The background build and the drawing thread asking for the same art at the
// same time: every name ends with one art, the same whoever built it.
TEST_F(ArtTable, BackgroundBuildAndDrawingThreadShareOneArtPerName) {
    auto& lib = engine::sdl::SpriteLibrary::instance();
    // Loading the same table again drops art built by earlier tests, which gives the two threads
    // something to compete for.
    ASSERT_TRUE(lib.loadJson(m_sprites.dump()));  // nothing built yet
    lib.prebuildInBackground();
    std::map<std::string, const engine::sdl::SpriteArt*> seen;
    // Asks for each name while the background build may still be running, and keeps the pointers
    // for comparison once it has ended.
    for (auto it = m_sprites.begin(); it != m_sprites.end(); ++it) seen[it.key()] = lib.get(it.key());
    lib.waitForPrebuild();
    std::set<uint64_t> ids;
    for (const auto& [name, art] : seen) {
        SCOPED_TRACE(name);
        // The same address must come back after the background build, so a pointer handed out
        // early was not replaced by a second copy.
        EXPECT_EQ(lib.get(name), art);
        EXPECT_FALSE(art->placeholder);
        // insert reports false for an id already in the set, which means that two names were given
        // the same art.
        EXPECT_TRUE(ids.insert(art->id).second) << "two names share one art";
    }
    EXPECT_EQ(lib.placeholderCount(), 0u);
}

// 45 fish share a handful of glyphs: the tint and the size must keep each one
// recognisable, and a bigger grade never draws smaller.
TEST_F(ArtTable, FishAreToldApartAndGrowWithGrade) {
    auto asset = Resources::loadText("Table/FishTable");
    ASSERT_TRUE(asset);
    auto fish = engine::json::parse(asset->text);
    ASSERT_TRUE(fish && fish->is_array());
    // Maps a look, made of glyph, tint and scale, to the first fish that has it.
    std::map<std::tuple<std::string, std::string, double>, std::string> looks;
    std::map<int, std::pair<double, double>> scaleByGrade;  // grade -> smallest, largest
    for (const auto& row : *fish) {
        std::string name = row.at("spriteName").get<std::string>();
        ASSERT_TRUE(has(name)) << name;
        const Json& e = m_sprites[name];
        ASSERT_TRUE(e.contains("emoji")) << name;
        // A missing tint counts as white and a missing scale as 1, so an entry that spells out the
        // default does not pass as a different look.
        std::string tint = e.value("tint", std::string("#FFFFFF"));
        std::transform(tint.begin(), tint.end(), tint.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // A fully opaque alpha changes nothing on screen: "#FFCC00FF" is cut to "#FFCC00" so that
        // both spellings compare as equal.
        if (tint.size() == 9 && tint.compare(7, 2, "FF") == 0) tint.resize(7);
        double scale = e.value("scale", 1.0);
        auto key = std::make_tuple(e["emoji"].get<std::string>(), tint, scale);
        // emplace leaves an existing entry alone, so on a clash the iterator points to the earlier
        // fish and the message can name both.
        auto [at, fresh] = looks.emplace(key, name);
        EXPECT_TRUE(fresh) << name << " looks exactly like " << at->second;
        int grade = row.at("fishGradeType").get<int>();
        // The first fish of a grade sets both ends of the range and later ones widen it: scales
        // 0.8 and then 0.6 leave (0.6, 0.8).
        auto [g, first] = scaleByGrade.emplace(grade, std::make_pair(scale, scale));
        if (!first) g->second = {std::min(g->second.first, scale), std::max(g->second.second, scale)};
    }
    EXPECT_EQ(looks.size(), fish->size());
    std::vector<std::pair<int, std::pair<double, double>>> grades(scaleByGrade.begin(), scaleByGrade.end());
    // The map has sorted the grades, so neighbours are enough to compare. The largest scale of one
    // grade must be strictly below the smallest of the next: 0.8 against 0.9 passes, 0.8 against
    // 0.8 fails.
    for (size_t i = 1; i < grades.size(); ++i)
        EXPECT_LT(grades[i - 1].second.second, grades[i].second.first)
            << "a grade " << grades[i - 1].first << " fish draws as large as a grade " << grades[i].first << " one";
}

}  // namespace
