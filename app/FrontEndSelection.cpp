#include "app/FrontEndSelection.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/EngineDemo.h"
#include "app/autoplay/AutoplayRun.h"
#include "engine/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/render/sdl/SpriteLibrary.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/WindowFrontEnd.h"
#include "services/ads/UIAdsScreen.h"
#include "engine/render/ScreenCapture.h"

namespace {

// The bot plays on the front end; headless, ten game minutes unless told otherwise.
int runAutoplayOn(const LaunchOptions& opts, std::unique_ptr<engine::platform::FrontEnd> fe) {
    engine::sdl::SpriteLibrary::instance().prebuildInBackground();
    if (!fe->isHeadless()) engine::platform::AdNetwork::current().setPresenter(std::make_shared<AdsScreenPresenter>());
    autoplay::RunOptions run;
    run.minutes = opts.minutes.value_or(fe->isHeadless() ? 10.0 : -1.0);
    run.seed = opts.seed.value_or(1);
    run.firstScene = firstSceneName(false);
    run.screenshot = opts.screenshot;
    autoplay::RunResult result = autoplay::runAutoplay(run, *fe, std::cout);
    engine::Application::shutdown();
    engine::sdl::SpriteLibrary::instance().waitForPrebuild();
    fe.reset();
    if (opts.screenshot && std::filesystem::exists(*opts.screenshot))
        std::cout << "wavemoor: screenshot " << *opts.screenshot << "\n";
    return result.exitCode;
}

}  // namespace

FrontEndKind chooseFrontEnd(bool headlessAsked, const char* display, const char* waylandDisplay) {
    if (headlessAsked) return FrontEndKind::Headless;
    bool hasDisplay = (display && *display) || (waylandDisplay && *waylandDisplay);
    return hasDisplay ? FrontEndKind::Window : FrontEndKind::Headless;
}

FrontEndKind chooseFrontEnd(const LaunchOptions& opts) {
    return chooseFrontEnd(opts.headless, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}

std::unique_ptr<engine::platform::FrontEnd> openFrontEnd(FrontEndKind kind) {
    if (kind == FrontEndKind::Window) {
        if (auto w = engine::platform::WindowFrontEnd::open("Wavemoor")) return w;
        std::cerr << "wavemoor: no window could be opened; running headless\n";
    }
    return std::make_unique<engine::platform::HeadlessFrontEnd>();
}

std::string firstSceneName(bool demo) {
    if (!demo && engine::SceneLoader::exists("Start")) return "Start";
    EngineDemo::registerScene();
    return EngineDemo::kSceneName;
}

int runDesktop(const LaunchOptions& opts) {
    auto fe = openFrontEnd(chooseFrontEnd(opts));
    if (opts.autoplay) return runAutoplayOn(opts, std::move(fe));
    // The art is built on a worker while the game starts, not on its first frames.
    engine::sdl::SpriteLibrary::instance().prebuildInBackground();
    // In a window the player sees the advert network's screens; headless runs leave adverts to their scripts.
    if (!fe->isHeadless()) engine::platform::AdNetwork::current().setPresenter(std::make_shared<AdsScreenPresenter>());
    std::string scene = firstSceneName(opts.demo);
    long limit = opts.frames.value_or(fe->isHeadless() ? 600 : -1);
    std::cout << "wavemoor: " << fe->name() << " front end, scene " << scene << ", "
              << (limit < 0 ? std::string("until closed") : std::to_string(limit) + " frames") << ", data folder "
              << engine::platform::DataFolder::path().string() << "\n";
    // Scene changes are told on the launcher's own output, whatever the game's console level.
    engine::SceneLoader::sceneLoaded().subscribe([](const std::string& name) {
        std::cout << "wavemoor: scene " << name << "\n" << std::flush;
    });
    engine::SceneLoader::loadImmediately(scene);

    bool shotQueued = false;
    float dt = 1.0f / 60.0f;
    long ran = 0;
    while ((limit < 0 || ran < limit) && !engine::Application::isQuitRequested()) {
        if (opts.screenshot && ran == limit - 1) {
            engine::ScreenCapture::captureScreenshot(*opts.screenshot);  // written after this frame's render
            shotQueued = true;
        }
        fe->pollEvents();
        engine::Application::runFrame(dt);
        dt = fe->endFrame();
        ++ran;
    }
    if (opts.screenshot && !shotQueued) {
        // Quit before the limit (or no frame at all): the scene as it stands.
        engine::ScreenCapture::captureScreenshot(*opts.screenshot);
        engine::ScreenCapture::flush();
    }
    if (opts.screenshot && std::filesystem::exists(*opts.screenshot))
        std::cout << "wavemoor: screenshot " << *opts.screenshot << "\n";
    engine::Application::shutdown();
    engine::sdl::SpriteLibrary::instance().waitForPrebuild();  // before SDL goes with the front end
    fe.reset();
    std::cout << "wavemoor: stopped after " << ran << " frames\n";
    return engine::Application::exitCode();
}
