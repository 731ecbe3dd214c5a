// The benchmark program; started with --startup-probe DIR it is instead the
// process whose start-up the start-up benchmark times.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/StartupProbe.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--startup-probe") == 0) return wmbench::runStartupProbe(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
