// Every template the game registers builds, wakes and runs a frame without an
// error: a reference left unbound, a sprite or child path that is not there,
// or a builder that throws shows here rather than the first time a player
// opens that window.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/LocalManager.h"

namespace {

bool isTestTemplate(const std::string& path) {
    return path.rfind("Test", 0) == 0 || path.find("/Test") != std::string::npos;
}

}  // namespace

TEST(EveryTemplate, BuildsWakesAndRunsAFrameWithoutAnError) {
    // The shipped tables, as the game has them when its windows open.
    {
        engine::testing::Harness h;
        GameTableManager::resetInstance();
        GameTableManager* tables = GameTableManager::instance();
        tables->initialize(nullptr);
        ASSERT_TRUE(h.runUntil([&] { return tables->isLoaded(); }, 60));
    }
    std::vector<std::string> paths;
    for (const std::string& p : engine::Templates::paths())
        if (!isTestTemplate(p)) paths.push_back(p);
    ASSERT_GT(paths.size(), 10u);
    std::cout << paths.size() << " templates\n";
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        engine::testing::Harness h;
        LocalManager::instance()->initialize();  // the texts live with the world
        engine::testing::LogCapture log;
        engine::Entity* canvas = engine::Entity::create("Canvas");
        canvas->addComponent<engine::ui::Canvas>();
        engine::Entity* made = engine::instantiate(path, canvas);
        ASSERT_NE(made, nullptr);
        h.runFrames(2);
        for (const auto& line : log.lines()) {
            const bool bad = line.type == engine::LogType::Error || line.type == engine::LogType::Exception ||
                             line.text.find("placeholder") != std::string::npos ||
                             line.text.find("getText, not found") != std::string::npos;
            EXPECT_FALSE(bad) << line.text;
        }
    }
    GameTableManager::resetInstance();  // the fixture tables come back for the next test
}
