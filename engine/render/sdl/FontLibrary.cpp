/*
 * Maps font names to chains of faces, splits texts among those faces, and measures and renders the
 * pieces with SDL_ttf. Faces are passed around as indexes into m_faces: split chooses one for each
 * code point, and the metric and render methods take that index with a pixel size. They get their
 * fonts from open, which keeps one per face and size. The caches are keyed by face index too, so
 * loading another map has to empty them. Bitmap faces open at one fixed size, and their metrics
 * and glyphs are scaled from it.
 */
#include "engine/render/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/sdl/SurfaceOps.h"
#include "engine/ui/FontMetrics.h"

namespace engine::sdl {
namespace {
constexpr int kProbeSize = 32;
// Colour glyphs take this much of the em in height, about a text line.
constexpr float kEmojiHeightPerEm = 1.2f;

// Packs the face into the top 8 bits, the size into the next 24 and the code point into the low
// 32: face 1, size 16, 'A' gives 0x0100001000000041.
uint64_t key(int face, int px, char32_t cp) {
    return (static_cast<uint64_t>(face & 0xFF) << 56) | (static_cast<uint64_t>(px & 0xFFFFFF) << 32) | cp;
}
std::string bareName(const std::string& font) { return font.rfind("Font/", 0) == 0 ? font.substr(5) : font; }

// Every font of every thread is a face of SDL_ttf's one FreeType library, which
// takes faces being made and done away with one at a time; glyphs of different
// faces may be drawn side by side. The rest of SDL_ttf's state that is not a
// font's own (its init count, the byte order of UCS-2 text, the shaping
// direction and script set for all fonts) is only set on the drawing thread
// before any worker starts, or not at all; glyph caches are per font.
std::mutex& faceLock() {
    static std::mutex m;
    return m;
}

// Clearing the map along with closing the fonts leaves no pointer to a closed font behind.
void closeAll(std::map<int, TTF_Font*>& sizes) {
    std::lock_guard lock(faceLock());
    for (auto& [px, font] : sizes) TTF_CloseFont(font);
    sizes.clear();
}

TTF_Font* openFace(const std::string& file, int px, int index, const std::string& script) {
    TTF_Font* font = nullptr;
    {
        // Only the opening is guarded. The script is set afterwards on a font that no other thread
        // has seen yet.
        std::lock_guard lock(faceLock());
        font = TTF_OpenFontIndex(file.c_str(), px, index);
    }
    if (font && !script.empty()) TTF_SetFontScriptName(font, script.c_str());
    return font;
}

// One colour glyph at its strike, scaled to a height: whichever thread draws it, the same bytes.
SDL_Surface* scaledGlyph(TTF_Font* f, char32_t cp, int heightPx) {
    SDL_Surface* g = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!g) return nullptr;
    // Keeps the proportions: a glyph of 136 x 128 scaled to height 32 becomes 34 wide. The two max
    // calls prevent a division by zero and a width of zero.
    int w = std::max(1, static_cast<int>(std::lround(static_cast<double>(g->w) * heightPx / std::max(1, g->h))));
    SDL_Surface* out = resizeSurface(g, w, heightPx);
    SDL_FreeSurface(g);
    return out;
}
}  // namespace

EmojiFont::EmojiFont(std::string file, int index, std::string script, int strikePx)
    : m_file(std::move(file)), m_script(std::move(script)), m_index(index), m_strike(strikePx) {}

EmojiFont::~EmojiFont() {
    if (!m_font) return;
    std::lock_guard lock(faceLock());
    TTF_CloseFont(m_font);
}

TTF_Font* EmojiFont::at(int px) {
    // A bitmap face ignores the height asked, so it is opened once and kept. Any other face is
    // held at one size at a time, and a new height closes the previous font.
    if (m_strike > 0) px = m_strike;
    if (m_font && m_px == px) return m_font;
    // A failed open is final for this object and logged once. SDL_ttf not being initialised is not
    // recorded as a failure, so a later call can still succeed.
    if (m_broken || !TTF_WasInit()) return nullptr;
    if (m_font) {
        // This lock must end before openFace, which takes the same non-recursive mutex.
        std::lock_guard lock(faceLock());
        TTF_CloseFont(m_font);
        m_font = nullptr;
    }
    m_font = openFace(m_file, px, m_index, m_script);
    m_px = px;
    if (!m_font) {
        m_broken = true;
        Log::error("Emoji face could not be opened (" + m_file + "): " + TTF_GetError());
    }
    return m_font;
}

