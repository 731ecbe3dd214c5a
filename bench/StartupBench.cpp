// Start-up of the game's process, headless, with the full shipped content:
// the game's own scenes run from Start through Init (settings, the string
// table, the 43 tables loaded over frames, the managers, the 26 user
// databases created and saved on a first start or read back on a restart)
// to Play, until the island is interactive (Play in its Land state and the
// loading screen gone), and that frame drawn off-screen. Each run is a fresh
// process (this program started again with --startup-probe); the reference
// is a fresh process of an empty SDL program that draws one frame.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/GameRun.h"
#include "bench/StartupProbe.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/render/sdl/OffscreenTarget.h"

extern char** environ;

namespace wmbench {

int runStartupProbe(const std::string& dataDir) {
    engine::Log::setEnabled(false);
    auto fe = std::make_unique<engine::platform::HeadlessFrontEnd>();
    const bool interactive = runGameToIsland(*fe, dataDir);
    if (interactive) fe->target().render();
    endGame();
    fe.reset();
    return interactive ? 0 : 3;
}

}  // namespace wmbench

namespace {
namespace fs = std::filesystem;

// Runs a program to its end with its output dropped; its exit status.
int run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string self() { return fs::read_symlink("/proc/self/exe").string(); }

void BM_StartupHeadless(benchmark::State& state) {
    const bool restart = state.range(0) != 0;
    const fs::path dir = fs::temp_directory_path() / ("wavemoor-bench-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> probe = {self(), "--startup-probe", dir.string()};
    const std::vector<std::string> empty = {WM_EMPTY_SDL_PROGRAM};
    if (run(probe) != 0) return state.SkipWithError("the start-up probe failed");
    if (run(empty) != 0) return state.SkipWithError("the empty SDL program failed");
    bool ok = true;
    wmbench::measureRatio(
        state, [&] { ok = run(probe) == 0 && ok; }, [&] { ok = run(empty) == 0 && ok; },
        [&] {
            if (restart) return;
            // A first start: no save files.
            fs::remove_all(dir);
            fs::create_directories(dir);
        });
    if (!ok) state.SkipWithError("a run failed");
    state.SetLabel(restart ? "restart" : "first start");
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupHeadless)->Arg(0)->Arg(1)->MinTime(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
