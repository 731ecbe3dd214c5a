// The Wavemoor executable: the desktop launcher.
#include <cstdio>
#include <iostream>

#include "app/Launcher.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/platform/DataFolder.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    LaunchOptions opts = parseLaunchOptions(args, error);
    if (!error.empty()) {
        std::cerr << "wavemoor: " << error << "\n" << launchUsage();
        return 2;
    }
    if (opts.help) {
        std::cout << launchUsage();
        return 0;
    }
    if (opts.dataDir) engine::platform::DataFolder::set(*opts.dataDir);

    // Until the game's own scenes are registered, an empty scene runs.
    if (!engine::SceneLoader::exists("Start")) engine::SceneLoader::registerScene("Start", [](engine::Scene&) {});
    engine::SceneLoader::loadImmediately("Start");

    const float frame = 1.0f / 60.0f;
    long limit = opts.frames.value_or(opts.headless ? 600 : -1);
    std::cout << "wavemoor: headless run of " << limit << " frames, data folder "
              << engine::platform::DataFolder::path().string() << "\n";
    for (long i = 0; (limit < 0 || i < limit) && !engine::Application::isQuitRequested(); ++i)
        engine::Application::runFrame(frame);
    engine::Application::shutdown();
    std::cout << "wavemoor: stopped after " << limit << " frames\n";
    return engine::Application::exitCode();
}
