#pragma once
// Fonts by name through the font map "Font/fonts": each name lists faces in
// preference order; a glyph none of them has comes from the map's fallback
// faces, so every language renders whatever font a text names. Faces open
// lazily, one SDL_ttf font per pixel size. The colour emoji face is a fixed
// bitmap strike: it opens at its native size and its glyphs are scaled.
//
// The library and its fonts belong to the drawing thread. Another thread
// draws colour glyphs through an EmojiFont of its own.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine::sdl {

// The emoji face opened for one thread other than the drawing one: an SDL_ttf
// font of its own, as SDL_ttf fonts may not be shared between threads. Made
// on the drawing thread from the face's description (it holds nothing of the
// library's, so the library may reload or close its fonts meanwhile); opened
// on its first render, on its thread, and closed as it goes.
class EmojiFont {
public:
    EmojiFont(std::string file, int index, std::string script, int strikePx);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // The same picture as FontLibrary::renderEmoji; null on failure.
    SDL_Surface* render(char32_t cp, int heightPx);

private:
    TTF_Font* at(int px);
    std::string m_file, m_script;
    int m_index = 0;
    int m_strike = 0;  // the bitmap strike, or 0: opened at the height asked
    int m_px = 0;
    TTF_Font* m_font = nullptr;
    bool m_broken = false;
};

struct FaceRun {
    int face = -1;
    std::u32string text;
};

class FontLibrary {
public:
    static FontLibrary& instance();
    ~FontLibrary();

    // The map from the resource "Font/fonts" (on first use), or from a JSON text.
    void ensureLoaded();
    bool loadJson(const std::string& json);
    bool isLoaded() const { return m_loaded; }

    // Faces of a font name ("Font/X" or "X"), then the fallbacks; an unknown
    // name uses "Default" (logged once).
    const std::vector<int>& chain(const std::string& font);
    // Splits text into runs of one face each: a glyph stays in the current
    // face when it has it, else goes to the first face of the chain that has it.
    std::vector<FaceRun> split(const std::string& font, const std::u32string& text);
    bool provides(int face, char32_t cp);

    int faceCount() const { return static_cast<int>(m_faces.size()); }
    int faceIndex(const std::string& id) const;
    const std::string& faceId(int face) const { return m_faces[face].id; }
    bool isBitmap(int face) const { return face >= 0 && m_faces[face].bitmapSize > 0; }
    int emojiFace() const { return m_emoji; }

    // The face at a pixel size (bitmap faces: at their strike), or null.
    TTF_Font* open(int face, int px);
    // Metrics at a pixel size: horizontal advance, ascent, line skip.
    float advance(int face, int px, char32_t cp);
    int ascent(int face, int px);
    int lineSkip(int face, int px);
    // The width of renderRun's picture of that text, without drawing it.
    int runWidth(int face, int px, const std::u32string& text);

    // White, blended text of one face at a pixel size (ARGB); null on failure.
    // Bitmap faces are drawn glyph by glyph and scaled to the size.
    SDL_Surface* renderRun(int face, int px, const std::u32string& text);
    // One colour glyph of the emoji face scaled to a height in pixels.
    SDL_Surface* renderEmoji(char32_t cp, int heightPx);
    // How many glyphs renderEmoji has drawn on this thread's library.
    size_t emojiRendered() const { return m_emojiRendered; }
    // The emoji face for another thread's use, or null when the map names none.
    std::unique_ptr<EmojiFont> emojiFontForWorker();

private:
    struct Face {
        std::string id, file, script;
        int index = 0;
        int bitmapSize = 0;
        bool broken = false;
        std::map<int, TTF_Font*> sizes;
    };
    TTF_Font* probe(int face);  // any size, for glyph coverage
    bool m_loaded = false;
    std::vector<Face> m_faces;
    std::map<std::string, std::vector<int>> m_chains;
    std::vector<int> m_fallback;
    int m_emoji = -1;
    std::unordered_map<uint64_t, bool> m_provides;
    std::unordered_map<uint64_t, float> m_advances;
    std::unordered_map<std::string, int> m_runWidths;
    std::map<std::string, bool> m_warned;
    size_t m_emojiRendered = 0;
};

}  // namespace engine::sdl
