// A frame at sea as the game is played: the game started through its own
// scenes on a fresh data folder and sailed to the first sea, then each frame
// of the HUD, the sea's fish and the world drawn off-screen, and the frame's
// logic alone, against the empty SDL frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/EmptySdlFrame.h"
#include "bench/GameRun.h"
#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/render/sdl/OffscreenTarget.h"

namespace {
namespace fs = std::filesystem;

void BM_SeaFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    engine::Log::setEnabled(false);
    const fs::path dir = fs::temp_directory_path() / ("wavemoor-bench-sea-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        auto fe = std::make_unique<engine::platform::HeadlessFrontEnd>();
        wmbench::EmptySdlFrame empty;
        // WM_BENCH_SHOTS names a folder for the island's and the sea's frames as drawn here (before and after
        // a change to drawing, compared by their bytes).
        const char* shots = std::getenv("WM_BENCH_SHOTS");
        auto shot = [&](const char* name) {
            if (shots && drawn) fe->target().writePng(fs::path(shots) / name);
        };
        const bool island = wmbench::runGameToIsland(*fe, dir.string());
        if (island) shot("bench_island.png");
        if (!island) state.SkipWithError("the game did not reach the island");
        else if (!wmbench::sailToSea(*fe, 1)) state.SkipWithError("the game did not reach the sea");
        else {
            // Art and glyphs of the sea are built by a first drawn frame, outside the timing.
            engine::Application::runFrame(fe->endFrame());
            fe->target().render();
            wmbench::measureRatio(
                state,
                [&] {
                    engine::Application::runFrame(fe->endFrame());
                    if (drawn) fe->target().render();
                },
                [&] { empty.draw(); });
            shot("bench_sea.png");
            state.counters["fish"] = wmbench::fishAtSea();
            state.SetLabel(drawn ? "logic and drawing" : "logic alone");
        }
        wmbench::endGame();
    }
    fs::remove_all(dir);
    engine::Log::setEnabled(true);
}
// A fixed count: each run starts the whole game.
BENCHMARK(BM_SeaFrame)->Arg(1)->Arg(0)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