SDL_Surface* EmojiFont::render(char32_t cp, int heightPx) {
    if (heightPx <= 0) return nullptr;
    TTF_Font* f = at(heightPx);
    return f ? scaledGlyph(f, cp, heightPx) : nullptr;
}

FontLibrary& FontLibrary::instance() {
    static auto* lib = new FontLibrary;  // outlives every renderer; fonts close with the process
    return *lib;
}

FontLibrary::~FontLibrary() {
    for (auto& f : m_faces) closeAll(f.sizes);
}

void FontLibrary::ensureLoaded() {
    if (m_loaded) return;
    auto asset = Resources::loadText("Font/fonts");
    if (!asset || !loadJson(asset->text)) {
        Log::error("Font map Font/fonts is missing or unreadable; texts are not drawn");
        m_loaded = true;  // do not retry every frame
    }
}

bool FontLibrary::loadJson(const std::string& text) {
    // With exceptions turned off, a syntax error yields a value that is not an object. Returning
    // before anything is cleared keeps the current map in use when the new text is bad.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("faces") || !j["faces"].is_object()) return false;
    // A Face does not close its fonts when destroyed, so this has to come before m_faces is
    // cleared. The new map numbers the faces afresh, which makes every cached index stale.
    for (auto& f : m_faces) closeAll(f.sizes);
    m_faces.clear();
    m_chains.clear();
    m_fallback.clear();
    m_provides.clear();
    m_advances.clear();
    m_runWidths.clear();
    m_emoji = -1;
    for (auto& [id, v] : j["faces"].items()) {
        if (!v.is_object() || !v.contains("file") || !v["file"].is_string()) continue;
        Face f;
        f.id = id;
        f.file = v["file"].get<std::string>();
        f.index = v.value("index", 0);
        f.script = v.value("script", std::string());
        f.bitmapSize = v.value("bitmapSize", 0);
        m_faces.push_back(std::move(f));
    }
    // Turns face ids into indexes, so the faces must be read first. Ids that match no face are
    // skipped, and a chain can end up shorter than its list.
    auto ids = [&](const nlohmann::json& list) {
        std::vector<int> out;
        if (!list.is_array()) return out;
        for (auto& e : list)
            if (e.is_string())
                if (int i = faceIndex(e.get<std::string>()); i >= 0) out.push_back(i);
        return out;
    };
    std::vector<int> fallback = j.contains("fallback") ? ids(j["fallback"]) : std::vector<int>{};
    m_fallback = fallback;
    if (j.contains("fonts") && j["fonts"].is_object())
        for (auto& [name, list] : j["fonts"].items()) {
            std::vector<int> c = ids(list);
            // Fallback faces go after the font's own, without repeats: a list of {2} with
            // fallbacks {0, 2} becomes {2, 0}.
            for (int f : fallback)
                if (std::find(c.begin(), c.end(), f) == c.end()) c.push_back(f);
            m_chains[name] = std::move(c);
        }
    if (j.contains("emoji") && j["emoji"].is_string()) m_emoji = faceIndex(j["emoji"].get<std::string>());
    m_loaded = true;
    return true;
}

int FontLibrary::faceIndex(const std::string& id) const {
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].id == id) return static_cast<int>(i);
    return -1;
}

// Tries the name, then "Default", then the bare fallback list, which may be empty. The reference
// points into the library's own tables and holds only until the next loadJson.
const std::vector<int>& FontLibrary::chain(const std::string& font) {
    ensureLoaded();
    std::string name = bareName(font);
    if (auto it = m_chains.find(name); it != m_chains.end()) return it->second;
    if (!m_warned[name]) {
        m_warned[name] = true;
        Log::warning("Font not in the font map, drawn with the default: " + font);
    }
    if (auto it = m_chains.find("Default"); it != m_chains.end()) return it->second;
    return m_fallback;
}

