// Colour-glyph art built on the art workers, each through an emoji font of
// its own: the same pictures as the drawing thread's, none left for the
// drawing thread to make once the background build is done, and the font
// library free to reload its fonts while the workers draw.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/SpriteLibrary.h"
#include "engine/scene/Resources.h"

using engine::Resources;
using engine::sdl::FontLibrary;
using engine::sdl::SpriteArt;
using engine::sdl::SpriteLibrary;

namespace {

struct Entry {
    std::string name, json;
};

// Glyphs of several kinds (a tint, flips, a scale, a code point written out, a size), all early.
const std::vector<Entry> kEarly = {
    {"t_fish", R"({"early": true, "emoji": "🐟"})"},
    {"t_tinted", R"({"early": true, "emoji": "🐠", "tint": "#80C0FF"})"},
    {"t_flipped", R"({"early": true, "emoji": "🐡", "flipX": true, "flipY": true, "scale": 0.6})"},
    {"t_codepoint", R"({"early": true, "emoji": "U+1F3E0"})"},
    {"t_sized", R"({"early": true, "emoji": "🌴", "size": [90, 100], "tint": "#FFFFFF80"})"},
};

std::string tableOf(const std::vector<Entry>& entries) {
    std::string t = "{\"sprites\": {";
    for (size_t i = 0; i < entries.size(); ++i) t += (i ? ", \"" : "\"") + entries[i].name + "\": " + entries[i].json;
    return t + "}}";
}

// Every pixel of both, row by row (pitches may differ).
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    const size_t row = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch, row) != 0)
            return false;
    return true;
}

class EmojiArt : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = Resources::root();
        Resources::setRoot(Resources::builtInRoot());
        FontLibrary::instance().ensureLoaded();
        ASSERT_GE(FontLibrary::instance().emojiFace(), 0) << "the font map names no emoji face";
    }
    void TearDown() override {
        // The shipped table back for the tests that follow.
        auto& lib = SpriteLibrary::instance();
        lib.waitForPrebuild();
        if (auto shipped = Resources::loadText("Sprite/sprites")) lib.loadJson(shipped->text);
        Resources::setRoot(m_previous);
    }

    // The drawing thread's picture of an entry, made now.
    void expectDrawingThreadsPicture(const Entry& e, const SpriteArt* built) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(built);
        EXPECT_FALSE(built->placeholder);
        const size_t drawn = FontLibrary::instance().emojiRendered();
        SpriteArt own = SpriteLibrary::instance().build(e.name, e.json);
        EXPECT_EQ(FontLibrary::instance().emojiRendered(), drawn + 1) << "not drawn by the drawing thread's library";
        EXPECT_FALSE(own.placeholder);
        EXPECT_TRUE(samePixels(built->surface, own.surface)) << "the worker's picture differs";
        EXPECT_EQ(built->size.x, own.size.x);
        EXPECT_EQ(built->size.y, own.size.y);
        SDL_FreeSurface(own.surface);
    }

private:
    std::filesystem::path m_previous;
};

TEST_F(EmojiArt, EarlyGlyphsAreBuiltInTheBackgroundAsTheDrawingThreadDrawsThem) {
    std::vector<Entry> table = kEarly;
    table.push_back({"t_later", R"({"emoji": "🎁"})"});
    table.push_back({"t_shape", R"({"shape": "circle", "size": [16, 16]})"});
    auto& lib = SpriteLibrary::instance();
    auto& fonts = FontLibrary::instance();
    ASSERT_TRUE(lib.loadJson(tableOf(table)));
    lib.prebuildInBackground();
    lib.waitForPrebuild();

    const size_t drawn = fonts.emojiRendered();
    std::vector<const SpriteArt*> built;
    for (const Entry& e : kEarly) built.push_back(lib.get(e.name));
    lib.get("t_shape");
    EXPECT_EQ(fonts.emojiRendered(), drawn) << "the drawing thread drew a glyph the workers had built";
    for (size_t i = 0; i < kEarly.size(); ++i) expectDrawingThreadsPicture(kEarly[i], built[i]);

    // A glyph not marked early is left for its first draw, on the drawing thread.
    const size_t before = fonts.emojiRendered();
    const SpriteArt* later = lib.get("t_later");
    EXPECT_FALSE(later->placeholder);
    EXPECT_EQ(fonts.emojiRendered(), before + 1);
}

// The drawing thread reloads the font map (closing every font it opened) and
// draws glyphs and text while the workers open, use and close their own
// emoji fonts: faces are made and done away with under one lock, and the
// workers' fonts are theirs, so every picture still comes out whole.
TEST_F(EmojiArt, FontsReloadedWhileWorkersDrawGlyphs) {
    auto& lib = SpriteLibrary::instance();
    auto& fonts = FontLibrary::instance();
    auto map = Resources::loadText("Font/fonts");
    ASSERT_TRUE(map);
    // Many glyphs, so that the workers are still drawing while the fonts reload.
    const char32_t first = 0x1F400;  // animals, all in the emoji face
    std::vector<Entry> table;
    for (char32_t cp = first; cp < first + 48; ++cp) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(cp));
        table.push_back({"t_glyph_" + std::string(hex), std::string(R"({"early": true, "emoji": "U+)") + hex + "\"}"});
    }
    ASSERT_TRUE(lib.loadJson(tableOf(table)));
    lib.prebuildInBackground();
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(fonts.loadJson(map->text));
        SDL_Surface* glyph = fonts.renderEmoji(0x1F41F, 40);
        EXPECT_TRUE(glyph);
        SDL_FreeSurface(glyph);
        SDL_Surface* text = fonts.renderRun(fonts.chain("Default").front(), 18, U"Wavemoor");
        EXPECT_TRUE(text);
        SDL_FreeSurface(text);
    }
    lib.waitForPrebuild();
    for (size_t i = 0; i < table.size(); i += 8) {
        const size_t drawn = fonts.emojiRendered();
        const SpriteArt* built = lib.get(table[i].name);
        EXPECT_EQ(fonts.emojiRendered(), drawn) << table[i].name << " was left to the drawing thread";
        expectDrawingThreadsPicture(table[i], built);
    }
}

// A new table while the workers are drawing glyphs stops them and drops what
// they built; their fonts are closed as they end (a leak check sees any left
// open), and the new table's art is built afresh.
TEST_F(EmojiArt, NewTableStopsWorkersMidGlyphs) {
    auto& lib = SpriteLibrary::instance();
    std::vector<Entry> table;
    for (char32_t cp = 0x1F330; cp < 0x1F330 + 40; ++cp) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(cp));
        table.push_back({"t_plant_" + std::string(hex), std::string(R"({"early": true, "emoji": "U+)") + hex + "\"}"});
    }
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(lib.loadJson(tableOf(table)));
        lib.prebuildInBackground();
        ASSERT_TRUE(lib.loadJson(tableOf(kEarly)));  // stops and joins the workers first
    }
    lib.prebuildInBackground();
    lib.waitForPrebuild();
    for (const Entry& e : kEarly) expectDrawingThreadsPicture(e, lib.get(e.name));
}

}  // namespace
