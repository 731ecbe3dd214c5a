#pragma once
// Art as it lands on the output of a software renderer: a part of a source
// picture resampled to its on-screen pixel size (or composed there from
// nine slices), mirrored, multiplied by its colour and turned to an angle
// bucket, kept premultiplied so each draw is a plain same-size "over" blit
// straight into the output surface. Entries not drawn for a while go, and
// the oldest go first when the cache outgrows its budget.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace engine::sdl {

// An allocator whose elements are left as they come when a container grows (no zero fill): for pixels
// that are written whole right after they are sized.
template <class T>
struct UnfilledAllocator : std::allocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <class U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct SizedArtKey {
    enum Flags : int32_t { FlipH = 1, FlipV = 2, Sliced = 4 };
    uint64_t source = 0;  // unique id of the source picture (and its version)
    int32_t sx = 0, sy = 0, sw = 0, sh = 0;  // the source part, pixels from the top left
    int32_t w = 0, h = 0;  // upright size on the output
    int32_t angle = 0, buckets = 0;  // turned by 2 pi angle / buckets (0: upright)
    int32_t flags = 0;
    uint32_t rgba = 0xFFFFFFFFu;  // colour multiplied in, R in the top byte
    // Sliced: the inner slice edges, source x/y (absolute) and output x/y (from the top left).
    int32_t srcX[2] = {0, 0}, srcY[2] = {0, 0}, outX[2] = {0, 0}, outY[2] = {0, 0};
    // cols > 0: only the output columns [col0, col0 + cols) of the w-wide (mirrored) picture, a tile of
    // art far wider than the output, whose tiles off the output are never built.
    int32_t col0 = 0, cols = 0;

    bool operator==(const SizedArtKey& o) const;
};

struct SizedArtKeyHash {
    size_t operator()(const SizedArtKey& k) const;
};

class SizedArtCache {
public:
    struct Entry {
        // Premultiplied ARGB, rows from the top; each row's drawn part is
        // [spans[2y], spans[2y + 1]) (empty rows: equal), so blits skip the clear margins.
        std::vector<uint32_t, UnfilledAllocator<uint32_t>> pixels;  // written whole by take()
        std::vector<int32_t> spans;
        int width = 0, height = 0;  // the upright size, or the turned picture's box
        // Every pixel the same and drawn (a screen-wide dim or a plain panel): blitted as that one colour,
        // without reading the pixels.
        bool solid = false;
        uint64_t lastUsed = 0;
        size_t bytes() const { return pixels.size() * 4 + spans.size() * 4; }
    };

    // The resampled picture of a coloured or turned key before its colour and turn (straight alpha): when only
    // the colour or the angle moves (the day's light, a turning sun, a window fading in), the next picture is
    // coloured and turned from it instead of being resampled again. Kept and let go as entries are.
    struct Base {
        SDL_Surface* surface = nullptr;
        uint64_t lastUsed = 0;
        size_t bytes() const;
    };

    explicit SizedArtCache(size_t byteBudget = size_t{256} << 20) : m_budget(byteBudget) {}
    ~SizedArtCache();
    SizedArtCache(const SizedArtCache&) = delete;
    SizedArtCache& operator=(const SizedArtCache&) = delete;

    // The entry for a key, built from the source picture when it is not held.
    const Entry& get(const SizedArtKey& key, SDL_Surface* source, uint64_t frame);
    // The entry for a key, marked drawn this frame; fresh when it was not held, and then
    // still empty until fill() (which may run on another thread) and account().
    Entry& reserve(const SizedArtKey& key, uint64_t frame, bool& fresh);
    static void fill(Entry& e, const SizedArtKey& key, SDL_Surface* source);
    void account(const Entry& e) { m_bytes += e.bytes(); }
    // Only where the resampling is more than a copy (text runs are drawn at their own size).
    static bool keepsBase(const SizedArtKey& key) {
        const bool resampled = key.w != key.sw || key.h != key.sh || (key.flags & SizedArtKey::Sliced) != 0;
        return resampled && (key.rgba != 0xFFFFFFFFu || turned(key));
    }
    // The base of a key, marked used this frame; fresh when it was not held, its surface then still to be
    // made (once, by one thread, before any picture is made from it) and accounted.
    Base& reserveBase(const SizedArtKey& key, uint64_t frame, bool& fresh);
    void account(const Base& b) { m_bytes += b.bytes(); }
    // A copy of a surface (null for none).
    static SDL_Surface* copyOf(const SDL_Surface* s);
    // Frees entries and bases not used within maxAge frames, then while over budget the bases and the least
    // recently drawn entries (never those drawn this frame).
    void prune(uint64_t frame, uint64_t maxAge);
    void clear();

    size_t size() const { return m_entries.size(); }
    size_t baseCount() const { return m_bases.size(); }
    // How many bases were made since the cache was made.
    uint64_t baseBuildCount() const { return m_baseBuilds; }
    size_t bytes() const { return m_bytes; }
    size_t budget() const { return m_budget; }
    // How many entries were built since the cache was made.
    uint64_t buildCount() const { return m_builds; }

    // The straight-alpha picture of a key (null when the key is empty).
    static SDL_Surface* build(const SizedArtKey& key, SDL_Surface* source);
    // build() in steps, so one large picture can be shared out: the empty surface, its rows [r0, r1)
    // (independent of each other), then the mirroring, colour and turn (the surface may be replaced).
    static SDL_Surface* prepare(const SizedArtKey& key, SDL_Surface* source);
    static void resampleRows(SDL_Surface* s, const SizedArtKey& key, SDL_Surface* source, int r0, int r1);
    static SDL_Surface* finish(SDL_Surface* s, const SizedArtKey& key);
    // finish() in two steps, so a large turn can be shared out too: the mirroring and colour (in place), then
    // the turn (SurfaceTurn) when turned() says there is one, by angle().
    static void colour(SDL_Surface* s, const SizedArtKey& key);
    static bool turned(const SizedArtKey& key) { return key.angle != 0 && key.buckets > 0; }
    static float angle(const SizedArtKey& key);
    // Fills an entry from a finished picture, which it frees.
    static void take(Entry& e, SDL_Surface* s);

    // Draws an entry "over" an ARGB8888 or XRGB8888 surface at (x, y), inside
    // a clip rectangle (x0, y0, x1, y1), multiplied by a colour (R in the top byte).
    static void blit(const Entry& e, SDL_Surface* dst, int x, int y, const int clip[4], uint32_t rgba = 0xFFFFFFFFu);
    // A premultiplied colour "over" n pixels of a row, as blit() blends each pixel of a picture.
    static void blendRow(uint32_t* out, int n, uint32_t premultiplied);
    // n pixels of a row set to one colour, four at a time (the compiler leaves a word-by-word loop).
    static void fillRow(uint32_t* out, int n, uint32_t colour);

private:
    size_t m_budget;
    std::unordered_map<SizedArtKey, Entry, SizedArtKeyHash> m_entries;
    std::unordered_map<SizedArtKey, Base, SizedArtKeyHash> m_bases;  // by the key without colour and angle
    size_t m_bytes = 0;
    uint64_t m_builds = 0, m_baseBuilds = 0;
};

}  // namespace engine::sdl