// Returns a font the library owns; callers must not close it. Once a face has failed to open at
// one size, it is refused at every size until a map is loaded again.
TTF_Font* FontLibrary::open(int face, int px) {
    if (face < 0 || face >= faceCount() || px <= 0) return nullptr;
    Face& f = m_faces[face];
    if (f.broken) return nullptr;
    // Replaced before the lookup, so all sizes of a bitmap face share one entry: with a bitmapSize
    // of 100, requests for 20 and 48 return the same font.
    if (f.bitmapSize > 0) px = f.bitmapSize;
    if (auto it = f.sizes.find(px); it != f.sizes.end()) return it->second;
    // The face is not marked broken here, so it can be opened later once SDL is available.
    if (!SdlContext::ensureCore()) return nullptr;
    TTF_Font* font = openFace(f.file, px, f.index, f.script);
    if (!font) {
        f.broken = true;
        Log::error("Font face " + f.id + " could not be opened (" + f.file + "): " + TTF_GetError());
        return nullptr;
    }
    f.sizes[px] = font;
    return font;
}

TTF_Font* FontLibrary::probe(int face) { return open(face, kProbeSize); }

bool FontLibrary::provides(int face, char32_t cp) {
    // Size 0 in the key because coverage is asked once per face, whatever size the text is drawn
    // at.
    uint64_t k = key(face, 0, cp);
    if (auto it = m_provides.find(k); it != m_provides.end()) return it->second;
    TTF_Font* f = probe(face);
    bool has = f && TTF_GlyphIsProvided32(f, cp) != 0;
    m_provides[k] = has;
    return has;
}

std::vector<FaceRun> FontLibrary::split(const std::string& font, const std::u32string& text) {
    const std::vector<int>& c = chain(font);
    std::vector<FaceRun> runs;
    if (c.empty()) return runs;
    int current = -1;
    for (char32_t cp : text) {
        int face = current;
        // Control characters, spaces, the zero-width joiner and variation selectors stay with the
        // current face, so they do not cut a run or an emoji sequence in two. At the start of a
        // text there is no current face, and they are looked up like the rest.
        bool neutral = cp < 0x20 || cp == U' ' || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F);
        if (face < 0 || (!neutral && !provides(face, cp))) {
            // When no face has the glyph, the first of the chain takes it, so no code point is
            // lost. With chain {0, 1} and 'я' only in face 1, "a я" becomes "a " in face 0 and "я"
            // in face 1.
            face = c.front();
            for (int f : c)
                if (provides(f, cp)) {
                    face = f;
                    break;
                }
        }
        if (runs.empty() || face != current) runs.push_back({face, {}});
        runs.back().text.push_back(cp);
        current = face;
    }
    return runs;
}

float FontLibrary::advance(int face, int px, char32_t cp) {
    uint64_t k = key(face, px, cp);
    if (auto it = m_advances.find(k); it != m_advances.end()) return it->second;
    float adv = 0;
    if (TTF_Font* f = open(face, px)) {
        int minx, maxx, miny, maxy, a = 0;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &a) == 0) adv = static_cast<float>(a);
        if (isBitmap(face)) {
            int h = std::max(1, TTF_FontHeight(f));
            // Scales the advance from the strike to the line: an advance of 100 in a font 120
            // high, at px 20, gives 100 * 24 / 120 = 20.
            adv = adv * (px * kEmojiHeightPerEm) / h;
        }
    }
    m_advances[k] = adv;
    return adv;
}

int FontLibrary::ascent(int face, int px) {
    TTF_Font* f = open(face, px);
    // A face that cannot be opened still gets a plausible ascent, so layout can go on without it.
    if (!f) return px;
    if (isBitmap(face))
        return static_cast<int>(
            std::lround(px * kEmojiHeightPerEm * TTF_FontAscent(f) / std::max(1, TTF_FontHeight(f))));
    return TTF_FontAscent(f);
}

int FontLibrary::lineSkip(int face, int px) {
    TTF_Font* f = open(face, px);
    if (!f) return static_cast<int>(px * 1.2f);
    if (isBitmap(face)) return static_cast<int>(std::lround(px * kEmojiHeightPerEm));
    return TTF_FontLineSkip(f);
}

