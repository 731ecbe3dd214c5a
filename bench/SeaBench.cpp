// A frame at sea as the game is played: the game started through its own
// scenes on a fresh data folder and sailed to the first sea as a new player
// first gets there, then each frame of the HUD, the sea's fish, the steering
// step and the world drawn off-screen, and the frame's logic alone, against
// the empty SDL frame.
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
#include "engine/core/World.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTable.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TutorialTable.h"
#include "game/flow/tutorial/Tutorial.h"
#include "game/flow/tutorial/TutorialManager.h"

namespace {
namespace fs = std::filesystem;

// The new player of the measured frame, on the first sail as the game is played: the island's steps and
// the marina's tapped through, the first boat built and equipped, the sea's steering step ahead. The bench
// sails by the map's own call before any of the island's steps; the first of them, left on the island,
// was drawn under the sea's.
void throughTheIslandsTutorials() {
    auto* tutorials = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial);
    if (!tutorials) return;
    auto rowOf = [](int id) { return GameTableManager::instance()->findRow<TutorialRow>(eTable::Tutorial, id); };
    for (eTutorial first : {eTutorial::First, eTutorial::MakeBoat}) {
        const TutorialRow* row = rowOf(static_cast<int>(first));
        for (int guard = 0; row && guard < 32; ++guard, row = row->nextId > 0 ? rowOf(row->nextId) : nullptr)
            tutorials->complete(row->id);
    }
    TutorialManager::instance()->Dispose();
    if (auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat)) {
        boats->acquire(1);
        boats->equip(1);
    }
}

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
        auto shot = [&](const char* name, bool render) {
            if (!shots || !drawn) return;
            if (render) fe->target().render();
            fe->target().writePng(fs::path(shots) / name);
        };
        const bool island = wmbench::runGameToIsland(*fe, dir.string());
        // The island at its first interactive frame (no frame is drawn on the way there).
        if (island) shot("bench_island.png", true);
        if (island) throughTheIslandsTutorials();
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
            shot("bench_sea.png", false);
            state.counters["fish"] = wmbench::fishAtSea();
            // Tutorial steps on screen: the one of a new player's first sail.
            state.counters["steps"] = static_cast<double>(engine::World::instance().findObjectsOfType<Tutorial>().size());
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
