// Catches at sea driven through the play window's fishing button with 1/60 s
// frames: the fish of a small fishing map patrol, notice the hook by its
// distance, nibble, refuse or bite, and the fishing states follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/render/ScreenCapture.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eTag.h"
#include "game/data/tables/CommonTable.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/flow/msg/MsgUIPopTriggerTextEffect.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/ui/catch/UISuccessWindowCreateData.h"
#include "game/data/text/StringHelper.h"
#include "game/data/keys/eString.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/world/fish/Fish.h"
#include "game/world/fish/FishLook.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/MapManager.h"
#include "game/world/map/RespawnWorks.h"
#include "tests/game/flow/FlowTaps.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PlayFixture.h"

using engine::Vector3;
using FE = FishingStateMachine::eCase;
using FS = Fish::eState;

namespace {

constexpr const char* kButton = "RootCanvas/UIPlayWindow/Bottom/FishingButton";
// The consumables of a cast, one of each kind: guard (ability 0: it keeps no
// fish away), hide (ability 0: no hiding), grade bait (ability 1: Small),
// fish bait and a light sinker (ability 0.6: the hook sinks slowly).
constexpr int kGuard = 94101, kHide = 94102, kGrade = 94103, kFishBait = 94104, kSinker = 94105;
constexpr int kMapId = 1;
constexpr int kFishUid = 7;

// Fixture Fish rows: 2 is Small with power 10 (the fixture rod's), 1 is
// Large, 5 Big (a decoration), 3 Small with power 15.
constexpr int kSmallFish = 2;

struct Catch : gametest::PlayFixture {
    gametest::RowPatch<CommonRow> baitHpRow{eTable::Common, 2};
    gametest::RowPatch<CommonRow> sinkSpeedRow{eTable::Common, 13};
    FishingFieldMap* map = nullptr;
    std::vector<FE> states;

    Catch() {
        engine::Random::seed(22);
        baitHpRow->value = "3";
        baitHpRow->initialize();
        sinkSpeedRow->value = "0.6";
        sinkSpeedRow->initialize();
        gametest::addRowsOnce<EquipmentItemTable>(eTable::EquipmentItem, kGuard, R"([
            {"id": 94101, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 1, "abilityValue": 0, "itemGradeType": 1},
            {"id": 94102, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 2, "abilityValue": 0, "itemGradeType": 1},
            {"id": 94103, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 3, "abilityValue": 1, "itemGradeType": 1},
            {"id": 94104, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 4, "abilityValue": 0, "itemGradeType": 1},
            {"id": 94105, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 5, "abilityValue": 0.6, "itemGradeType": 1}])");
        std::string items = "[";
        for (int id : {kGuard, kHide, kGrade, kFishBait, kSinker})
            items += std::string(id == kGuard ? "" : ",") + R"({"id": )" + std::to_string(id) +
                     R"(, "nameId": 1707, "descId": 1708, "type": 3, "typeNameId": 1709, "maxCount": 99,)"
                     R"( "defaultCount": 0, "iconName": "icon_item_guard1", "getSoundResId": 0, "useSoundResId": 0})";
        gametest::addRowsOnce<TotalItemTable>(eTable::TotalItem, kGuard, items + "]");
        if (auto* boats = db<UserBoatDB>(eDB::Boat)) {
            boats->acquire(1);
            boats->equip(1);
        }
        db<UserStatusDB>(eDB::Status)->calculate();
        if (!enterPlay()) return;
        GameUIManager::instance()->openWindow<UIPlayWindow>(UIPlayWindow::kPath,
                                                            std::make_shared<UIGameWindowCreateData>());
        h.runFrames(30);  // past the window's opening fade
    }
    ~Catch() {
        if (map) engine::destroyImmediate(map->entity());
    }

    // A fishing map holding the fish given as (Fish row, position), uids from kFishUid on.
    void seaWith(const std::vector<std::pair<int, Vector3>>& fishes) {
        engine::Entity* root = engine::Entity::create("FishingMapTest");
        root->setActive(false);
        map = root->addComponent<FishingFieldMap>();
        map->setMapId(kMapId);
        int uid = kFishUid;
        for (const auto& [tableId, at] : fishes) {
            engine::Node node(root->createChild("Fish" + std::to_string(uid)));
            node->transform()->setPosition(at);
            Fish* fish = FishLook::build(node, tableId, "fish_sardine", 1.f);
            fish->setUid(uid++);
            // A small life area around where it stands: it stays near the landing point.
            fish->m_lifeAreaDisX = 1.5f;
            fish->m_lifeAreaDisY = 0.8f;
        }
        root->setActive(true);
        map->initialize();
        MapManager::instance()->setFishingFieldMap(map);
        MapManager::instance()->setCurMapId(kMapId);
    }
    Fish* fish(int uid = kFishUid) const { return map->getFish(uid); }

