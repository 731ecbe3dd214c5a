// The Wavemoor executable: the desktop launcher.
#include <iostream>

#include "app/FrontEndSelection.h"
#include "app/Launcher.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/GameService.h"

int main(int argc, char** argv) {
    // Skips the program name, so the parser sees only the options.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    LaunchOptions opts = parseLaunchOptions(args, error);
    // The error is checked before help, so a bad command line exits with 2.
    if (!error.empty()) {
        std::cerr << "wavemoor: " << error << "\n" << launchUsage();
        return 2;
    }
    if (opts.help) {
        std::cout << launchUsage();
        return 0;
    }
    // The folders are set before runDesktop, and only when given.
    if (opts.dataDir) engine::platform::DataFolder::set(*opts.dataDir);
    if (opts.gameServiceDir) engine::platform::GameService::setStoreFolder(*opts.gameServiceDir);
    return runDesktop(opts);
}
