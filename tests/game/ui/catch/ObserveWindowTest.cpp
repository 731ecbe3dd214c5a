// The observe fly-over through a play scene with its rig: the camera dummy
// follows the map's path and comes back exactly, the close callback runs
// once after the close; a map without a path ends at once with a log.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "game/data/tables/ResourceTable.h"
#include "game/ui/catch/UIObserveMapWindow.h"
#include "game/world/map/MapManager.h"
#include "tests/game/ui/catch/CatchFixture.h"

using catchtest::CatchFixture;

namespace {

// The fixture's first map names path 37001: one of 9 s that ends far from where it starts.
void addPath() {
    gametest::addRowsOnce<ResourceTable>(eTable::Resource, 37001, R"([
        {"id": 37001, "path": "Test/ObservePath", "fileName": "Open"}])");
    engine::Resources::addText("Test/ObservePath/Open", R"({"duration": 9, "points": [[0, 0], [30, -5], [40, -8]]})");
}

}  // namespace

TEST(ObservePath, PointsAreSpacedByDistanceAlongThePath) {
    ObservePath path;
    path.duration = 2;
    path.points = {{0, 0, 0}, {10, 0, 0}, {10, -10, 0}};
    EXPECT_EQ(path.at(0.f), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(path.at(0.25f), (engine::Vector3{5, 0, 0}));
    EXPECT_EQ(path.at(0.75f), (engine::Vector3{10, -5, 0}));
    EXPECT_EQ(path.at(1.f), (engine::Vector3{10, -10, 0}));
    EXPECT_TRUE(ObservePath::load(0).points.empty());
}

TEST(ObserveMapWindow, TheCameraFliesThePathAndReturnsExactlyAndTheCallbackRunsOnce) {
    CatchFixture f;
    ASSERT_NE(f.fishing, nullptr);
    addPath();
    MapManager::instance()->setCurMapId(1);
    engine::Transform* dummy = f.fishing->player()->cameraDummy();
    ASSERT_NE(dummy, nullptr);
    const engine::Vector3 start = dummy->position();
    int closed = 0;
    ASSERT_NE(WindowHelper::openObserveMapWindow([&] { ++closed; }), nullptr);
    f.seconds(1.2f);  // the fade-in, then the path starts
    EXPECT_NE(engine::World::instance().findByPath(UIObserveMapWindow::kRootName), nullptr);
    f.seconds(4.f);
    EXPECT_GT(dummy->position().x, start.x + 1.f) << "the camera travels along the map";
    EXPECT_EQ(closed, 0);
    f.seconds(9.f - 4.2f + 0.5f + 0.5f);  // the rest of the path, the fade-out and the close
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(f.ui()->isOpenedByPath(UIObserveMapWindow::kPath));
    // Back where it was, not where the path ended; the rig's bobbing, resumed, moves it a little since.
    EXPECT_NEAR(dummy->position().x, start.x, 0.01f);
    EXPECT_NEAR(dummy->position().y, start.y, 0.25f);
    EXPECT_EQ(engine::World::instance().findByPath(UIObserveMapWindow::kRootName), nullptr);
    f.seconds(2.f);
    EXPECT_EQ(closed, 1);
}

TEST(ObserveMapWindow, AMapWithoutAPathEndsAtOnceWithALog) {
    CatchFixture f;
    MapManager::instance()->setCurMapId(2);  // its path row 37002 is not in the tables
    engine::Transform* dummy = f.fishing->player()->cameraDummy();
    const engine::Vector3 start = dummy->position();
    engine::testing::LogCapture log;
    int closed = 0;
    ASSERT_NE(WindowHelper::openObserveMapWindow([&] { ++closed; }), nullptr);
    f.seconds(1.f + 0.5f + 0.5f);
    EXPECT_TRUE(log.contains("no observe path for map 2"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(f.ui()->isOpenedByPath(UIObserveMapWindow::kPath));
    EXPECT_EQ(dummy->position(), start);
}
