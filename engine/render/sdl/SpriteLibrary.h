#pragma once
// The art table "Sprite/sprites": every sprite name maps to an image file
// under the resource root, a colour glyph of the emoji font (with tint,
// scale and flip) or a procedural shape. The art is built once per name on
// the CPU; renderers upload it as textures. A name the table does not know
// gets a visible placeholder and one log line.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>
#include <string>
#include <thread>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine::sdl {

class EmojiFont;

struct SpriteArt {
    SDL_Surface* surface = nullptr;  // ARGB8888, straight alpha
    Vector2 size;  // pixels: world size is size / kPixelsPerUnit
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels (sliced images)
    bool placeholder = false;
    uint64_t id = 0;  // unique per built art, for texture caches
};

class SpriteLibrary {
public:
    static constexpr float kPixelsPerUnit = 100.f;

    static SpriteLibrary& instance();
    ~SpriteLibrary();

    void ensureLoaded();
    // Replaces the table (tests); built art is dropped.
    bool loadJson(const std::string& json);
    bool knows(const std::string& name);
    // The art of a name; never null (the placeholder for unknown names).
    const SpriteArt* get(const std::string& name);
    // Builds art on worker threads, so the first frames that show it find it
    // ready (the game calls it as it starts, while its tables load): the
    // entries marked "early" first, then every image and shape; colour glyphs
    // only when early, each worker drawing them through an emoji font of its
    // own. get() may be called meanwhile; an entry is built once whoever gets
    // to it first.
    void prebuildInBackground();
    // Waits for the background build, if any (tests).
    void waitForPrebuild();
    // The colour-glyph entries get() had to build itself, on the drawing thread, since the table loaded.
    const std::vector<std::string>& glyphsBuiltOnDraw() const { return m_drawnGlyphs; }
    // How many names have fallen back to the placeholder.
    size_t placeholderCount() const { return m_missing.size(); }

    // Builds art from one entry of the table format (also used for particles' default dot).
    SpriteArt build(const std::string& name, const std::string& entryJson);

    // Missing names are warned about once; after this, once more (each test harness starts afresh).
    void forgetWarnings() { m_missing.clear(); }

private:
    SpriteArt build(const std::string& name, const std::string& entryJson, EmojiFont* ownFont);
    void clear();
    void stopPrebuild();
    // Puts built art in the table unless the other thread did first; the art kept.
    const SpriteArt* keep(const std::string& name, SpriteArt art);
    std::mutex m_artMutex;  // m_art, between get() and the background build
    std::vector<std::thread> m_prebuild;
    std::atomic<bool> m_stopPrebuild{false};
    bool m_loaded = false;
    std::map<std::string, std::string> m_entries;  // name -> entry JSON text
    std::set<std::string> m_early;   // built first in the background
    std::set<std::string> m_glyphs;  // entries drawn from the emoji font
    std::vector<std::string> m_drawnGlyphs;
    std::map<std::string, SpriteArt> m_art;
    std::map<std::string, bool> m_missing;
    SpriteArt m_placeholder;
};

}  // namespace engine::sdl
