#pragma once
// Memory for a large picture (the frame the software renderer draws into),
// mapped from the system instead of the heap: its pages come zeroed, so no
// fill is needed before the first draw, and where the system offers huge
// pages a frame of 8 MB is touched in a few page faults instead of two
// thousand.
#include <cstddef>

namespace engine::sdl {

class PixelMemory {
public:
    PixelMemory() = default;
    explicit PixelMemory(size_t bytes);
    ~PixelMemory();
    PixelMemory(PixelMemory&& o) noexcept;
    PixelMemory& operator=(PixelMemory&& o) noexcept;
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    void* data() const { return m_data; }
    size_t size() const { return m_size; }
    explicit operator bool() const { return m_data != nullptr; }

private:
    void release();
    void* m_data = nullptr;  // zero-filled, m_size bytes
    size_t m_size = 0;
    void* m_map = nullptr;  // the whole mapping
    size_t m_mapSize = 0;
};

}  // namespace engine::sdl