    void frame() {
        h.runFrame();
        if (states.empty() || states.back() != player->getCurStateCase()) states.push_back(player->getCurStateCase());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    template <class F>
    bool until(F done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) frame();
        return done();
    }
    bool until(FE state, int maxFrames) {
        return until([&] { return player->getCurStateCase() == state; }, maxFrames);
    }
    void equipAll() {
        auto* items = db<UserItemDB>(eDB::Item);
        auto* equipment = db<UserEquipmentDB>(eDB::Equipment);
        for (int id : {kGuard, kHide, kFishBait, kGrade, kSinker}) items->acquire(id, 3);
        equipment->equip(eEquipmentType::GuardBait, kGuard);
        equipment->equip(eEquipmentType::HideBait, kHide);
        equipment->equip(eEquipmentType::FishBait, kFishBait);
        equipment->equip(eEquipmentType::GradeBait, kGrade);
        equipment->equip(eEquipmentType::Sinker, kSinker);
    }
    int stock(int id) const { return db<UserItemDB>(eDB::Item)->getCount(id); }
    int baitHp() const { return db<UserStatusDB>(eDB::Status)->curBaitHp(); }
    // The texts floated over the fishing view since the last clear.
    std::vector<std::string> fishingTexts() const {
        std::vector<std::string> out;
        for (const auto& m : flowtest::SentMsgs::of<MsgUIPopTriggerTextEffect>()) out.push_back(m->text());
        return out;
    }
    // Half a second of holding, then release: the cast flies to about 6 ahead of the boat.
    void cast() {
        ASSERT_TRUE(h.press(kButton));
        frames(29);
        ASSERT_TRUE(h.release(kButton));
        frame();
        ASSERT_EQ(player->getCurStateCase(), FE::Casting);
    }
    // Where that cast lands.
    Vector3 landing() const { return player->castingEndPointDummy()->position(); }
};

}  // namespace

