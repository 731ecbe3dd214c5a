#include "engine/render/sdl/SpriteLibrary.h"

#include "engine/testing/ResetRegistry.h"
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/ImageDecoder.h"
#include "engine/scene/Resources.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/sdl/SurfaceOps.h"
#include "engine/ui/FontMetrics.h"

namespace engine::sdl {
namespace {
constexpr int kEmojiStrike = 128;  // pixel height the colour glyphs are kept at

// A PNG decoded straight into a new ARGB8888 surface; null when the file is not a readable PNG.
SDL_Surface* loadPng(const std::filesystem::path& file) {
    PngDecoder png(file);
    if (!png.ok()) return nullptr;
    SDL_Surface* s = newArgbSurface(png.width(), png.height());
    if (!s) return nullptr;
    if (!png.readArgb(s->pixels, static_cast<size_t>(s->pitch))) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

uint64_t nextId() {
    static std::atomic<uint64_t> id{1};
    return id++;
}

Color parseColor(const nlohmann::json& v, Color fallback) {
    if (!v.is_string()) return fallback;
    std::string s = v.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return fallback;
    if (s[0] != '#') return fallback;
    auto byte = [&](size_t at) -> int {
        char* end = nullptr;
        std::string part = s.substr(at, 2);
        long b = std::strtol(part.c_str(), &end, 16);
        return end && *end == '\0' ? static_cast<int>(b) : -1;
    };
    int r = byte(1), g = byte(3), b = byte(5), a = s.size() == 9 ? byte(7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return fallback;
    return Color::fromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                            static_cast<uint8_t>(a));
}

SDL_Surface* newSurface(int w, int h) { return newArgbSurface(w, h); }

void put(SDL_Surface* s, int x, int y, Color c, float coverage) {
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
        packArgb(b(c.r), b(c.g), b(c.b), b(c.a * coverage));
}

// Coverage from a signed distance in pixels (negative inside), a one-pixel soft edge.
float cover(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

SDL_Surface* drawShape(const std::string& shape, int w, int h, const nlohmann::json& e) {
    SDL_Surface* s = newSurface(w, h);
    if (!s) return nullptr;
    Color c = parseColor(e.value("color", nlohmann::json()), Color::white());
    Color c2 = parseColor(e.value("color2", nlohmann::json()), c);
    float radius = e.value("radius", std::min(w, h) * 0.2f);
    float thickness = e.value("thickness", std::min(w, h) * 0.12f);
    float cx = w * 0.5f, cy = h * 0.5f;
    // The kind and its parameters are read once: the art table's large hills are millions of pixels.
    enum class Kind { Plain, RoundedRect, Circle, Ring, Gradient, Hill, Waves, Cloud, Glow };
    const Kind kind = shape == "roundedRect" ? Kind::RoundedRect
                      : shape == "circle"    ? Kind::Circle
                      : shape == "ring"      ? Kind::Ring
                      : shape == "gradient"  ? Kind::Gradient
                      : shape == "hill"      ? Kind::Hill
                      : shape == "waves"     ? Kind::Waves
                      : shape == "cloud"     ? Kind::Cloud
                      : shape == "glow"      ? Kind::Glow
                                             : Kind::Plain;
    // A hill's or a wave's top edge depends on the column alone.
    std::vector<float> tops;
    if (kind == Kind::Hill || kind == Kind::Waves) {
        const float tau = 6.28318530718f;
        tops.resize(static_cast<size_t>(w));
        const int bumps = kind == Kind::Hill ? std::max(1, e.value("bumps", 1)) : 0;
        const float base = kind == Kind::Hill ? std::clamp(e.value("base", 0.2f), 0.f, 1.f) : 0.f;
        const int crests = kind == Kind::Waves ? std::max(1, e.value("crests", 6)) : 0;
        const float amp = kind == Kind::Waves ? std::clamp(e.value("amplitude", 0.3f), 0.f, 1.f) : 0.f;
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f;
            float u = px / w;
            if (kind == Kind::Hill) {
                float hump = 0.5f - 0.5f * std::cos(tau * bumps * u);
                tops[static_cast<size_t>(x)] = h * (1.f - (base + (1.f - base) * std::pow(hump, 0.7f)));
            } else {
                tops[static_cast<size_t>(x)] = h * amp * (0.5f + 0.5f * std::sin(tau * crests * u));
            }
        }
    }
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    for (int y = 0; y < h; ++y) {
        // The gradient's colour depends on the row alone, and so do the colour bytes of a row.
        const bool graded = kind == Kind::Gradient || kind == Kind::Hill || kind == Kind::Waves || kind == Kind::Cloud;
        const Color rc = graded ? Color::lerp(c, c2, h > 1 ? static_cast<float>(y) / (h - 1) : 0.f) : c;
        const uint8_t r = byte(rc.r), g = byte(rc.g), b = byte(rc.b);
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float k = 1.f;
            switch (kind) {
                case Kind::RoundedRect: {
                    float qx = std::fabs(px - cx) - (cx - radius), qy = std::fabs(py - cy) - (cy - radius);
                    float out = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
                    k = cover(out + std::min(std::max(qx, qy), 0.f) - radius);
                    break;
                }
                case Kind::Circle:
                case Kind::Ring: {
                    float nx = (px - cx) / cx, ny = (py - cy) / cy;
                    float d = (std::sqrt(nx * nx + ny * ny) - 1.f) * std::min(cx, cy);
                    k = kind == Kind::Circle ? cover(d) : cover(std::fabs(d + thickness * 0.5f) - thickness * 0.5f);
                    break;
                }
                case Kind::Gradient:
                    break;
                case Kind::Hill:
                case Kind::Waves:
                    // A silhouette whose top edge is a row of humps (hill) or crests (waves),
                    // filled with the gradient from its top to its bottom.
                    k = cover(tops[static_cast<size_t>(x)] - py);
                    break;
                case Kind::Cloud: {
                    // Puffs along a flat base: the union of five circles.
                    static const float puffs[5][3] = {{0.2f, 0.62f, 0.2f},
                                                      {0.4f, 0.45f, 0.28f},
                                                      {0.62f, 0.4f, 0.3f},
                                                      {0.8f, 0.58f, 0.2f},
                                                      {0.5f, 0.66f, 0.26f}};
                    float best = 1e9f;
                    for (const auto& p : puffs) {
                        float d = std::hypot(px - p[0] * w, (py - p[1] * h) * (static_cast<float>(w) / (2.f * h))) -
                                  p[2] * w * 0.5f;
                        best = std::min(best, d);
                    }
                    k = cover(std::max(best, py - 0.86f * h));
                    break;
                }
                case Kind::Glow: {
                    // A soft disc fading from the centre.
                    float nx = (px - cx) / cx, ny = (py - cy) / cy;
                    float dist = std::sqrt(nx * nx + ny * ny);
                    k = dist >= 1.f ? 0.f : (1.f - dist) * (1.f - dist);
                    break;
                }
                case Kind::Plain:
                    break;
            }
            row[x] = packArgb(r, g, b, byte(rc.a * k));
        }
    }
    return s;
}
}  // namespace

SpriteLibrary& SpriteLibrary::instance() {
    static auto* lib = new SpriteLibrary;
    return *lib;
}

SpriteLibrary::~SpriteLibrary() {
    stopPrebuild();
    clear();
}

// The built art stays (it is costly and the same in every test); the warnings are per harness.
WM_HARNESS_RESET(SpriteLibraryWarnings, [] { SpriteLibrary::instance().forgetWarnings(); });

void SpriteLibrary::clear() {
    stopPrebuild();
    std::lock_guard lock(m_artMutex);
    for (auto& [n, a] : m_art) SDL_FreeSurface(a.surface);
    m_art.clear();
    m_missing.clear();
    m_drawnGlyphs.clear();
}

void SpriteLibrary::ensureLoaded() {
    if (m_loaded) return;
    m_loaded = true;
    auto asset = Resources::loadText("Sprite/sprites");
    if (!asset || !loadJson(asset->text)) Log::error("Art table Sprite/sprites is missing or unreadable");
}

bool SpriteLibrary::loadJson(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    const auto& table = j.contains("sprites") ? j["sprites"] : j;
    if (!table.is_object()) return false;
    clear();
    m_entries.clear();
    m_early.clear();
    m_glyphs.clear();
    for (auto& [name, entry] : table.items()) {
        if (!entry.is_object()) continue;
        m_entries[name] = entry.dump();
        if (entry.contains("early") && entry["early"].is_boolean() && entry["early"].get<bool>()) m_early.insert(name);
        if (entry.contains("emoji")) m_glyphs.insert(name);
    }
    m_loaded = true;
    return true;
}

bool SpriteLibrary::knows(const std::string& name) {
    ensureLoaded();
    return m_entries.count(name) > 0;
}

const SpriteArt* SpriteLibrary::get(const std::string& name) {
    ensureLoaded();
    {
        std::lock_guard lock(m_artMutex);
        if (auto it = m_art.find(name); it != m_art.end()) return &it->second;
    }
    auto e = m_entries.find(name);
    if (e == m_entries.end()) {
        if (!m_missing[name]) Log::warning("Sprite not in the art table, drawn as a placeholder: " + name);
        m_missing[name] = true;
        if (!m_placeholder.surface) m_placeholder = build("", "{}");
        return &m_placeholder;
    }
    if (m_glyphs.count(name)) m_drawnGlyphs.push_back(name);
    return keep(name, build(name, e->second));
}

const SpriteArt* SpriteLibrary::keep(const std::string& name, SpriteArt art) {
    std::lock_guard lock(m_artMutex);
    auto [it, added] = m_art.emplace(name, art);
    if (!added) SDL_FreeSurface(art.surface);
    return &it->second;
}

void SpriteLibrary::prebuildInBackground() {
    ensureLoaded();
    stopPrebuild();
    if (!SdlContext::ensureCore()) return;
    // Each worker draws glyphs through a font of its own, described here where the font library lives
    // and opened by the worker when it meets a glyph. Without one, glyphs are left to the drawing thread.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = std::clamp(cores - 1, 1u, 4u);
    std::vector<std::shared_ptr<EmojiFont>> fonts;
    for (unsigned w = 0; w < workers; ++w)
        if (auto font = FontLibrary::instance().emojiFontForWorker()) fonts.push_back(std::move(font));
    const bool glyphs = fonts.size() == workers;
    // The art marked early (what the island's first frame shows) first, its images and shapes before
    // its glyphs (the world behind the island is asked for first), then the other images and shapes.
    // The other colour glyphs (windows' icons, fish...) cost a PNG decode each, hundreds of them: they
    // are made as they are first drawn instead of holding the start-up's cores.
    std::vector<std::pair<std::string, std::string>> todo;
    for (const auto& [name, entry] : m_entries)
        if (m_early.count(name) && !m_glyphs.count(name)) todo.emplace_back(name, entry);
    if (glyphs)
        for (const auto& [name, entry] : m_entries)
            if (m_early.count(name) && m_glyphs.count(name)) todo.emplace_back(name, entry);
    for (const auto& [name, entry] : m_entries)
        if (!m_early.count(name) && !m_glyphs.count(name)) todo.emplace_back(name, entry);
    m_stopPrebuild = false;
    // A few workers share the list: the art is decoded and drawn in a fraction of one worker's time, while
    // the game's own start-up keeps the main thread.
    auto shared = std::make_shared<std::vector<std::pair<std::string, std::string>>>(std::move(todo));
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (unsigned w = 0; w < workers; ++w) {
        std::shared_ptr<EmojiFont> font = glyphs ? fonts[w] : nullptr;
        m_prebuild.emplace_back([this, shared, next, font] {
            for (size_t i = (*next)++; i < shared->size(); i = (*next)++) {
                if (m_stopPrebuild) return;
                const auto& [name, entry] = (*shared)[i];
                {
                    std::lock_guard lock(m_artMutex);
                    if (m_art.count(name)) continue;
                }
                keep(name, build(name, entry, font.get()));
            }
        });
    }
    fonts.clear();  // each now the worker's alone, closed as it ends
}

void SpriteLibrary::waitForPrebuild() {
    for (std::thread& t : m_prebuild)
        if (t.joinable()) t.join();
    m_prebuild.clear();
}

void SpriteLibrary::stopPrebuild() {
    m_stopPrebuild = true;
    waitForPrebuild();
}

SpriteArt SpriteLibrary::build(const std::string& name, const std::string& entryJson) {
    return build(name, entryJson, nullptr);
}

SpriteArt SpriteLibrary::build(const std::string& name, const std::string& entryJson, EmojiFont* ownFont) {
    SdlContext::ensureCore();
    auto e = nlohmann::json::parse(entryJson, nullptr, false);
    SpriteArt art;
    art.id = nextId();
    SDL_Surface* s = nullptr;
    try {
        if (e.is_object() && e.contains("image") && e["image"].is_string()) {
            std::string path = e["image"].get<std::string>();
            // Art is PNG; a file of another kind is reported as unreadable and drawn as the placeholder.
            if (auto file = Resources::resolve(path, {".png", ".jpg"})) s = loadPng(*file);
            if (!s) Log::warning("Sprite " + name + ": image " + path + " could not be loaded");
        } else if (e.is_object() && e.contains("emoji") && e["emoji"].is_string()) {
            std::string text = e["emoji"].get<std::string>();
            char32_t cp = 0;
            if (text.rfind("U+", 0) == 0) {
                cp = static_cast<char32_t>(std::strtoul(text.c_str() + 2, nullptr, 16));
            } else {
                std::u32string cps = ui::decodeUtf8(text);
                if (!cps.empty()) cp = cps.front();
            }
            if (ownFont) {
                if (cp) s = ownFont->render(cp, kEmojiStrike);
            } else {
                auto& fonts = FontLibrary::instance();
                fonts.ensureLoaded();
                if (cp) s = fonts.renderEmoji(cp, kEmojiStrike);
            }
            if (!s) Log::warning("Sprite " + name + ": emoji glyph " + text + " could not be drawn");
        } else if (e.is_object() && e.contains("shape") && e["shape"].is_string()) {
            int w = 64, h = 64;
            if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2) {
                w = std::clamp(e["size"][0].get<int>(), 1, 4096);
                h = std::clamp(e["size"][1].get<int>(), 1, 4096);
            }
            std::string shape = e["shape"].get<std::string>();
            s = drawShape(shape, w, h, e);
            if (shape == "roundedRect") {
                float r = e.value("radius", std::min(w, h) * 0.2f);
                for (float& b : art.border) b = std::ceil(r);
            }
        }
        if (s) {
            if (e.contains("tint")) {
                Color t = parseColor(e["tint"], Color::white());
                tintSurface(s, t.r, t.g, t.b, t.a);
            }
            flipSurface(s, e.value("flipX", false), e.value("flipY", false));
            float scale = e.value("scale", 1.f);
            art.size = {s->w * scale, s->h * scale};
            if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2 && !e.contains("shape"))
                art.size = {e["size"][0].get<float>() * scale, e["size"][1].get<float>() * scale};
            if (e.contains("border") && e["border"].is_array() && e["border"].size() == 4)
                for (int i = 0; i < 4; ++i) art.border[i] = e["border"][i].get<float>();
        }
    } catch (const std::exception& ex) {
        // A malformed entry (a number where text belongs...) draws as the placeholder.
        Log::warning("Sprite " + name + ": bad entry in the art table (" + ex.what() + ")");
        SDL_FreeSurface(s);
        s = nullptr;
    }
    if (!s) {
        // The placeholder: a magenta and black checkerboard nobody mistakes for art.
        s = newSurface(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                put(s, x, y, ((x / 8 + y / 8) % 2) ? Color(1, 0, 1, 1) : Color(0, 0, 0, 1), 1.f);
        art.placeholder = true;
        art.surface = s;
        art.size = {32, 32};
        return art;
    }
    art.surface = s;
    return art;
}

}  // namespace engine::sdl
