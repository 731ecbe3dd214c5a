/*
 * Checks that BandPool::run gives each job index out exactly once and has finished them all when
 * it returns, even with no workers.
 */
#include "engine/render/sdl/BandPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using engine::sdl::BandPool;

// Every job runs exactly once per run, over many runs, with and without workers.
TEST(BandPool, EveryJobRunsOnceWhateverTheWorkers) {
    for (int workers : {0, 1, 3}) {
        SCOPED_TRACE(workers);
        BandPool pool(workers);
        EXPECT_EQ(pool.workers(), workers);
        for (int count : {0, 1, 2, 7, 34, 200}) {
            for (int round = 0; round < 20; ++round) {
                // Atomic, since jobs may run on several threads; fresh each round, so a late job
                // cannot hide.
                std::vector<std::atomic<int>> hits(static_cast<size_t>(count));
                pool.run(count, [&](int i) { hits[static_cast<size_t>(i)].fetch_add(1); });
                for (int i = 0; i < count; ++i) ASSERT_EQ(hits[static_cast<size_t>(i)].load(), 1) << "job " << i;
            }
        }
    }
}
