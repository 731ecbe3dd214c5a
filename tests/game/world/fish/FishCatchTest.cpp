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
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/CommonTable.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/flow/msg/MsgUIPopTriggerTextEffect.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/ui/catch/UISuccessWindowCreateData.h"
#include "game/data/text/LocalManager.h"
#include "game/data/text/StringHelper.h"
#include "game/data/keys/eString.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/data/keys/ePool.h"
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

constexpr const char* kButton = "RootCanvas/UIPlayWindow/Display/Bottom/FishingButton";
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

    explicit Catch(int baitHp = 3) : PlayFixture(later({.rig = true, .playWindow = false})) {
        engine::Random::seed(22);
        baitHpRow->value = std::to_string(baitHp);
        baitHpRow->initialize();
        sinkSpeedRow->value = "0.6";
        sinkSpeedRow->initialize();
        // The fixture's Common table has no wind-in speed after a failure; the game's is 9.
        gametest::addRowsOnce<CommonTable>(eTable::Common, 4, R"([{"id": 4, "value": "9"}])");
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
        // The HUD as the sea shows it once the boat has arrived.
        auto data = std::make_shared<UIPlayWindowCreateData>();
        data->mapFocus = eMapFocus::Fishing;
        UIPlayWindow* hud = WindowHelper::openPlayWindow(data);
        if (hud) hud->setActiveMainPanel(true, false);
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

// Casts that end without a catch, as one table. A refusal (grade, power)
// fails the cast at once: Fail, then ReelReturn after 1 s winds the hook in
// to the rest distance. A nibble leaves the cast marked, so its end costs
// the grade bait, resets the grade and shows the disappear effect; empty
// casts, also the one right after a catch, cost only the cast's consumables.
TEST(FishCatch, CastsThatEndWithoutACatchAsATable) {
    struct Case {
        const char* name;
        int baitHp;
        int fishTableId;  // 0: an empty sea
        eFishGradeType baitGrade;
        bool catchFirst;  // a catch, then this cast
        std::string text;  // the failure's floating text
        bool fails;  // the fishing state goes to Fail
        bool marked;  // the cast ends marked: grade bait used, grade reset, disappear effect
        int countByPower;
    };
    const std::string stars = "\u2605\u2605";
    const std::vector<Case> cases = {
        {"bait grade Large, fish grade Big", 1, 5, eFishGradeType::Large, false,
         "You need bait bigger than " + stars + "!", true, true, 0},
        {"rod power 10, fish power 15", 1, 3, eFishGradeType::Small, false, "Requires Rod Lv.2!", true, true, 1},
        {"a nibble, then reeled in", 3, kSmallFish, eFishGradeType::Small, false, "2", false, true, 0},
        {"an empty cast", 3, 0, eFishGradeType::Small, false, "", false, false, 0},
        {"an empty cast right after a catch", 1, kSmallFish, eFishGradeType::Small, true, "", false, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Catch c(k.baitHp);
        ASSERT_NE(c.player, nullptr);
        c.equipAll();
        // Without a grade bait the grade goes back to Small after a marked cast.
        c.db<UserEquipmentDB>(eDB::Equipment)->unequip(eEquipmentType::GradeBait);
        // A fast reel for the reeled-in cases.
        gametest::RowPatch<CommonRow> reel{eTable::Common, 9};
        reel->value = "4";
        reel->initialize();
        c.db<UserStatusDB>(eDB::Status)->calculate();
        c.db<UserStatusDB>(eDB::Status)->setCurBaitSize(k.baitGrade);
        c.player->setStateCase(FE::Idle);
        c.frames(8);
        const float rootX = c.player->position().x;
        if (k.fishTableId) c.seaWith({{k.fishTableId, {rootX + 6.2f, -1.6f, 0}}});
        else c.seaWith({});
        if (k.catchFirst) {
            c.cast();
            ASSERT_TRUE(c.until([&] { return c.hook->hangedFish() != nullptr; }, 60 * 30));
            ASSERT_TRUE(c.h.press(kButton));
            ASSERT_TRUE(c.until(FE::Idle, 60 * 10));
            c.h.release(kButton);
            c.frames(70);
            ASSERT_TRUE(c.h.tap("RootCanvas/UISuccessWindow/Panel/CarryButton"));
            c.frames(60);
            ASSERT_FALSE(c.fish()->entity()->activeSelf());
            c.db<UserStatusDB>(eDB::Status)->resetBaitHp();
        }
        auto* play = c.db<UserPlayDB>(eDB::Play);
        const int stockBefore = c.stock(kGuard);
        flowtest::SentMsgs::clear();
        c.states = {FE::Idle};

        c.cast();
        ASSERT_TRUE(c.until(FE::Reeling, 300));
        if (k.fails) {
            ASSERT_TRUE(c.until(FE::Fail, 60 * 30));
            EXPECT_EQ(c.fish()->getCurStateCase(), FS::EatAndReturn);
            EXPECT_EQ(c.baitHp(), 0);
            EXPECT_TRUE(play->fishingFailed());
            EXPECT_EQ(play->fishingFailedByPower(), k.countByPower > 0);
            c.frames(59);
            EXPECT_EQ(c.player->getCurStateCase(), FE::Fail);
            c.frames(2);
            EXPECT_EQ(c.player->getCurStateCase(), FE::ReelReturn) << "1 s after the failure";
            ASSERT_TRUE(c.until(FE::Idle, 60 * 20));
            EXPECT_LE(c.hook->distance(),
                      GameSettings::instance()->fishing().fishingLine.defaultFishLineDistance + 0.2f);
        } else {
            if (k.fishTableId && !k.catchFirst)
                ASSERT_TRUE(c.until([&] { return c.baitHp() == 2; }, 60 * 30)) << "the first nibble";
            else c.frames(60 * 4);  // nothing comes for the bait
            ASSERT_TRUE(c.h.press(kButton));
            ASSERT_TRUE(c.until(FE::Idle, 60 * 20));
            c.h.release(kButton);
        }
        c.frame();
        // ReelingEnd passes within its frame when nothing was caught.
        const std::vector<FE> expected =
            k.fails ? std::vector<FE>{FE::Idle, FE::ControlPower, FE::Casting, FE::Reeling,
                                      FE::Fail, FE::ReelReturn,   FE::Idle}
                    : std::vector<FE>{FE::Idle, FE::ControlPower, FE::Casting, FE::Reeling, FE::Idle};
        EXPECT_EQ(c.states, expected);
        EXPECT_EQ(c.hook->hangedFish(), nullptr);
        const auto texts = c.fishingTexts();
        if (k.text.empty()) EXPECT_TRUE(texts.empty());
        else EXPECT_NE(std::find(texts.begin(), texts.end(), k.text), texts.end()) << k.text;
        // The cast's consumables, one each; the grade bait is not equipped here.
        EXPECT_EQ(c.stock(kGuard), stockBefore - 1);
        EXPECT_EQ(c.stock(kSinker), stockBefore - 1);
        EXPECT_EQ(gametest::sentCount("MsgPopDisappearEffect") > 0, k.marked);
        EXPECT_EQ(c.db<UserStatusDB>(eDB::Status)->curBaitSize(), k.marked ? eFishGradeType::Small : k.baitGrade);
        EXPECT_FALSE(play->fishingFailed()) << "the marks are cleared for the next cast";
        EXPECT_FALSE(play->fishingFailedByPower());
        EXPECT_EQ(play->fishingFailedCountByPower(), k.countByPower);
    }
}

// What a fish does with the bait at its head, as a table: a Path fish stays
// where it is, so the hook is put at its head while a cast is reeled in.
TEST(FishCatch, TheBiteDecisionAsATable) {
    enum class Outcome { Nibble, RefusedGrade, RefusedPower, Bite, Away, KeepsFollowing };
    struct Case {
        const char* name;
        int baitHp;
        int fishTableId;
        eFishGradeType baitGrade;
        float guard;  // the guard bait's ability; 0: none equipped
        bool hidden;  // the hook hidden
        bool another;  // another fish already hangs on the hook
        bool reeling;  // false: the rod at rest (Idle) with the hook under water
        float rodPower;  // 0: the fixture rod's, 10
        Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"hit points 3: a nibble", 3, kSmallFish, eFishGradeType::Small, 0, false, false, true, 0, Outcome::Nibble},
        {"the last hit point, grade too low", 1, 1, eFishGradeType::Small, 0, false, false, true, 0,
         Outcome::RefusedGrade},
        {"the last hit point, rod too weak", 1, 3, eFishGradeType::Small, 0, false, false, true, 0,
         Outcome::RefusedPower},
        {"the last hit point, all enough", 1, kSmallFish, eFishGradeType::Small, 0, false, false, true, 0,
         Outcome::Bite},
        {"a Large bait for a Large fish", 1, 1, eFishGradeType::Large, 0, false, false, true, 0, Outcome::Bite},
        {"guard 2 keeps a Small fish away", 1, kSmallFish, eFishGradeType::Small, 2, false, false, true, 0,
         Outcome::Away},
        {"guard 2 does not keep a Big one", 1, 5, eFishGradeType::Big, 2, false, false, true, 30, Outcome::Bite},
        {"a hidden hook", 1, kSmallFish, eFishGradeType::Small, 0, true, false, true, 0, Outcome::Away},
        {"another fish on the hook", 1, kSmallFish, eFishGradeType::Small, 0, false, true, true, 0,
         Outcome::KeepsFollowing},
        {"no bait left", 0, kSmallFish, eFishGradeType::Small, 0, false, false, true, 0, Outcome::Away},
        {"a rod at rest", 3, kSmallFish, eFishGradeType::Small, 0, false, false, false, 0, Outcome::Away},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Catch c(std::max(k.baitHp, 1));
        ASSERT_NE(c.player, nullptr);
        gametest::addRowsOnce<EquipmentItemTable>(eTable::EquipmentItem, 94106, R"([
            {"id": 94106, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 1, "abilityValue": 2, "itemGradeType": 1}])");
        gametest::addRowsOnce<TotalItemTable>(eTable::TotalItem, 94106, R"([{"id": 94106, "nameId": 1707,
             "descId": 1708, "type": 3, "typeNameId": 1709, "maxCount": 99, "defaultCount": 0,
             "iconName": "icon_item_guard2", "getSoundResId": 0, "useSoundResId": 0}])");
        if (k.guard > 0) {
            c.db<UserItemDB>(eDB::Item)->acquire(94106, 1);
            c.db<UserEquipmentDB>(eDB::Equipment)->equip(eEquipmentType::GuardBait, 94106);
        }
        auto* status = c.db<UserStatusDB>(eDB::Status);
        status->setCurBaitSize(k.baitGrade);
        c.player->setStateCase(FE::Idle);
        c.frames(8);
        const float rootX = c.player->position().x;
        c.seaWith({{k.fishTableId, {rootX + 6.2f, -1.6f, 0}}, {kSmallFish, {rootX + 30, -1.6f, 0}}});
        Fish* fish = c.fish();
        fish->m_patrolType = Fish::ePatrolType::Path;
        if (k.another) c.hook->m_hangedFish = c.fish(kFishUid + 1);
        if (k.reeling) {
            c.cast();
            ASSERT_TRUE(c.until(FE::Reeling, 300));
        }
        if (k.hidden) c.hook->setExecuteHide(true, 10);
        if (k.rodPower > 0) status->setCheatPower(k.rodPower);
        while (status->curBaitHp() > k.baitHp) status->setDamage();  // the cast refilled the bait
        c.hook->setSinkSpeed(0);
        c.hook->setPosition(fish->getHeadPosition());
        const int hpBefore = status->curBaitHp();
        flowtest::SentMsgs::clear();
        c.frames(6);

        const FS state = fish->getCurStateCase();
        const auto texts = c.fishingTexts();
        switch (k.outcome) {
            case Outcome::Nibble:
                EXPECT_EQ(state, FS::AttackAndReturn);
                EXPECT_EQ(status->curBaitHp(), hpBefore - 1);
                EXPECT_EQ(texts, std::vector<std::string>{std::to_string(hpBefore - 1)});
                EXPECT_TRUE(c.db<UserPlayDB>(eDB::Play)->fishingFailed());
                break;
            case Outcome::RefusedGrade:
            case Outcome::RefusedPower: {
                EXPECT_EQ(state, FS::EatAndReturn);
                EXPECT_EQ(status->curBaitHp(), 0);
                EXPECT_EQ(c.player->getCurStateCase(), FE::Fail);
                const std::string want =
                    k.outcome == Outcome::RefusedGrade ? "You need bait bigger than \u2605!" : "Requires Rod Lv.2!";
                EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
                EXPECT_EQ(c.db<UserPlayDB>(eDB::Play)->fishingFailedByPower(), k.outcome == Outcome::RefusedPower);
                break;
            }
            case Outcome::Bite:
                EXPECT_EQ(state, FS::Bite);
                EXPECT_EQ(c.hook->hangedFish(), fish);
                EXPECT_EQ(fish->entity()->parent(), c.hook->m_hangedDummy->entity()) << "hung on the hook";
                EXPECT_EQ(status->curBaitHp(), 0);
                EXPECT_EQ(texts, std::vector<std::string>{"Hooked!"});
                break;
            case Outcome::Away:
                EXPECT_EQ(state, FS::Patrol);
                EXPECT_EQ(status->curBaitHp(), hpBefore);
                EXPECT_TRUE(texts.empty());
                EXPECT_EQ(c.hook->hangedFish(), nullptr);
                break;
            case Outcome::KeepsFollowing:
                EXPECT_EQ(state, FS::Follow);
                EXPECT_EQ(status->curBaitHp(), hpBefore);
                EXPECT_NE(c.hook->hangedFish(), fish);
                break;
        }
        // A guarded or hidden hook shows the question mark once per approach.
        const bool questioned = (k.guard > 0 && k.outcome == Outcome::Away) || k.hidden;
        EXPECT_EQ(GamePoolManager::instance()->getPoolPopCount(ePool::QuestionEffect), questioned ? 1 : 0);
        c.hook->m_hangedFish = nullptr;
    }
}

