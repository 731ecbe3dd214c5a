// The application's pause and resume against the scene the game is in: what
// the clock is told, which databases are written and in which order, which
// timed works are brought up to the clock and in which order, and whether
// pending notifications are cancelled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "services/notification/NotificationHelper.h"
#include "tests/support/GameFixture.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"

using namespace gametest;
using engine::testing::LogCapture;

namespace {

// The database files written, by name, in order.
std::vector<std::string> saves(const LogCapture& log) {
    const std::string prefix = "[Save DB] : ";
    std::vector<std::string> out;
    for (const auto& line : log.texts()) {
        auto at = line.find(prefix);
        if (at != std::string::npos) out.push_back(line.substr(at + prefix.size()));
    }
    return out;
}

class GameSceneManagerPause : public GameTest {
protected:
    // Works of the three kinds a resume brings up to the clock, each noting
    // when it is told how many minutes passed.
    void addWorks() {
        const struct {
            eScheduler type;
            const char* label;
        } works[] = {{eScheduler::RespawnItem, "item"},
                     {eScheduler::HeartHoldingTime, "aquarium"},
                     {eScheduler::RespawnChest, "chest"}};
        for (const auto& w : works)
            scheduler()->CreateScheduler(
                w.type, 9000 + static_cast<int>(w.type), h.now(), TimeSpan::fromSeconds(60),
                [this, label = std::string(w.label)](int count) {
                    synced.push_back(label + " " + std::to_string(count));
                },
                true);
    }
    std::vector<std::string> synced;
};

}  // namespace

TEST_F(GameSceneManagerPause, PauseAndResumeByCurrentScene) {
    struct Row {
        const char* scene;  // the name the last load asked for; "" before any
        bool pause;
        std::vector<std::string> saved;
        std::vector<std::string> synced;
        int cancels;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> both = {"FishFarm", "Map", "Status"};
    const std::vector<std::string> inOrder = {"aquarium 10", "chest 10", "item 10"};
    const std::vector<Row> rows = {
        {"", true, none, none, 0},         {"", false, none, none, 0},
        {"Start", true, none, none, 0},    {"Start", false, none, none, 0},
        {"Init", true, none, none, 0},     {"Init", false, none, none, 0},
        {"Play", true, both, none, 1},     {"Play", false, none, inOrder, 1},
        {"FishFarm", true, both, none, 1}, {"FishFarm", false, none, inOrder, 1},
        {"LoadData", true, both, none, 1}, {"LoadData", false, none, inOrder, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.scene[0] ? row.scene : "(none)") + (row.pause ? " pause" : " resume"));
        flowtest::ScopedFlowScene first("FlowFirst");
        flowtest::ScopedFlowScene named(row.scene[0] ? row.scene : "FlowUnused");
        h.loadScene("FlowFirst");  // the engine's first scene: no load request names it
        h.runFrame();
        GameSceneManager* manager = GameSceneManager::instance();
        if (row.scene[0]) {
            manager->loadScene(row.scene, std::make_shared<GameLoadSceneData>());
            h.runFrames(3);
        }
        ASSERT_TRUE(manager->isCurrentScene(row.scene));
        addWorks();
        if (!row.pause) h.pause();  // a resume follows a pause

        synced.clear();
        int cancels = 0;
        auto cancelled = NotificationHelper::cancelled().listen([&](int) { ++cancels; });
        const int pauses = engine::Clock::pauseCount();
        const int resumes = engine::Clock::resumeCount();
        h.advanceClock(TimeSpan::fromMinutes(10));  // away for ten minutes
        LogCapture log;
        if (row.pause) h.pause();
        else h.resume();

        EXPECT_EQ(engine::Clock::pauseCount() - pauses, row.pause ? 1 : 0);
        EXPECT_EQ(engine::Clock::resumeCount() - resumes, row.pause ? 0 : 1);
        EXPECT_EQ(engine::Clock::isPaused(), row.pause);
        EXPECT_EQ(saves(log), row.saved);
        EXPECT_EQ(synced, row.synced);
        EXPECT_EQ(cancels, row.cancels);

        if (!row.pause) continue;
        h.resume();  // back to the foreground for the next row
        GameSchedulerManager* s = scheduler();
        for (eScheduler type : {eScheduler::RespawnItem, eScheduler::HeartHoldingTime, eScheduler::RespawnChest})
            s->RemoveScheduleWork(type, 9000 + static_cast<int>(type));
    }
}

// The in-game quit saves the same three databases, and nothing during start-up.
TEST_F(GameSceneManagerPause, SaveByQuitWritesTheAquariumTheMapAndTheStatusOutsideStartUp) {
    flowtest::ScopedFlowScene first("FlowFirst");
    flowtest::ScopedFlowScene init("Init");
    flowtest::ScopedFlowScene play("Play");
    h.loadScene("FlowFirst");
    h.runFrame();
    GameSceneManager* manager = GameSceneManager::instance();
    for (const char* scene : {"Init", "Play"}) {
        SCOPED_TRACE(scene);
        manager->loadScene(scene, std::make_shared<GameLoadSceneData>());
        h.runFrames(3);
        LogCapture log;
        manager->saveByPauseOrQuit();
        const std::vector<std::string> expected =
            std::string(scene) == "Play" ? std::vector<std::string>{"FishFarm", "Map", "Status"} : std::vector<std::string>{};
        EXPECT_EQ(saves(log), expected);
    }
}
