// The screens on the way into the game and the debug tools as the player
// (or the developer) sees them, over the shipped tables: drawn off-screen
// at the design size with the game's art, and every text inside its box in
// all 17 languages. With WM_UI_SHOTS set to a folder the frames are written
// there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "game/data/keys/eScene.h"
#include "game/flow/DebugSettings.h"
#include "game/flow/debug/DebugTools.h"
#include "game/flow/debug/UICheat.h"
#include "game/ui/intro/UIAppTrackingWindow.h"
#include "game/ui/intro/UICartoon.h"
#include "tests/support/LookShots.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/TextFit.h"

namespace {

using gametest::PlayFixture;

// One view under test: a label for traces and shot files, and the steps that bring the view up in
// a running fixture. A null result means the view never appeared, and both tests assert against
// it.
struct Look {
    const char* name;
    // Shows the view; returns the entity whose texts are measured.
    std::function<engine::Entity*(PlayFixture&)> show;
};

// Asks the manager for the scene, then steps the harness until that scene is the current one. It
// returns false if the limit of 120 is reached first, which callers turn into a null entity.
bool loadScene(PlayFixture& f, const char* name, std::shared_ptr<GameLoadSceneData> data) {
    GameSceneManager::instance()->loadScene(name, std::move(data));
    return f.h.runUntil([name] { return GameSceneManager::instance()->isCurrentScene(name); }, 120);
}

// The lambdas capture nothing and get the fixture as an argument, so each one can be run again on
// a fresh fixture, as the language test does.
std::vector<Look> looks() {
    return {
        {"cartoon",
         [](PlayFixture& f) {
             f.scene->setStateCase(PlayStateMachine::eCase::Cartoon);
             f.seconds(6.8f);  // the skip button is up
             return engine::World::instance().findByPath("RootCanvas/UICartoon");
         }},
        {"tracking_window",
         [](PlayFixture& f) -> engine::Entity* {
             auto* w = f.ui()->openWindow<UIAppTrackingWindow>(UIAppTrackingWindow::kPath,
                                                               std::make_shared<UIGameWindowCreateData>());
             f.seconds(0.8f);
             // The window pointer is checked only after the wait, so a failed opening comes back
             // as null instead of being dereferenced.
             return w ? w->entity() : nullptr;
         }},
        {"cheat",
         [](PlayFixture& f) -> engine::Entity* {
             // Relies on the caller holding a DebugOn. The two frames after attaching run before
             // the panel's button is tapped.
             DebugTools::attach(*engine::activeScene());
             f.h.runFrames(2);
             if (!f.h.tap("UICheat/DropUpButton")) return nullptr;
             f.seconds(0.5f);
             return engine::World::instance().findByPath("UICheat");
         }},
        {"app_tracker",
         [](PlayFixture& f) -> engine::Entity* {
             // The loader takes a pointer to the base data type; this scene is handed its own
             // derived type, which converts implicitly.
             if (!loadScene(f, eScene::AppTracker, std::make_shared<AppTrackerLoadSceneData>())) return nullptr;
             f.seconds(0.5f);
             return engine::World::instance().findByPath("RootCanvas/AppTracker");
         }},
        {"cartoon_scene",
         [](PlayFixture& f) -> engine::Entity* {
             if (!loadScene(f, eScene::Cartoon, std::make_shared<GameLoadSceneData>())) return nullptr;
             f.seconds(1.f);
             return engine::World::instance().findByPath("CutSceneCartoon");
         }},
        {"json_test",
         [](PlayFixture& f) -> engine::Entity* {
             if (!loadScene(f, eScene::JsonTest, std::make_shared<GameLoadSceneData>())) return nullptr;
             f.seconds(0.5f);
             return engine::World::instance().findByPath("RootCanvas");
         }},
        {"samples",
         [](PlayFixture& f) -> engine::Entity* {
             if (!loadScene(f, eScene::Samples, std::make_shared<GameLoadSceneData>())) return nullptr;
             f.seconds(0.5f);
             if (!f.h.tap("RootCanvas/Samples/SlotSelectorSample/ChangeButton")) return nullptr;
             f.seconds(0.6f);  // the reel spins
             return engine::World::instance().findByPath("RootCanvas/Samples");
         }},
    };
}

// The debug setting on for a scope (the cheat panel and overlays need it).
struct DebugOn {
    DebugOn() {
        // Unloading comes before the text is added, so settings loaded earlier do not stay in use
        // in place of the ones below.
        DebugSettings::unload();
        engine::Resources::addText("Settings/DebugSettings",
                                   R"({"isDebugMode": true, "console": {"level": 0, "customLevel": -1}})");
    }
    ~DebugOn() {
        // The text goes first and the unload second, so a later read cannot find this debug text
        // again.
        engine::Resources::removeText("Settings/DebugSettings");
        DebugSettings::unload();
    }
};

}  // namespace

TEST(IntroLook, EachViewDrawsWithTheGamesArt) {
    engine::sdl::SdlFontMetrics::install();
    engine::Screen::setSize(1920, 1080);
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.name);
        // Declared before the fixture, so messages logged while the fixture is built are captured
        // too.
        engine::testing::LogCapture log;
        PlayFixture f{gametest::kShipped};
        ASSERT_TRUE(f.tablesLoaded());
        // Declared after the fixture, so it is destroyed first and the setting is on for the whole
        // of show.
        DebugOn debug;
        ASSERT_NE(look.show(f), nullptr);
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        target.render();
        // The log is checked only after rendering, so messages written while drawing count as
        // well.
        EXPECT_FALSE(log.contains("placeholder"));
        EXPECT_FALSE(log.contains("getText, not found"));
        gametest::writeShot(target, std::string("intro_") + look.name);
    }
    // Undoes the fixed size set at the top of the test.
    engine::Screen::reset();
}

TEST(IntroLook, EveryTextFitsItsBoxInAllLanguages) {
    engine::sdl::SdlFontMetrics::install();
    for (eLanguage language : gametest::kAllLanguages) {
        // Every language and view pair gets its own fixture, so no state carries over: seven views
        // in 17 languages make 119 runs.
        for (const Look& look : looks()) {
            SCOPED_TRACE(std::string(look.name) + " in language " + std::to_string(static_cast<int>(language)));
            PlayFixture f{gametest::kShipped};
            ASSERT_TRUE(f.tablesLoaded());
            DebugOn debug;
            // The language is switched before show, so the view is built with its texts already in
            // that language.
            gametest::LanguageScope scope(language);
            engine::Entity* shown = look.show(f);
            ASSERT_NE(shown, nullptr);
            // ADD_FAILURE does not stop the test, so one run reports every overflowing text, not
            // just the first.
            for (const auto& o : gametest::overflowingTexts(shown)) ADD_FAILURE() << o.describe();
        }
    }
}