// Results are cached under face, size and text, as in "0:16:Hi". A text that cannot be measured is
// cached with width 0.
int FontLibrary::runWidth(int face, int px, const std::u32string& text) {
    if (text.empty()) return 0;
    std::string k = std::to_string(face) + ":" + std::to_string(px) + ":" + ui::encodeUtf8(text);
    if (auto it = m_runWidths.find(k); it != m_runWidths.end()) return it->second;
    int width = 0;
    TTF_Font* f = open(face, px);
    if (f && !isBitmap(face)) {
        int h = 0;
        if (TTF_SizeUTF8(f, ui::encodeUtf8(text).c_str(), &width, &h) != 0) width = 0;
    } else if (f) {
        // As renderRun lays the colour glyphs: each scaled to the line's height, side by side.
        const int lineH = std::max(1, static_cast<int>(std::lround(px * kEmojiHeightPerEm)));
        for (char32_t cp : text) {
            if (cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) continue;
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, ui::encodeUtf8(std::u32string(1, cp)).c_str(), &w, &h) != 0 || h <= 0) continue;
            // Rounded per glyph with the formula scaledGlyph uses, because rounding the sum could
            // differ: two glyphs of 10.4 make 20 here, not 21.
            width += std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * lineH / h)));
        }
    }
    // Counters and timers write new texts every second: the widths are kept for a while, not for ever.
    if (m_runWidths.size() >= 8192) m_runWidths.clear();
    // The size check comes before the insertion, so the cache never holds more than 8192 widths.
    m_runWidths.emplace(std::move(k), width);
    return width;
}

SDL_Surface* FontLibrary::renderEmoji(char32_t cp, int heightPx) {
    TTF_Font* f = open(m_emoji, heightPx);
    if (!f || heightPx <= 0) return nullptr;
    ++m_emojiRendered;
    return scaledGlyph(f, cp, heightPx);
}

// Opens nothing itself. A face the library has already found broken gives null, which spares the
// worker the same failure.
std::unique_ptr<EmojiFont> FontLibrary::emojiFontForWorker() {
    ensureLoaded();
    if (m_emoji < 0 || m_faces[m_emoji].broken) return nullptr;
    const Face& f = m_faces[m_emoji];
    return std::make_unique<EmojiFont>(f.file, f.index, f.script, f.bitmapSize);
}

SDL_Surface* FontLibrary::renderRun(int face, int px, const std::u32string& text) {
    if (text.empty()) return nullptr;
    if (!isBitmap(face)) {
        TTF_Font* f = open(face, px);
        if (!f) return nullptr;
        std::string utf8 = ui::encodeUtf8(text);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        // Only the converted surface is handed to the caller, who must free it; the one SDL_ttf
        // made is released here.
        SDL_Surface* out = toArgb(s);
        SDL_FreeSurface(s);
        return out;
    }
    // Colour glyphs one by one at the strike, scaled to the line.
    TTF_Font* f = open(face, px);
    if (!f) return nullptr;
    int h = std::max(1, static_cast<int>(std::lround(px * kEmojiHeightPerEm)));
    // The glyphs are drawn first and kept, since the width of the picture is known only once all
    // of them are scaled.
    std::vector<SDL_Surface*> glyphs;
    int w = 0;
    for (char32_t cp : text) {
        // Must skip the same code points as runWidth, or the measured and drawn widths would part.
        if (cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) continue;
        SDL_Surface* g = renderEmoji(cp, h);
        if (!g) continue;
        w += g->w;
        glyphs.push_back(g);
    }
    SDL_Surface* out = w > 0 ? newArgbSurface(w, h) : nullptr;
    int x = 0;
    for (SDL_Surface* g : glyphs) {
        if (out) {
            // Copies colour and alpha as they are. Blending onto the new surface would mix the
            // soft edges with what it already holds.
            SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
            SDL_Rect r{x, 0, g->w, g->h};
            SDL_BlitSurface(g, nullptr, out, &r);
        }
        // Advances and frees even when no target could be made, so the glyphs do not leak. Widths
        // of 24 and 30 are placed at x = 0 and 24 in a picture 54 wide.
        x += g->w;
        SDL_FreeSurface(g);
    }
    return out;
}

}  // namespace engine::sdl
