#pragma once
// Ratios against a reference measured in the same run: every iteration times
// the (warmed) reference and then the subject, so both see the same machine load, and
// the reported "ratio" is the median subject time over the median reference
// time. The iteration time Google Benchmark shows is the subject's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace wmbench {

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Register with ->UseManualTime(). setup runs untimed before each pair.
template <class Subject, class Reference, class Setup>
void measureRatio(benchmark::State& state, Subject&& subject, Reference&& reference, Setup&& setup) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> sub, ref;
    for (auto _ : state) {
        setup();
        // Once untimed, so the reference runs warm rather than in the cache the subject left.
        reference();
        auto t0 = Clock::now();
        reference();
        auto t1 = Clock::now();
        subject();
        auto t2 = Clock::now();
        double r = std::chrono::duration<double>(t1 - t0).count(), s = std::chrono::duration<double>(t2 - t1).count();
        ref.push_back(r);
        sub.push_back(s);
        state.SetIterationTime(s);
    }
    double mr = median(ref), ms = median(sub);
    state.counters["ratio"] = mr > 0 ? ms / mr : 0;
    state.counters["subject_ms"] = ms * 1e3;
    state.counters["reference_ms"] = mr * 1e3;
}

template <class Subject, class Reference>
void measureRatio(benchmark::State& state, Subject&& subject, Reference&& reference) {
    measureRatio(state, subject, reference, [] {});
}

}  // namespace wmbench
