#include "engine/render/sdl/PixelMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <system_error>
#include <utility>

namespace engine::sdl {
PixelMemory::PixelMemory(size_t bytes) {
    if (bytes == 0) return;
    // Huge pages want an aligned start: a page's worth more is mapped and the start moved to the boundary.
    const size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    const size_t mapped = bytes >= kHugePage ? length + kHugePage : bytes;
    void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return;
    m_map = map;
    m_mapSize = mapped;
    m_size = bytes;
    if (bytes < kHugePage) {
        m_data = map;
        return;
    }
    const auto start = reinterpret_cast<uintptr_t>(map);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    m_data = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Advice only: without huge pages the memory works as small pages.
    madvise(m_data, length, MADV_HUGEPAGE);
#endif
}

PixelMemory::~PixelMemory() { release(); }

PixelMemory::PixelMemory(PixelMemory&& o) noexcept
    : m_data(std::exchange(o.m_data, nullptr)),
      m_size(std::exchange(o.m_size, 0)),
      m_map(std::exchange(o.m_map, nullptr)),
      m_mapSize(std::exchange(o.m_mapSize, 0)),
      m_populate(std::move(o.m_populate)) {}

PixelMemory& PixelMemory::operator=(PixelMemory&& o) noexcept {
    if (this != &o) {
        release();
        m_data = std::exchange(o.m_data, nullptr);
        m_size = std::exchange(o.m_size, 0);
        m_map = std::exchange(o.m_map, nullptr);
        m_mapSize = std::exchange(o.m_mapSize, 0);
        m_populate = std::move(o.m_populate);
    }
    return *this;
}

void PixelMemory::populateInBackground() {
#ifdef MADV_POPULATE_WRITE
    if (!m_data || m_populate.joinable()) return;
    void* start = m_data;
    const size_t bytes = m_size;
    try {
        // A kernel without the advice refuses it: the pages then come at the first draw, as without this.
        m_populate = std::thread([start, bytes] { madvise(start, bytes, MADV_POPULATE_WRITE); });
    } catch (const std::system_error&) {
    }
#endif
}

void PixelMemory::release() {
    if (m_populate.joinable()) m_populate.join();
    if (m_map) munmap(m_map, m_mapSize);
    m_map = m_data = nullptr;
    m_size = m_mapSize = 0;
}

}  // namespace engine::sdl
