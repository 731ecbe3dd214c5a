// The data-reload scene "LoadData" between two play scenes over the shipped
// tables: a plain reload keeps the timed works' time and resets the values
// that belong to one visit of the play scene; a cloud load applies a blob
// only when it checks out whole, and otherwise keeps the local game (its
// timed works too) and tells the player before going back to play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UILoadingCreateData.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/SceneHelper.h"
#include "game/flow/scene/UILoadingScreens.h"
#include "game/ui/window/UIMessageWindow.h"
#include "tests/support/PlayFixture.h"

namespace {

using gametest::PlayFixture;
constexpr int kBoat = 2;  // 300 s to build
constexpr int kGold = 1;

ScheduleWork* boatWork() { return GameSchedulerManager::instance()->GetScheduleWork(eScheduler::BuildBoat, kBoat); }
double boatLeft() {
    ScheduleWork* w = boatWork();
    return w ? w->RemainingTime().totalSeconds() : -1;
}

// "LoadData" behind the scene screen, as the game's callers start it.
void startLoadData(std::shared_ptr<LoadDataLoadSceneData> data) {
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->container->add(std::make_shared<GameLoadingItemLoadScene>(eScene::LoadData, std::move(data)));
    GameUILoadingManager::instance()->start<UILoadingScene>(eUILoading::Scene, create);
}

std::shared_ptr<LoadDataLoadSceneData> cloud(std::vector<uint8_t> bytes) {
    auto data = std::make_shared<LoadDataLoadSceneData>();
    data->data = std::move(bytes);
    return data;
}

bool inScene(const char* name) { return GameSceneManager::instance()->isCurrentScene(name); }

// Through "LoadData" and back into a play scene that has started.
bool backInPlay(PlayFixture& f) {
    const bool through = f.h.runUntil([] { return inScene(eScene::LoadData); }, 600);
    const bool back = f.h.runUntil(
        [] { return inScene(eScene::Play) && GameSceneManager::instance()->getCurrentScene<PlayScene>(); }, 1200);
    f.h.runFrames(5);
    return through && back;
}

UIMessageWindow* message() {
    return GameUIManager::instance()->getWindowByPath<UIMessageWindow>(eWindow::MessageWindow);
}

}  // namespace

TEST(LoadDataScene, AReloadKeepsTheTimedWorksTimeAndResetsTheVisitsValues) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    f.db<UserBoatDB>(eDB::Boat)->startWork(kBoat, f.h.now());
    f.play(20);
    const double before = boatLeft();
    ASSERT_GT(before, 200);
    f.db<UserFishFarmDB>(eDB::FishFarm)->curFishFarmId = 3;
    auto* play = f.db<UserPlayDB>(eDB::Play);
    play->setPrevFishingDayEvaluate(0.4f);
    play->setPrevLandDayEvaluate(0.7f);
    play->setMoveLandCount(9);
    engine::testing::LogCapture log;

    SceneHelper::loadScenePlayReload();
    ASSERT_TRUE(backInPlay(f));
    EXPECT_TRUE(log.contains("[Save DB] : Boat")) << "the game being left is saved first";
    ASSERT_NE(boatWork(), nullptr) << "made again from the boat database";
    EXPECT_NEAR(boatLeft(), before, 5.0);
    EXPECT_LE(boatLeft(), before + 0.01);
    EXPECT_EQ(f.db<UserFishFarmDB>(eDB::FishFarm)->curFishFarmId, 1);
    play = f.db<UserPlayDB>(eDB::Play);
    EXPECT_EQ(play->prevFishingDayEvaluate(), 0.f);
    EXPECT_EQ(play->prevLandDayEvaluate(), 0.f);
    EXPECT_EQ(play->moveLandCount(), 0);
    auto data = std::dynamic_pointer_cast<PlayLoadSceneData>(GameSceneManager::instance()->loadData());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->isReLoad);
    EXPECT_EQ(GameSceneManager::instance()->prevSceneName(), eScene::LoadData);
    EXPECT_FALSE(message()) << "a reload has nothing to report";
}

TEST(LoadDataScene, ACloudLoadAppliesOnlyAWholeBlobAndReportsTheOthersKeepingTheLocalGame) {
    struct Case {
        const char* what;
        int blob;  // 0 the saved game's blob, 1 empty, 2 garbage, 3 the saved blob cut short
        bool applied;
    };
    const std::vector<Case> cases = {
        {"a valid blob", 0, true},
        {"an empty blob", 1, false},
        {"garbage", 2, false},
        {"a blob cut short", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f{gametest::kShipped};
        ASSERT_TRUE(f.tablesLoaded());
        auto* items = f.db<UserItemDB>(eDB::Item);
        // The cloud's game: 500 gold and a boat being built.
        items->setCount(kGold, 500);
        f.db<UserBoatDB>(eDB::Boat)->startWork(kBoat, f.h.now());
        std::vector<uint8_t> saved = UserDatabaseManager::instance()->getCloudData();
        ASSERT_FALSE(saved.empty());
        // The local game moved on: more gold, the same boat, 20 s later.
        items->setCount(kGold, 800);
        f.play(20);
        const double before = boatLeft();
        ScheduleWork* localWork = boatWork();
        ASSERT_NE(localWork, nullptr);

        std::vector<uint8_t> bytes;
        if (c.blob == 0) bytes = saved;
        if (c.blob == 2) bytes = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
        if (c.blob == 3) bytes.assign(saved.begin(), saved.begin() + saved.size() / 2);
        engine::testing::LogCapture log;
        startLoadData(cloud(bytes));
        ASSERT_TRUE(f.h.runUntil([] { return inScene(eScene::LoadData); }, 600));

        if (c.applied) {
            ASSERT_TRUE(backInPlay(f));
            EXPECT_FALSE(message());
            EXPECT_EQ(f.db<UserItemDB>(eDB::Item)->getCount(kGold), 500) << "the cloud's game";
            ASSERT_NE(boatWork(), nullptr) << "the cloud's boat work";
            EXPECT_NEAR(boatLeft(), before, 5.0) << "counted from the start the blob holds";
            EXPECT_FALSE(log.contains("not applied"));
            continue;
        }
        // The failure is told in "LoadData", and nothing was cleared meanwhile.
        ASSERT_TRUE(f.h.runUntil([] { return message() != nullptr; }, 600));
        f.h.runFrames(30);
        EXPECT_TRUE(inScene(eScene::LoadData)) << "no reload as if it had worked";
        EXPECT_EQ(message()->m_desc->text(), StringHelper::get(eString::MsgLoadFailed));
        EXPECT_EQ(boatWork(), localWork) << "the local works were kept";
        EXPECT_TRUE(log.contains("the cloud data was not applied"));
        ASSERT_TRUE(f.h.tap("RootCanvas/UIMessageWindow/Panel/OkButton"));
        ASSERT_TRUE(f.h.runUntil(
            [] { return inScene(eScene::Play) && GameSceneManager::instance()->getCurrentScene<PlayScene>(); }, 1200));
        f.h.runFrames(5);
        EXPECT_EQ(f.db<UserItemDB>(eDB::Item)->getCount(kGold), 800) << "the local game stays";
        ASSERT_NE(boatWork(), nullptr);
        EXPECT_NEAR(boatLeft(), before, 5.0) << "the boat keeps its time";
        EXPECT_LE(boatLeft(), before + 0.01);
    }
}
