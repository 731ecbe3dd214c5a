#pragma once
// Memory for a large picture (the frame the software renderer draws into),
// mapped from the system instead of the heap: its pages come zeroed, so no
// fill is needed before the first draw, and where the system offers huge
// pages a frame of 8 MB is touched in a few page faults instead of two
// thousand.
#include <cstddef>
#include <thread>

namespace engine::sdl {

class PixelMemory {
public:
    // The huge page: memory of at least this size is mapped on them where the system offers them.
    static constexpr size_t kHugePage = size_t{2} << 20;

    PixelMemory() = default;
    explicit PixelMemory(size_t bytes);
    ~PixelMemory();
    PixelMemory(PixelMemory&& o) noexcept;
    PixelMemory& operator=(PixelMemory&& o) noexcept;
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    // Has the system put the pages in place now, on a thread of its own, so that the first frame drawn
    // into them does not stop at each one. Their contents are not touched: drawing may go on meanwhile.
    void populateInBackground();

    void* data() const { return m_data; }
    size_t size() const { return m_size; }
    explicit operator bool() const { return m_data != nullptr; }

private:
    void release();
    void* m_data = nullptr;  // zero-filled, m_size bytes
    size_t m_size = 0;
    void* m_map = nullptr;  // the whole mapping
    size_t m_mapSize = 0;
    std::thread m_populate;  // ends before the memory goes
};

}  // namespace engine::sdl