// One Small fish near where the cast lands, bait HP 3, the fixture rod's
// power equal to the fish's: it notices the sinking hook, nibbles twice and
// bites at the last HP; the reel pulls it in and the success window keeps it.
TEST(FishCatch, AFullCatchThroughTheFishingButton) {
    Catch c;
    ASSERT_NE(c.player, nullptr);
    c.equipAll();
    TLib::Console::setLevel(TLib::Console::Trace);
    engine::testing::LogCapture log;

    // Arriving on the map takes three seconds with the screen blocked.
    c.player->setPosition({-8, 0, 0});
    c.player->setStateCase(FE::Enter);
    engine::Entity* blockObject = engine::findWithTag(eTag::ScreenBlock);
    auto* block = blockObject ? blockObject->getComponent<engine::ui::CanvasGroup>() : nullptr;
    ASSERT_NE(block, nullptr);
    c.frames(170);
    EXPECT_EQ(c.player->getCurStateCase(), FE::Enter);
    EXPECT_TRUE(block->blocksRaycasts());
    c.frames(12);
    ASSERT_EQ(c.player->getCurStateCase(), FE::Idle);
    EXPECT_FALSE(block->blocksRaycasts());
    c.frames(8);

    const float rootX = c.player->position().x;
    c.seaWith({{kSmallFish, {rootX + 6.2f, -1.6f, 0}}});
    Fish* fish = c.fish();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->getCurStateCase(), FS::Patrol);
    flowtest::SentMsgs::clear();
    flowtest::PlayedSounds::clear();
    c.states = {FE::Idle};

    c.cast();
    ASSERT_TRUE(c.until(FE::Reeling, 300));
    EXPECT_NEAR(c.hook->position().x, c.landing().x, 1e-3);  // the flight landed
    EXPECT_EQ(c.baitHp(), 3);
    EXPECT_EQ(fish->getCurStateCase(), FS::Patrol) << "a flying hook is no bait";

    // The fish comes for the bait three times: two nibbles, then the bite.
    std::vector<int> hps;
    std::vector<FS> fishStates{fish->getCurStateCase()};
    ASSERT_TRUE(c.until(
        [&] {
            if (hps.empty() || hps.back() != c.baitHp()) hps.push_back(c.baitHp());
            if (fishStates.back() != fish->getCurStateCase()) fishStates.push_back(fish->getCurStateCase());
            return c.hook->hangedFish() != nullptr;
        },
        60 * 30));
    EXPECT_EQ(hps, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(c.baitHp(), 0);
    EXPECT_EQ(c.hook->hangedFish(), fish);
    EXPECT_EQ(fish->getCurStateCase(), FS::Bite);
    EXPECT_EQ(std::count(fishStates.begin(), fishStates.end(), FS::AttackAndReturn), 2);
    EXPECT_EQ(c.fishingTexts(), (std::vector<std::string>{"2", "1", StringHelper::get(eString::Success)}));
    EXPECT_TRUE(c.db<UserPlayDB>(eDB::Play)->fishingFailed()) << "nibbles mark the cast";
    const auto sounds = flowtest::PlayedSounds::ids();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 11003), sounds.end());  // the bite's success sound

    // Holding reels in at the hanged speed, the fish on the line.
    ASSERT_TRUE(c.h.press(kButton));
    c.frames(2);
    EXPECT_FLOAT_EQ(c.hook->reelSpeedThisFrame(), c.db<UserStatusDB>(eDB::Status)->hangedReelSpeed());
    EXPECT_GT(c.db<UserStatusDB>(eDB::Status)->hangedReelSpeed(), c.db<UserStatusDB>(eDB::Status)->reelSpeed());
    c.frames(20);
    ASSERT_EQ(c.player->getCurStateCase(), FE::Reeling);
    {
        engine::platform::HeadlessFrontEnd fe;
        c.paintSkyAndSea();
        auto file = c.h.dataDir() / "reeling.png";
        engine::ScreenCapture::captureScreenshot(file);
        c.frame();
        std::error_code ec;
        std::filesystem::copy_file(file, std::filesystem::temp_directory_path() / "wavemoor_fish_reeling.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        auto pixels = engine::ScreenCapture::readScreenPixels();
        ASSERT_NE(pixels, nullptr);
        // The fish's art differs from the water around it.
        engine::Camera* cam = c.camera->m_mainCamera.get();
        const engine::Rect b = fish->getBounds();
        const Vector3 at = cam->worldToScreenPoint({b.x + b.width * 0.5f, b.y + b.height * 0.5f, 0});
        const Vector3 beside = cam->worldToScreenPoint({b.x + b.width * 0.5f, b.y - 1.5f, 0});
        const engine::Color ca = pixels->getPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        const engine::Color cb = pixels->getPixel(static_cast<int>(beside.x), static_cast<int>(beside.y));
        EXPECT_GT(std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b), 0.15f);
    }
    engine::physics::Rigidbody* tip = c.player->character()->rodEndBody();
    ASSERT_TRUE(c.until(FE::ReelingEnd, 60 * 10));
    EXPECT_GE(std::fabs(tip->position().y) + 0.2f, c.hook->distance()) << "the tip's height reached the line";
    c.h.release(kButton);
    c.frame();

    // Every consumable goes, the grade bait too, as a fish was caught.
    for (int id : {kGuard, kHide, kFishBait, kSinker, kGrade}) EXPECT_EQ(c.stock(id), 2) << id;
    EXPECT_EQ(c.db<UserPlayDB>(eDB::Play)->fishingSuccessCount(), 1);

    // The success window comes at 1.0 s of game time, not while time stands still.
    auto* ui = GameUIManager::instance();
    auto successOpen = [&] { return ui->getWindowByPath<UIGameWindow>(UISuccessWindowCreateData::kPath) != nullptr; };
    engine::Time::setTimeScale(0);
    c.frames(120);
    EXPECT_FALSE(successOpen());
    engine::Time::setTimeScale(1);
    c.frames(54);
    EXPECT_FALSE(successOpen());
    c.frames(8);
    ASSERT_TRUE(successOpen());
    EXPECT_EQ(c.player->getCurStateCase(), FE::Idle);
    c.frames(40);  // past the window's opening

    // "Keep": the fish goes to the hold; it is let go, hidden, with its respawn under this map and uid.
    const int held = c.db<UserCarryDB>(eDB::Carry)->count();
    ASSERT_TRUE(c.h.tap("RootCanvas/UISuccessWindow/Panel/CarryButton")) << "the keep button";
    c.frames(60);
    EXPECT_FALSE(successOpen());
    EXPECT_EQ(c.db<UserCarryDB>(eDB::Carry)->count(), held + 1);
    EXPECT_EQ(c.hook->hangedFish(), nullptr);
    EXPECT_FALSE(fish->entity()->activeSelf());
    EXPECT_EQ(fish->getCurStateCase(), FS::None);
    EXPECT_EQ(fish->entity()->parent(), c.map->entity()) << "back under its map";
    auto* works = GameSchedulerManager::instance();
    EXPECT_NE(works->GetScheduleWork(eScheduler::RespawnFish, RespawnWorks::key(kMapId, kFishUid)), nullptr);
    EXPECT_EQ(c.states,
              (std::vector<FE>{FE::Idle, FE::ControlPower, FE::Casting, FE::Reeling, FE::ReelingEnd, FE::Idle}));
}
