#pragma once
// A few worker threads that share out numbered jobs with the calling thread.
// The software renderer hands it the rows of a frame in bands: a band writes
// only its own rows, so bands run side by side and the picture is the same
// whichever thread draws which band.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdl {

class BandPool {
public:
    // Workers besides the caller; 0 runs every job on the caller.
    explicit BandPool(int workers);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // Calls job(i) for every i in [0, count), returning once all have run.
    void run(int count, const std::function<void(int)>& job);
    int workers() const { return static_cast<int>(m_threads.size()); }

    // One less than the processor count, at most three (drawing is memory-bound beyond that).
    static int defaultWorkers();

private:
    void work();
    void drain();

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    std::atomic<int> m_next{0};
    int m_busy = 0;  // workers that joined the current run and have not left it
    bool m_open = false;  // the current run still takes workers
    unsigned m_generation = 0;
    bool m_quit = false;
};

}  // namespace engine::sdl