// A caught fish waits hidden for its respawn time on scheduler time (the
// frame's real time, at most 0.2 s a frame, also while game time stands
// still), also on a new copy of its map, and comes back patrolling; a summon
// fish is never scheduled and shows only when summoned.
TEST(FishCatch, ACaughtFishRespawnsOnSchedulerTime) {
    Catch c;
    ASSERT_NE(c.player, nullptr);
    c.seaWith(
        {{kSmallFish, {c.player->position().x + 6, -1.6f, 0}}, {kSmallFish, {c.player->position().x + 9, -1.6f, 0}}});
    Fish* fish = c.fish();
    Fish* summon = c.fish(kFishUid + 1);
    fish->m_respawnTime = 60;
    summon->setSummonTableId(3);
    auto* works = GameSchedulerManager::instance();
    const int key = RespawnWorks::key(kMapId, kFishUid);

    fish->reserveRespawn();
    EXPECT_FALSE(fish->entity()->activeSelf());
    EXPECT_EQ(fish->getCurStateCase(), FS::None);
    ASSERT_NE(works->GetScheduleWork(eScheduler::RespawnFish, key), nullptr);
    summon->reserveRespawn();
    EXPECT_EQ(works->GetScheduleWork(eScheduler::RespawnFish, RespawnWorks::key(kMapId, kFishUid + 1)), nullptr);
    EXPECT_EQ(works->GetScheduleWorkCount(eScheduler::RespawnFish), 1) << "a summon fish is never scheduled";

    engine::Time::setTimeScale(0);
    c.h.runFrames(150, 0.5f);  // 30 s counted
    engine::Time::setTimeScale(1);
    // Sailing back to the same map: a new copy keeps the fish waiting.
    engine::destroyImmediate(c.map->entity());
    c.map = nullptr;
    c.seaWith({{kSmallFish, {c.player->position().x + 6, -1.6f, 0}}});
    fish = c.fish();
    EXPECT_EQ(fish->getCurStateCase(), FS::None);
    c.frames(5);
    EXPECT_FALSE(fish->entity()->activeSelf()) << "visibility does not show a waiting fish";
    c.h.runFrames(148, 0.2f);  // to 59.6 s
    EXPECT_EQ(fish->getCurStateCase(), FS::None);
    c.h.runFrames(4, 0.2f);
    EXPECT_EQ(fish->getCurStateCase(), FS::Patrol);
    EXPECT_TRUE(fish->entity()->activeSelf());
    c.frame();
    EXPECT_EQ(works->GetScheduleWork(eScheduler::RespawnFish, key), nullptr);
}

