#include "engine/render/sdl/BandPool.h"

#include <algorithm>

namespace engine::sdl {

BandPool::BandPool(int workers) {
    for (int i = 0; i < workers; ++i) m_threads.emplace_back([this] { work(); });
}

BandPool::~BandPool() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (auto& t : m_threads) t.join();
}

int BandPool::defaultWorkers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 3);
}

void BandPool::drain() {
    for (int i = m_next.fetch_add(1); i < m_count; i = m_next.fetch_add(1)) (*m_job)(i);
}

void BandPool::run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    if (m_threads.empty() || count == 1) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_job = &job;
        m_count = count;
        m_next = 0;
        m_busy = 0;
        m_open = true;
        ++m_generation;
    }
    m_wake.notify_all();
    drain();
    // Once every job is taken, a worker that has not woken yet (a busy machine may not run it for a while)
    // stays out of this run: only those that joined are waited for, each finishing the job it holds.
    std::unique_lock lock(m_mutex);
    m_open = false;
    m_done.wait(lock, [this] { return m_busy == 0; });
    m_job = nullptr;
}

void BandPool::work() {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
            if (m_quit) return;
            seen = m_generation;
            if (!m_open) continue;
            ++m_busy;
        }
        drain();
        {
            std::lock_guard lock(m_mutex);
            if (--m_busy == 0) m_done.notify_one();
        }
    }
}

}  // namespace engine::sdl
