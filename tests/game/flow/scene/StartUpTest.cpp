// The game's start-up end to end, on the shipped tables and settings: Start,
// Init and Play in one run of frames, a first install and a later start on
// the same data folder, with the store check offline, equal, and newer with
// either answer to the update prompt.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Resources.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SpriteLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/cutscene/GameCutSceneManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/InitScene.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/window/UIMessageWindow.h"
#include "services/ads/GameAdsManager.h"
#include "services/store/AndroidVersionChecker.h"
#include "tests/support/FreshProcess.h"

namespace {

using eCase = PlayStateMachine::eCase;
namespace fs = std::filesystem;

// The prompt's Yes or No button; or both its yes and close actions firing
// (a window closed behind the player's answer), which still goes on once.
enum class Store { Offline, Equal, NewerYes, NewerNo, NewerYesAndClose };

const char* storeName(Store s) {
    switch (s) {
        case Store::Offline: return "offline";
        case Store::Equal: return "store equal";
        case Store::NewerYes: return "newer, yes";
        case Store::NewerNo: return "newer, no";
        case Store::NewerYesAndClose: return "newer, yes and close";
    }
    return "";
}

// "Root/Child/..." of an entity, as the harness finds it.
std::string pathOf(engine::Entity* e) {
    std::string path = e->name();
    for (engine::Entity* p = e->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

int saveFileCount(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".sav") ++n;
    return n;
}

// What one run of the game saw.
struct GameRun {
    std::vector<std::string> scenes;
    bool reachedLand = false;
    bool firstInstall = false;
    bool promptOpened = false;
    int answers = 0;
    bool loadingGapBeforePlay = false;  // the scene screen went before Play had started
    std::vector<eCase> states;
    std::vector<int> bgm;
    std::vector<int> tutorials;
    std::vector<std::string> openedUrls;
    int adsInitialized = 0;
    int consoleLevel = -1;
    float timeScale = -1;
    int saveFiles = 0;
    std::vector<std::string> assertions;
};

class RecordingOpener : public engine::platform::UrlOpener {
public:
    std::vector<std::string> urls;
    void open(const std::string& url) override { urls.push_back(url); }
};

// One process: fresh singletons and settings, the shared data folder.
GameRun runGame(const fs::path& dataDir, Store store, bool debugMode) {
    GameRun run;
    engine::testing::Harness h;
    gametest::freshProcess(dataDir);
    if (debugMode)
        engine::Resources::addText("Settings/DebugSettings",
                                   R"({"isDebugMode": true, "console": {"level": 400, "customLevel": 500}})");
    engine::platform::Reachability::setOverride(
        store == Store::Offline ? engine::platform::NetworkReachability::NotReachable
                                : engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    const std::string storeVersion = store == Store::Equal ? engine::Application::settings().version : "9.1.0";
    TLib::AndroidVersionChecker::setStoreReader(
        [storeVersion](std::function<void(std::optional<std::string>)> answer) { answer(storeVersion); });
    auto opener = std::make_shared<RecordingOpener>();
    engine::platform::UrlOpener::set(opener);

    engine::testing::LogCapture log;
    auto loaded = engine::SceneLoader::sceneLoaded().subscribe([&](const std::string& n) { run.scenes.push_back(n); });
    auto sounds = GameSoundManager::playTap().subscribe([&](int id, TLib::SoundType type) {
        if (type == TLib::SoundType::Bgm) run.bgm.push_back(id);
    });
    auto tutorials =
        TutorialManager::runs().listen([&](const TutorialManager::Run& r) { run.tutorials.push_back(r.tutorialId); });
    auto ads = GameAdsManager::initializeTap().listen([&](int) { ++run.adsInitialized; });

    engine::SceneLoader::loadImmediately("Start");
    bool screenSeen = false;
    bool answered = false;
    run.reachedLand = h.runUntil(
        [&] {
            GameSceneManager* scenes = GameSceneManager::instance();
            GameUIManager* ui = GameUIManager::isInstantiated() ? GameUIManager::instance() : nullptr;
            if (ui) {
                // The player answers the update prompt on its buttons once its opening has run.
                auto* prompt = ui->getWindowByPath<UIMessageWindow>(WindowHelper::kUpdateMessageWindow);
                if (prompt) run.promptOpened = true;
                if (prompt && !prompt->isRun() && !answered) {
                    if (store == Store::NewerYesAndClose) {
                        auto data = std::dynamic_pointer_cast<UIMessageWindowCreateData>(prompt->createData());
                        answered = data && data->yesCallback && data->closeCallback;
                        if (answered) {
                            data->yesCallback();
                            data->closeCallback();
                        }
                    } else {
                        answered = h.tap(pathOf(prompt->entity()) +
                                         (store == Store::NewerYes ? "/Panel/YesButton" : "/Panel/NoButton"));
                    }
                    ++run.answers;
                }
            }
            const bool screen =
                GameUILoadingManager::isInstantiated() && GameUILoadingManager::instance()->contains(eUILoading::Scene);
            PlayScene* play = scenes ? scenes->tryGetCurrentScene<PlayScene>("Play") : nullptr;
            if (screen) screenSeen = true;
            if (screenSeen && !screen && !play) run.loadingGapBeforePlay = true;
            return play && play->getCurStateCase() == eCase::Land;
        },
        60 * 30);

    if (PlayScene* play = GameSceneManager::instance()->tryGetCurrentScene<PlayScene>("Play")) {
        for (const auto& r : play->stateRequests()) run.states.push_back(r.state);
        auto data = play->playLoadSceneData();
        run.firstInstall = data && data->isFirstInstall;
    }
    run.consoleLevel = TLib::Console::level();
    run.timeScale = engine::Time::timeScale();
    run.saveFiles = saveFileCount(dataDir);
    run.openedUrls = opener->urls;
    for (const auto& l : log.lines())
        // Unbound references of the scenes' builders (sound clips and table data are not theirs).
        if (l.text.find("Assertion failed") != std::string::npos && l.text.find(" is null") != std::string::npos)
            run.assertions.push_back(l.text);

    engine::SceneLoader::sceneLoaded().unsubscribe(loaded);
    GameSoundManager::playTap().unsubscribe(sounds);
    TLib::AndroidVersionChecker::setStoreReader(nullptr);
    engine::platform::Reachability::setOverride(std::nullopt);
    engine::platform::UrlOpener::set(nullptr);
    engine::Resources::removeText("Settings/DebugSettings");
    DebugSettings::unload();
    TLib::Console::reset();
    return run;
}

// Start, offline, to the island: Play in its island state with the loading screen gone.
bool startToIsland(engine::testing::Harness& h) {
    engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::NotReachable);
    engine::SceneLoader::loadImmediately("Start");
    const bool island = h.runUntil(
        [] {
            GameSceneManager* scenes = GameSceneManager::isInstantiated() ? GameSceneManager::instance() : nullptr;
            PlayScene* play = scenes ? scenes->tryGetCurrentScene<PlayScene>("Play") : nullptr;
            const bool screen =
                GameUILoadingManager::isInstantiated() && GameUILoadingManager::instance()->contains(eUILoading::Scene);
            return play && play->getCurStateCase() == eCase::Land && !screen;
        },
        60 * 30);
    engine::platform::Reachability::setOverride(std::nullopt);
    TLib::Console::reset();
    return island;
}

TEST(StartUp, StartInitPlayOnAFirstInstallAndALaterStart) {
    for (Store store : {Store::Offline, Store::Equal, Store::NewerYes, Store::NewerNo, Store::NewerYesAndClose}) {
        SCOPED_TRACE(storeName(store));
        engine::testing::Harness owner;  // owns the folder both starts share
        const fs::path dir = owner.dataDir() / "game";
        fs::create_directories(dir);

        for (bool later : {false, true}) {
            SCOPED_TRACE(later ? "later start" : "first install");
            GameRun run = runGame(dir, store, !later);
            ASSERT_TRUE(run.reachedLand);
            EXPECT_EQ(run.scenes, (std::vector<std::string>{"Start", "Init", "Play"})) << "Play loaded once";
            EXPECT_EQ(run.firstInstall, !later);
            EXPECT_EQ(run.saveFiles, 26);
            EXPECT_FALSE(run.loadingGapBeforePlay) << "the scene screen stays until Play ends it";
            EXPECT_EQ(run.states, (std::vector<eCase>{eCase::Init, eCase::Intro, eCase::Land}));
            EXPECT_NE(std::find(run.bgm.begin(), run.bgm.end(), 10001), run.bgm.end());
            EXPECT_NE(std::find(run.tutorials.begin(), run.tutorials.end(), 1), run.tutorials.end());
            EXPECT_EQ(run.timeScale, 1.f);
            EXPECT_EQ(run.consoleLevel, later ? 0 : 500) << "debug mode's custom level, else silent";
            EXPECT_EQ(run.adsInitialized, 1);
            const bool newer = store != Store::Offline && store != Store::Equal;
            // The prompt is counted per store version up to the limit (3): it shows on both starts.
            EXPECT_EQ(run.promptOpened, newer);
            EXPECT_EQ(run.answers, newer ? 1 : 0);
            const bool yes = store == Store::NewerYes || store == Store::NewerYesAndClose;
            EXPECT_EQ(run.openedUrls.size(), yes ? 1u : 0u);
            EXPECT_TRUE(run.assertions.empty()) << run.assertions.front();
        }
    }
}

// The island's art is built while the intro plays: a headless start reaches the island with that art in
// the renderer's cache before any frame is drawn, and the frame then drawn is the one a cold renderer draws.
TEST(StartUp, TheIslandsArtIsBuiltBehindTheIntroAndDrawsAsWithoutIt) {
    engine::testing::Harness h;
    const fs::path dir = h.dataDir() / "game";
    fs::create_directories(dir);
    gametest::freshProcess(dir);
    engine::platform::HeadlessFrontEnd fe;
    ASSERT_TRUE(startToIsland(h));
    EXPECT_EQ(fe.renderedFrames(), 0);
    engine::sdl::SdlRenderer* renderer = fe.target().renderer();
    ASSERT_NE(renderer, nullptr);
    renderer->finishWarm();
    const auto& cache = renderer->sizedArt();
    EXPECT_GT(cache.bytes(), size_t{8} << 20) << "the island's hills, sea and sky at their screen sizes";
    const size_t warmed = cache.bytes();
    fe.target().render();
    // New on the frame: art whose colour or angle moved with the intro's time of day, and the interface.
    EXPECT_LT(cache.bytes() - warmed, warmed / 2) << warmed << " bytes warmed";
    engine::sdl::OffscreenTarget cold;
    cold.render();
    ASSERT_EQ(cold.width(), fe.target().width());
    ASSERT_EQ(cold.height(), fe.target().height());
    int differ = 0;
    for (int y = 0; y < cold.height(); ++y) {
        const auto* a = static_cast<const uint8_t*>(cold.surface()->pixels) + y * cold.surface()->pitch;
        const auto* b = static_cast<const uint8_t*>(fe.target().surface()->pixels) + y * fe.target().surface()->pitch;
        differ += std::memcmp(a, b, static_cast<size_t>(cold.width()) * 4) != 0;
    }
    EXPECT_EQ(differ, 0) << "rows that differ";
}

// The art workers build the island's colour glyphs (the art table's early entries): with their build
// done before the game starts, reaching the island and drawing its first frame leaves no glyph for
// the drawing thread to make. A name listed is island art the table does not mark early.
TEST(StartUp, TheIslandsFirstFrameFindsItsGlyphsBuiltByTheArtWorkers) {
    engine::testing::Harness h;
    const fs::path dir = h.dataDir() / "game";
    fs::create_directories(dir);
    gametest::freshProcess(dir);
    auto& art = engine::sdl::SpriteLibrary::instance();
    auto shipped = engine::Resources::loadText("Sprite/sprites");
    ASSERT_TRUE(shipped && art.loadJson(shipped->text));  // nothing built yet
    art.prebuildInBackground();
    art.waitForPrebuild();
    engine::platform::HeadlessFrontEnd fe;
    ASSERT_TRUE(startToIsland(h));
    fe.target().render();
    std::string names;
    for (const auto& n : art.glyphsBuiltOnDraw()) names += " " + n;
    EXPECT_TRUE(art.glyphsBuiltOnDraw().empty()) << "built on the drawing thread:" << names;
}

TEST(StartUp, TheStoreCheckPromptsOnlyForAHigherVersionAndUpToTheLimit) {
    struct Case {
        std::optional<std::string> store;
        bool reachable;
        std::vector<bool> answers;  // need-update of successive checks with a limit of 2
    };
    const std::string app = engine::Application::settings().version;  // "1.0.0"
    const std::vector<Case> cases = {
        {"1.0.1", true, {true, true, false}},        {"1.0.0", true, {false, false, false}},
        {"0.9.9", true, {false, false, false}},  // an older listing is not an update
        {"1.0.0.0", true, {false, false, false}},  // the same number written longer
        {"1.10", true, {true, true, false}},  // 1.10 is above 1.0.0 by number, not by text
        {std::nullopt, true, {false, false, false}}, {"2.0", false, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store.value_or("<unread>"));
        engine::testing::Harness h;
        engine::platform::Reachability::setOverride(
            c.reachable ? engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork
                        : engine::platform::NetworkReachability::NotReachable);
        TLib::AndroidVersionChecker::setStoreReader(
            [v = c.store](std::function<void(std::optional<std::string>)> answer) { answer(v); });
        auto* checker = engine::Entity::create("Checker")->addComponent<TLib::AndroidVersionChecker>();
        std::vector<bool> got;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            int calls = 0;
            checker->check(2, 2.f, [&](bool need, std::optional<std::string> v) {
                ++calls;
                got.push_back(need);
                EXPECT_EQ(v.has_value(), need);
            });
            h.runFrames(3);
            EXPECT_EQ(calls, 1) << "answers exactly once";
        }
        EXPECT_EQ(got, c.answers);
        TLib::AndroidVersionChecker::setStoreReader(nullptr);
        engine::platform::Reachability::setOverride(std::nullopt);
    }
}

TEST(StartUp, AStoreThatNeverAnswersTimesOutOnRealTime) {
    engine::testing::Harness h;
    engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    TLib::AndroidVersionChecker::setStoreReader([](std::function<void(std::optional<std::string>)>) {});
    auto* checker = engine::Entity::create("Checker")->addComponent<TLib::AndroidVersionChecker>();
    int calls = 0;
    checker->check(3, 2.f, [&](bool need, std::optional<std::string>) {
        ++calls;
        EXPECT_FALSE(need);
    });
    engine::Time::setTimeScale(0);  // game time stopped: the time-out is real time
    h.runFrames(60);
    EXPECT_EQ(calls, 0);
    h.runFrames(70);
    EXPECT_EQ(calls, 1);
    engine::Time::setTimeScale(1);
    TLib::AndroidVersionChecker::setStoreReader(nullptr);
    engine::platform::Reachability::setOverride(std::nullopt);
}

TEST(StartUp, DebugSettingsChooseTheConsoleLevel) {
    struct Case {
        const char* json;
        int level;
        bool engineLog;
    };
    const Case cases[] = {
        {R"({"isDebugMode": false, "console": {"level": 400, "customLevel": 500}})", 0, false},
        {R"({"isDebugMode": true, "console": {"level": 400, "customLevel": -1}})", 400, true},
        {R"({"isDebugMode": true, "console": {"level": 400, "customLevel": 0}})", 0, true},
        {R"({"isDebugMode": true, "console": {"level": 300, "customLevel": 600}})", 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::testing::Harness h;
        DebugSettings::unload();
        engine::Resources::addText("Settings/DebugSettings", c.json);
        ASSERT_NE(DebugSettings::instance(), nullptr);
        DebugSettings::instance()->initialize();
        EXPECT_EQ(TLib::Console::level(), c.level);
        EXPECT_EQ(engine::Log::enabled(), c.engineLog);
        engine::Resources::removeText("Settings/DebugSettings");
        DebugSettings::unload();
        TLib::Console::reset();
        engine::Log::setEnabled(true);
    }
}

}  // namespace