// Summon fish fade in and out over a second; one told to go while hidden goes at once.
TEST(FishCatch, SummonFishFadeInAndOut) {
    Catch c;
    ASSERT_NE(c.player, nullptr);
    c.seaWith({{kSmallFish, {c.player->position().x + 6, -1.6f, 0}}});
    Fish* fish = c.fish();
    fish->setSummonTableId(4);
    fish->reset();
    ASSERT_FALSE(fish->entity()->activeSelf());
    c.map->setActiveSummon(4, false, false);  // hidden already: reset at once, no fade
    EXPECT_FALSE(fish->entity()->activeSelf());
    c.map->setActiveSummon(4, true, false);
    EXPECT_TRUE(fish->isSummoned());
    EXPECT_TRUE(fish->entity()->activeSelf());
    c.frames(30);
    EXPECT_NEAR(fish->alpha(), 0.5f, 0.05f);
    c.frames(32);
    EXPECT_FLOAT_EQ(fish->alpha(), 1.f);
    c.map->setActiveSummon(4, false, false);
    c.frames(30);
    EXPECT_TRUE(fish->entity()->activeSelf());
    EXPECT_NEAR(fish->alpha(), 0.5f, 0.05f);
    c.frames(32);
    EXPECT_FALSE(fish->entity()->activeSelf());
    EXPECT_FALSE(fish->isSummoned());
    EXPECT_FLOAT_EQ(fish->alpha(), 1.f) << "reset for the next summon";
    EXPECT_EQ(c.map->getSummonFish(4, kSmallFish), nullptr) << "grouped when the map was set up";
    EXPECT_EQ(c.map->getSummonFishList(9), nullptr);
}

