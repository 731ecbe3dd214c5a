// Applying a cloud blob is all or nothing: every rebuild and timed work is
// tried on the new objects first; the device's own works never reach the
// applied state.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "game/data/db/UserMapDB.h"
#include "game/data/save/SaveFile.h"
#include "tests/support/GameFixture.h"
#include "tests/game/data/save/RecoveryFixtures.h"

using namespace savetest;
using engine::platform::Files;

namespace {

std::vector<uint8_t> blob(const std::string& json) {
    const std::string text = SaveFile::encodeText(json, kIV, kKey);
    return {text.begin(), text.end()};
}

// A chest respawning on this device when the cloud data arrives.
void deviceChest(int uid) {
    GameSchedulerManager::instance()->CreateScheduler(eScheduler::RespawnChest, uid, gametest::kT0,
                                                      engine::TimeSpan::fromSeconds(60), nullptr, false);
}

}  // namespace

TEST(CloudApply, ARebuildThatFailsLeavesEveryDatabaseAndWorkAsItWas) {
    engine::testing::Harness h;
    auto* m = freshManager<RecoveryManager>();
    FormDB* form = m->getDB<FormDB>("Form");
    FragileDB* fragile = m->getDB<FragileDB>("Fragile");
    deviceChest(7);
    engine::testing::LogCapture log;

    EXPECT_FALSE(
        m->setCloudData(blob(R"({"databases":{"Form":{"$type":"FormDB, Assembly-Kelvar","count":3},)"
                             R"("Fragile":{"$type":"FragileDB, Assembly-Kelvar","value":9,"explode":true}}})")));
    EXPECT_TRUE(log.contains("Failed setCloudData(), nothing was changed"));
    EXPECT_TRUE(log.contains("'Fragile'"));
    // Form was rebuilt from the blob before the fault; it is the old object again.
    EXPECT_EQ(m->getDB<FormDB>("Form"), form);
    EXPECT_EQ(form->count, 1);
    EXPECT_EQ(m->getDB<FragileDB>("Fragile"), fragile);
    EXPECT_TRUE(hasWork(eScheduler::RespawnChest, 7));
    EXPECT_TRUE(hasWork(eScheduler::RespawnFish, 0));
    EXPECT_FALSE(hasWork(eScheduler::RespawnFish, 9));
    EXPECT_FALSE(Files::exists(savePath("Form")));
    // Still bound: a save writes the old object.
    form->save();
    EXPECT_NE(readSave(savePath("Form")).find(R"("count":1)"), std::string::npos);
}

TEST(CloudApply, AnAppliedBlobRunsOnlyItsOwnWorks) {
    engine::testing::Harness h;
    auto* m = freshManager<RecoveryManager>();
    deviceChest(7);
    EXPECT_TRUE(m->setCloudData(blob(R"({"databases":{"Form":{"$type":"FormDB, Assembly-Kelvar","count":3},)"
                                     R"("Fragile":{"$type":"FragileDB, Assembly-Kelvar","value":9}}})")));
    EXPECT_FALSE(hasWork(eScheduler::RespawnChest, 7));
    EXPECT_FALSE(hasWork(eScheduler::RespawnFish, 0));  // the replaced defaults' work
    EXPECT_TRUE(hasWork(eScheduler::RespawnFish, 9));
    EXPECT_EQ(m->getDB<FormDB>("Form")->count, 3);
    EXPECT_TRUE(m->getDB<FragileDB>("Fragile")->isInitialized());
    EXPECT_NE(readSave(savePath("Fragile")).find(R"("value":9)"), std::string::npos);
}

class CloudApplyGame : public gametest::GameTest {};

// The map database saves the chest respawns the scheduler holds: a chest
// taken on this device must not be written into the applied map.
TEST_F(CloudApplyGame, TheDevicesChestRespawnIsNotWrittenIntoTheAppliedMap) {
    const auto bytes = m->getCloudData();  // no chest respawning
    deviceChest(3);
    ASSERT_TRUE(m->setCloudData(bytes));
    EXPECT_EQ(gametest::savedJson("Map")["mapChests"], gametest::Json::object());
    EXPECT_FALSE(hasWork(eScheduler::RespawnChest, 3));
    EXPECT_TRUE(DBHelper::getDB<UserMapDB>(eDB::Map)->mapChests().empty());
}
