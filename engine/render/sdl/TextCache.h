#pragma once
// Rasterised text runs of one renderer: a run (face, pixel size, text) is
// drawn once in white and kept as a texture while it is drawn; entries
// unused for a while go. A hardware renderer colours the texture with the
// vertex colours; a software one also keeps the picture, which the
// renderer's sized-art cache turns into the run's final colour once.
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // kept for software renderers (ARGB8888)
        uint64_t id = 0;  // unique per rasterised run
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer, bool keepSurfaces = false)
        : m_renderer(renderer), m_keepSurfaces(keepSurfaces) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The picture of a run (width 0 for an empty or undrawable run).
    const Entry& get(int face, int px, const std::u32string& text, uint64_t frame);
    // Frees entries not used within maxAge frames.
    void prune(uint64_t frame, uint64_t maxAge);
    void clear();

    size_t size() const { return m_entries.size(); }
    // How many runs were rasterised since the cache was made.
    uint64_t rasterCount() const { return m_rasterCount; }

private:
    void release(Entry& e);
    SDL_Renderer* m_renderer;
    bool m_keepSurfaces;
    std::unordered_map<std::string, Entry> m_entries;
    uint64_t m_rasterCount = 0;
};

}  // namespace engine::sdl