// The map shows a patrolling fish only while the camera sees it; the first
// test after the set-up activates exactly the fish in view, and fish out of
// view are not driven. A fish of a summon group is hidden by any visibility
// event, also while summoned.
TEST(FishCatch, PatrollingFishAreShownOnlyInTheCamerasView) {
    Catch c;
    ASSERT_NE(c.player, nullptr);
    c.player->setStateCase(FE::Idle);
    c.frames(8);
    const float x = c.camera->m_mainCamera->transform()->position().x;
    c.seaWith({{kSmallFish, {x + 2, -2, 0}}, {kSmallFish, {x + 80, -2, 0}}, {kSmallFish, {x - 2, -2, 0}}});
    Fish* near = c.fish(kFishUid);
    Fish* far = c.fish(kFishUid + 1);
    Fish* summon = c.fish(kFishUid + 2);
    summon->setSummonTableId(5);
    EXPECT_FALSE(near->entity()->activeSelf()) << "all hidden until the first test";
    const Vector3 farAt = far->transform()->position();
    c.frame();
    EXPECT_TRUE(near->entity()->activeSelf());
    EXPECT_FALSE(far->entity()->activeSelf());
    EXPECT_FALSE(summon->entity()->activeSelf()) << "a visibility event hides a summon fish";
    const Vector3 nearAt = near->transform()->position();
    c.frames(30);
    EXPECT_EQ(far->transform()->position(), farAt) << "out of view, not driven";
    EXPECT_NE(near->transform()->position(), nearAt) << "in view, patrolling";
    EXPECT_EQ(near->getCurStateCase(), FS::Patrol);
    EXPECT_EQ(c.map->bounds()[0].radius, 1.f) << "the radius is the grade";

    // Swimming out of view hides it; the sphere follows the fish while it is driven.
    near->transform()->setPosition({x + 60, -2, 0});
    c.frames(2);
    EXPECT_FALSE(near->entity()->activeSelf());
    EXPECT_EQ(near->getCurStateCase(), FS::Patrol);
}
