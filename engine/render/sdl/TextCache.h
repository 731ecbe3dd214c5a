#pragma once
// Rasterised text runs of one renderer: a run (face, pixel size, text) is
// drawn once in white and kept as a texture while it is drawn; colour and
// alpha come from the vertex colours. Entries unused for a while go.
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a run (null texture for an empty or undrawable run).
    const Entry& get(int face, int px, const std::u32string& text, uint64_t frame);
    // Frees entries not used within maxAge frames.
    void prune(uint64_t frame, uint64_t maxAge);
    void clear();

    size_t size() const { return m_entries.size(); }
    // How many runs were rasterised since the cache was made.
    uint64_t rasterCount() const { return m_rasterCount; }

private:
    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, Entry> m_entries;
    uint64_t m_rasterCount = 0;
};

}  // namespace engine::sdl
