// The player rig at sea, driven through the play window's fishing button and
// move panel with 1/60 s frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/keys/eTag.h"
#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/world/Camera.h"
#include "framework/core/console/Console.h"
#include "framework/core/math/HelperTrajectory.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eCharacterAni.h"
#include "game/data/save/DBHelper.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgChangeBoat.h"
#include "game/flow/msg/MsgChangeCharacter.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/fishing/FishingStates.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/flow/FlowRows.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"
#include "tests/support/PlayFixture.h"

using engine::Vector3;
using engine::testing::Harness;
using FE = FishingStateMachine::eCase;

namespace {

// Plays casts, boat trips, costume changes and the arrival at sea, and checks states, positions,
// stock and the camera frame by frame. Sea prepares saved data, enters the play scene and opens
// the HUD; a test then puts the player in a state, runs a few frames so that Idle is ready, and
// acts through the button, the pointer or the player itself. A cast goes from Idle through
// ControlPower, Casting and Reeling back to Idle, with the hook, line and camera following it. The
// launch angle and settings tests need no scene and use a bare Harness.
constexpr int kGuard = 93101, kHide = 93102, kFishBait = 93104, kGrade = 93103, kSinker = 3021;
constexpr const char* kButton = "RootCanvas/UIPlayWindow/Display/Bottom/FishingButton";

// The members used below but not declared here, such as player, camera, states and h, come from
// the base fixture and are of use only once enterPlay() has succeeded.
struct Sea : gametest::PlayFixture {
    Sea() : PlayFixture(later({.rig = true, .playWindow = false})) {
        // One row for each kind of bait, with equipmentType 1 to 4. The sinker 3021 has no row
        // here, so it depends on a row that the tables already hold.
        gametest::addRowsOnce<EquipmentItemTable>(eTable::EquipmentItem, kGuard, R"([
            {"id": 93101, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 1, "abilityValue": 0, "itemGradeType": 1},
            {"id": 93102, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 2, "abilityValue": 4, "itemGradeType": 1},
            {"id": 93103, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 3, "abilityValue": 3, "itemGradeType": 1},
            {"id": 93104, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 4, "abilityValue": 0, "itemGradeType": 1}])");
        // The same four ids need item rows as well, because equipAll() first acquires them as
        // items and then equips them. A new test bait therefore goes into both tables.
        gametest::addRowsOnce<TotalItemTable>(eTable::TotalItem, kGuard, R"([
            {"id": 93101, "nameId": 1707, "descId": 1708, "type": 3, "typeNameId": 1709, "maxCount": 99, "defaultCount": 0, "iconName": "icon_item_guard1", "getSoundResId": 0, "useSoundResId": 0},
            {"id": 93102, "nameId": 1707, "descId": 1708, "type": 3, "typeNameId": 1709, "maxCount": 99, "defaultCount": 0, "iconName": "icon_item_hide1", "getSoundResId": 0, "useSoundResId": 0},
            {"id": 93103, "nameId": 1707, "descId": 1708, "type": 3, "typeNameId": 1709, "maxCount": 99, "defaultCount": 0, "iconName": "icon_item_gradebait3", "getSoundResId": 0, "useSoundResId": 0},
            {"id": 93104, "nameId": 1707, "descId": 1708, "type": 3, "typeNameId": 1709, "maxCount": 99, "defaultCount": 0, "iconName": "icon_item_guard2", "getSoundResId": 0, "useSoundResId": 0}])");
        if (auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat)) {
            // The boat is owned before it is equipped, and the status is calculated after both, so
            // that the figures are worked out with the boat in place.
            boats->acquire(1);
            boats->equip(1);
        }
        if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
        // A constructor cannot hold a fatal assertion, so a failed entry just returns. This is why
        // the tests that build a Sea begin with ASSERT_NE on the player.
        if (!enterPlay()) return;
        // The HUD as the sea shows it once the boat has arrived.
        auto data = std::make_shared<UIPlayWindowCreateData>();
        data->mapFocus = eMapFocus::Fishing;
        UIPlayWindow* hud = WindowHelper::openPlayWindow(data);
        if (hud) hud->setActiveMainPanel(true, false);
        h.runFrames(30);  // past the window's opening fade
    }
    // Gives three of each consumable and fills the five slots. With a stock of 3, an item that a
    // cast uses is left at 2 and one it spares stays at 3.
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
};

}  // namespace

// One full cast that catches nothing, checked three ways: by the states seen frame by frame, by
// the state names in the log, and by what is left of the consumables.
TEST(Rig, EmptyCastThroughTheFishingButtonGoesRoundTheStatesAndUsesTheConsumables) {
    Sea s;
    ASSERT_NE(s.player, nullptr);
    s.equipAll();
    // The state names are read back from the log at the end, so the level is lowered to Trace and
    // the capture opened before the first setStateCase(). Otherwise the leading "Idle" would be
    // absent from the list.
    TLib::Console::setLevel(TLib::Console::Trace);
    engine::testing::LogCapture log;
    auto* play = s.db<UserPlayDB>(eDB::Play);
    play->setFishingFailed(true);  // left by an earlier cast: must not cost this empty cast a grade bait
    play->setFishingFailedByPower(true);
    s.player->setStateCase(FE::Idle);
    s.frames(8);  // Idle's steps pass, a frame each, with only the play window open
    ASSERT_EQ(s.player->getCurStateCase(), FE::Idle);
    const float rootX = s.player->position().x;
    auto* status = s.db<UserStatusDB>(eDB::Status);
    // This is the length that the gauge scales: the cast goes 5 ahead plus gauge times 2, so a
    // gauge of 0.6 lands 6.2 ahead of the boat.
    status->setCheatLength(2);

    constexpr int K = 30;  // half a second of holding: the gauge at 30 x 1/60 x 1.2 = 0.6
    ASSERT_TRUE(s.h.press(kButton));
    s.frame();
    EXPECT_EQ(s.player->getCurStateCase(), FE::ControlPower);
    // By the first frame of ControlPower both flags set above are false again, which is what
    // spares the grade bait later on.
    EXPECT_FALSE(play->fishingFailed());
    EXPECT_FALSE(play->fishingFailedByPower());
    // With the frame above this makes 29 frames of holding, about 0.58 on the gauge, inside the
    // 0.5 to 0.65 accepted below.
    s.frames(K - 2);
    // The gauge is read before the release because the landing point is worked out from it. One
    // more frame of charging would add 0.02 to the gauge and 0.04 to the distance, more than the
    // 0.01 tolerance allows.
    const float power = GameUIManager::instance()
                            ->getWindowByPath<UIPlayWindow>(UIPlayWindow::kPath)
                            ->m_uiPlayCastingPowerGauge->m_imgGauge->fillAmount();
    ASSERT_TRUE(s.h.release(kButton));
    s.frame();
    ASSERT_EQ(s.player->getCurStateCase(), FE::Casting);
    EXPECT_GT(power, 0.5f);
    EXPECT_LT(power, 0.65f);
    // The dummy has to be in place by the first Casting frame, since the flight path is later
    // compared with it.
    EXPECT_NEAR(s.player->castingEndPointDummy()->position().x, rootX + 5 + power * 2, 0.01f);

    // The wind-up, then the casting event releases the hook on its path.
    ASSERT_TRUE(s.until(FE::Reeling, 240));
    FishHook* hook = s.player->fishHook();
    const auto& path = hook->flyPoints();
    // There is one point for each of the 30 trajectory segments in the settings. The path must end
    // at the dummy in x and at height 0, the water line.
    ASSERT_EQ(path.size(), 30u);
    EXPECT_NEAR(path.back().x, s.player->castingEndPointDummy()->position().x, 1e-3);
    EXPECT_NEAR(path.back().y, 0.f, 1e-3);
    EXPECT_NEAR(hook->position().x, path.back().x, 1e-3);  // landed where the path ends
    EXPECT_EQ(hook->curState(), FishHook::eState::Reeling);
    // Once the hook is down, the camera leaves its casting zoom and follows the hook itself, not
    // the boat.
    EXPECT_EQ(s.camera->curStateCase(), CameraStateMachine::eCase::Follow);
    EXPECT_EQ(s.camera->target(), hook->transform());

    // Holding reels the hook in until it is at the rod tip's height (the
    // fixture's reel is slow, 0.25 a second; the hook is kept from sinking).
    hook->setSinkSpeed(0);
    ASSERT_TRUE(s.h.press(kButton));

    // 2400 frames are 40 s. At 0.25 a second that is enough for 10 units of reeling, well over the
    // cast of about 6.2.
    ASSERT_TRUE(s.until(FE::Idle, 2400));
    EXPECT_EQ(s.player->character()->animationName(), eCharacterAni::Hook);
    s.frame();
    // The button is still held when Idle begins. Neither that old hold nor its release may start a
    // new cast, so the state is checked again two frames later.
    s.h.release(kButton);
    s.frames(2);
    EXPECT_EQ(s.player->getCurStateCase(), FE::Idle);
    // The two lists differ on purpose: the log also names ReelingEnd, which the fixture's list
    // does not show between Reeling and Idle.
    EXPECT_EQ(s.states, (std::vector<FE>{FE::Idle, FE::ControlPower, FE::Casting, FE::Reeling, FE::Idle}));
    std::vector<std::string> entered;
    for (const auto& line : log.lines())
        if (line.text.find("FishingState : ") != std::string::npos)
            entered.push_back(line.text.substr(line.text.find(": ") + 2));
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "ControlPower", "Casting", "Reeling", "ReelingEnd", "Idle"}));
    // Guard, hide, fish bait and sinker: one each; the grade bait stays.
    EXPECT_EQ(s.stock(kGuard), 2);
    EXPECT_EQ(s.stock(kHide), 2);
    EXPECT_EQ(s.stock(kFishBait), 2);
    EXPECT_EQ(s.stock(kSinker), 2);
    // The grade bait is spared because the failed flags from the earlier cast were cleared when
    // the power gauge started.
    EXPECT_EQ(s.stock(kGrade), 3);
    EXPECT_EQ(hook->curState(), FishHook::eState::Idle);
    s.frames(40);  // "hook" plays once and "idle" follows
    EXPECT_EQ(s.player->character()->animationName(), eCharacterAni::Idle);
}

TEST(Rig, FlightLandsAfterSegmentMinusOneStepsAndTheCameraGetsTheFlightTime) {
    Sea s;
    ASSERT_NE(s.player, nullptr);
    s.player->setStateCase(FE::Idle);
    s.frames(8);
    s.h.press(kButton);
    s.frame();
    s.h.release(kButton);  // at once: the gauge is empty, the cast goes 5 ahead
    s.frame();
    ASSERT_EQ(s.player->getCurStateCase(), FE::Casting);
    // The camera enters its Casting case when the hook is let go, after the wind-up. Waiting for
    // that moment makes it time zero for the flight and zoom measurements below.
    ASSERT_TRUE(s.h.runUntil([&] { return s.camera->curStateCase() == CameraStateMachine::eCase::Casting; }, 120));
    FishHook* hook = s.player->fishHook();
    const float total = hook->totalFlyTime();
    ASSERT_EQ(s.camera->curStateArgs().size(), 1u);
    // any_cast throws unless the argument was stored as exactly a float, so this checks its type
    // as well as its value.
    EXPECT_FLOAT_EQ(std::any_cast<float>(s.camera->curStateArgs()[0]), total);
    EXPECT_NEAR(hook->flyPoints().back().x, s.player->castingEndPointDummy()->position().x, 1e-3f);
    // One path segment per total / segment seconds: segment - 1 of them fly.
    const int segment = GameSettings::instance()->fishing().trajectory.segment;
    // The path has segment points and so segment - 1 steps between them. With 30 segments and a
    // total of 1.2 s the hook lands after 1.2 x 29 / 30 = 1.16 s.
    const float flight = total * static_cast<float>(segment - 1) / static_cast<float>(segment);
    // The camera zooms out to 9.5 by 0.3 t, holds to 0.7 t and is back in at 4.2 by 1.4 t.
    engine::Camera* cam = s.camera->m_mainCamera.get();
    ASSERT_NE(cam, nullptr);
    std::vector<std::pair<float, float>> sizes;  // (seconds since the release, size)
    int frames = 0, flightFrames = -1;
    // Sampling goes on to 1.5 t so that the end of the zoom at 1.4 t is covered. The cap of 600
    // frames ends the loop if the total is absurdly long.
    while (frames < 600 && frames * Harness::kFrame < 1.5f * total) {
        s.frame();
        ++frames;
        // Keeps the first frame on which the player has left Casting; -1 means that it has not
        // happened yet.
        if (flightFrames < 0 && s.player->getCurStateCase() != FE::Casting) flightFrames = frames;
        sizes.emplace_back(frames * Harness::kFrame, cam->orthographicSize());
    }
    EXPECT_EQ(s.player->getCurStateCase(), FE::Reeling);
    EXPECT_NEAR(flightFrames * Harness::kFrame, flight, 2.5f * Harness::kFrame);
    // Returns the first sample at or after t, or the last one when t lies beyond the samples. It
    // needs at least one sample.
    auto sizeAt = [&](float t) {
        for (auto& [at, size] : sizes)
            if (at >= t) return size;
        return sizes.back().second;
    };
    // The samples are taken three frames inside the level stretch at either end, and three frames
    // after the return, so that a frame of delay does not read a size still in motion.
    EXPECT_NEAR(sizeAt(0.3f * total + 3 * Harness::kFrame), 9.5f, 0.05f);
    EXPECT_NEAR(sizeAt(0.7f * total - 3 * Harness::kFrame), 9.5f, 0.05f);
    EXPECT_NEAR(sizeAt(1.4f * total + 3 * Harness::kFrame), 4.2f, 0.05f);
}

// Works on setFlyPoints() alone with three bare entities, so distance and height can be chosen
// freely. The launch angle is not exposed, so it is worked back from the first two path points.
TEST(Rig, LaunchAngleAgainstDistance) {
    Harness h;
    engine::Entity* start = engine::Entity::create("Start");
    engine::Entity* end = engine::Entity::create("End");
    engine::Entity* hookEntity = engine::Entity::create("Hook");
    auto* hook = hookEntity->addComponent<FishHook>();
    struct Row {
        float d, startY, expectAngle;
    };
    // Default angle 45: flat below 40, then 0.1 degree less per unit; a launch
    // below the aim line is raised until a real speed reaches the target.
    const std::vector<Row> rows = {{39.9f, 1.3f, 45}, {40, 1.3f, 41}, {100, 1.3f, 35},
                                   {300, 1.3f, 15},   {500, 1.3f, 0}, {500, -5.f, 1}};
    // At 100 the angle is 45 - 10 = 35. At 500 it would be -5, but from 1.3 up the aim line is at
    // about -0.15 degrees, so the launch is raised to 0. From 5 below the water the aim line is at
    // about 0.57, and the launch is raised to 1.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.d);
        start->transform()->setPosition({0, r.startY, 0});
        start->transform()->setEulerAngles({0, 0, 0});
        end->transform()->setPosition({r.d, 0, 0});
        ASSERT_TRUE(hook->setFlyPoints(start->transform(), end->transform()));
        const auto& path = hook->flyPoints();
        ASSERT_GE(path.size(), 3u);
        const Vector3 d = path[1] - path[0];
        // The 30 points are spaced total / 29 apart in time. Adding back the fall of the first
        // step, half of g times the step squared, leaves the straight launch direction, whose
        // angle atan2 gives. The 29 has to change if the segment count does.
        const float angle =
            std::atan2(d.y + 0.5f * 9.81f * std::pow(hook->totalFlyTime() / 29.f, 2.f), d.x) * engine::math::Rad2Deg;
        EXPECT_NEAR(angle, r.expectAngle, 0.05f);
        // The tolerance grows with the distance beyond 50: it is 0.01 up to there and 0.1 at 500,
        // as float error grows with the size of the numbers.
        EXPECT_NEAR(path.back().x, r.d, 1e-2f * std::max(1.f, r.d / 50));
        EXPECT_NEAR(path.back().y, 0.f, 1e-2f);
        // An angle with no real launch speed would put a NaN into the time, and this catches it.
        EXPECT_TRUE(std::isfinite(hook->totalFlyTime()));
    }
}

TEST(Rig, BoatSpeedProfileAndLimitsAsAFrameTable) {
    Sea s;
    ASSERT_NE(s.player, nullptr);
    auto* status = s.db<UserStatusDB>(eDB::Status);
    const float speed = status->boatSpeed();
    ASSERT_GT(speed, 0.f);
    // The map limit is far away, so the boat limit of 6 is the nearer one, and the start at 3
    // leaves room to move.
    s.player->setBoatMoveEndPosX(6);
    s.player->setMapMoveEndPosX(100);
    s.player->setPosition({3, 0, 0});
    const float dt = Harness::kFrame;
    // Steering right raises the speed by 0.6 x speed a second; nothing moves until it passes 0.35.
    std::vector<float> xs, accs;
    for (int i = 0; i < 40; ++i) {
        // Steering has to be given again before each frame. As soon as the calls stop, the boat
        // counts as released and slows down, which the second half relies on.
        s.player->moveboat(Player::MoveDirection::Right);
        s.h.runFrame();
        xs.push_back(s.player->position().x);
        accs.push_back(s.player->acceleration());
    }
    // The first frame on which the speed can reach 0.35. With a speed of 2 the gain is 0.02 a
    // frame, 0.35 / 0.02 = 17.5, so frame 18. The small subtraction keeps float noise from pushing
    // a whole quotient up by one.
    const int firstMove = static_cast<int>(std::ceil(0.35f / (speed * dt * 0.6f) - 1e-4f));
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(accs[i], std::min(speed, speed * dt * 0.6f * (i + 1)), 1e-4f);
        if (i + 1 < firstMove) {
            // Exact equality is meant: below the threshold the position must not be touched at
            // all, not even by a tiny step.
            EXPECT_EQ(xs[i], 3.f);
        }
    }
    EXPECT_GT(xs.back(), 3.f);
    // Released: it slows by 0.5 x speed a second and stands still at 0.35 or less.
    float before = s.player->acceleration();
    s.h.runFrame();
    EXPECT_NEAR(s.player->acceleration(), before - speed * dt * 0.5f, 1e-4f);
    // The 40 steered frames reach at most 0.4 x speed, which is lost in 0.8 s at 0.5 x speed a
    // second, so 600 frames are ample.
    s.h.runFrames(600);
    EXPECT_LE(s.player->acceleration(), 0.35f);
    const float stopped = s.player->position().x;
    s.h.runFrames(10);
    EXPECT_EQ(s.player->position().x, stopped);

    // Against the limits: held toward each end it stops there with the speed zeroed.
    struct Limit {
        Player::MoveDirection dir;
        float boatEnd, mapEnd, expect;
    };
    // The nearer of the two right-hand limits counts: 6 against 100 stops at 6, and 50 against 8
    // stops at 8. To the left the end is 0 whatever the limits are.
    for (const Limit& l :
         {Limit{Player::MoveDirection::Right, 6, 100, 6}, Limit{Player::MoveDirection::Right, 50, 8, 8},
          Limit{Player::MoveDirection::Left, 6, 100, 0}}) {
        // Clears the speed left over from the row before, so that each row starts from rest at 4.
        s.player->stopBoat();
        s.player->setBoatMoveEndPosX(l.boatEnd);
        s.player->setMapMoveEndPosX(l.mapEnd);
        s.player->setPosition({4, 0, 0});
        bool zeroed = false;
        for (int i = 0; i < 1200; ++i) {
            s.player->moveboat(l.dir);
            s.h.runFrame();
            // One frame at the end with zero speed is enough. Steering goes on after it, so later
            // frames need not read zero.
            zeroed = zeroed || (s.player->position().x == l.expect && s.player->acceleration() == 0.f);
            EXPECT_LE(s.player->position().x, std::min(l.boatEnd, l.mapEnd) + 1e-4f);
            EXPECT_GE(s.player->position().x, 0.f);
        }
        EXPECT_EQ(s.player->position().x, l.expect);
        EXPECT_TRUE(zeroed);
    }
}

TEST(Rig, BobbingRunsOnePairPausesAndRestarts) {
    Sea s;
    ASSERT_NE(s.player, nullptr);
    // The bobbing is a pair of tweens. Starting twice must leave 2 and not 4, or two pairs would
    // drive the same dummy.
    s.player->startTweener();
    s.player->startTweener();  // a second entry to the sea replaces the pair
    EXPECT_EQ(s.player->bobbingTweenCount(), 2u);
    s.h.runFrames(60);
    const float y = s.player->rootDummy()->localPosition().y;
    EXPECT_GT(y, 0.01f);
    // Pausing brings the count to 0 and leaves the dummy at its present height. Resuming starts a
    // new pair and puts the height back to 0 before any frame runs.
    s.player->pauseTwenner();
    EXPECT_EQ(s.player->bobbingTweenCount(), 0u);
    s.h.runFrames(30);
    EXPECT_EQ(s.player->rootDummy()->localPosition().y, y);  // paused: nothing bobs
    s.player->resumeTwenner();
    EXPECT_EQ(s.player->bobbingTweenCount(), 2u);
    EXPECT_EQ(s.player->rootDummy()->localPosition().y, 0.f);  // from the beginning
    s.h.runFrames(30);
    EXPECT_GT(s.player->rootDummy()->localPosition().y, 0.f);
}

TEST(Rig, CostumeAndBoatChangesRebindTheRig) {
    Sea s;
    ASSERT_NE(s.player, nullptr);
    FishHook* hook = s.player->fishHook();
    Character* c = s.player->character();
    // The old rod tip is kept for comparison only. The hook's joint and the line's start both hang
    // on this entity, so both have to move over when the costume changes.
    engine::Entity* oldTip = c->rodEndRigidbody();
    ASSERT_NE(oldTip, nullptr);
    EXPECT_EQ(hook->jointBody(), oldTip);
    auto* characters = s.db<UserCharacterDB>(eDB::Character);
    characters->equip(2);
    // Equipping alone changes the saved choice; the message makes the rig take it up. No frame
    // runs before the checks, so the rebinding has to be complete when addMsg() returns.
    GameMsgManager::instance()->addMsg(std::make_shared<MsgChangeCharacter>());
    engine::Entity* tip = c->rodEndRigidbody();
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip, oldTip);
    EXPECT_EQ(c->characterId(), 2);
    EXPECT_EQ(hook->jointBody(), tip);
    EXPECT_EQ(s.player->fishLine()->start(), tip->transform());
    // Two seconds for the hook to swing in under the new tip before its distance is measured.
    s.h.runFrames(120);
    // The rope limit holds the hook to the new tip.
    const Vector3 d = hook->position() - tip->transform()->position();
    // The rope limit is 1.54, with 0.05 of slack for the physics. Depth is left out, since only x
    // and y are measured.
    EXPECT_LE(std::hypot(d.x, d.y), 1.54f + 0.05f);
    // The line's start follows the new tip (a frame of animation behind at most).
    EXPECT_LT(Vector3::distance(s.player->fishLine()->verlet().particles.front()->pos, tip->transform()->position()),
              0.1f);

    // A costume the table does not have falls back to costume 1; a boat row that is missing leaves no boat.
    c->setCharacter(77);
    EXPECT_EQ(c->characterId(), 1);
    EXPECT_NE(c->rodEndRigidbody(), nullptr);
    // A boat that exists is set first, so the null model after 77 is known to come from the absent
    // row.
    s.player->boat()->setBoat(2);
    EXPECT_EQ(s.player->boat()->boatId(), 2);
    EXPECT_NE(s.player->boat()->boatModel(), nullptr);
    s.player->boat()->setBoat(77);
    EXPECT_EQ(s.player->boat()->boatModel(), nullptr);
    s.player->boat()->flipParticle(true);  // without a model: ignored
    EXPECT_FALSE(s.player->boat()->isParticleFlip());
}

TEST(Rig, CastingAnimationWithoutItsEventStillReleasesTheCast) {
    Sea s;
    ASSERT_NE(s.player, nullptr);
    // A costume whose casting animation lost its event.
    engine::SkeletonData data = *s.player->character()->characterModel()->m_skeleton->skeletonData();
    for (auto& a : data.animations) a.events.clear();
    s.player->character()->characterModel()->m_skeleton->setSkeletonData(
        std::make_shared<const engine::SkeletonData>(data));
    // Starts an animation on the data just put in, so the cast below runs on the version without
    // events.
    s.player->character()->setAni(eCharacterAni::Idle);
    s.player->setStateCase(FE::Idle);
    s.frames(8);
    s.h.press(kButton);
    s.frame();
    s.h.release(kButton);
    // With no casting event to let the hook go, reaching Reeling within 4 s shows that the release
    // does not depend on the event alone.
    EXPECT_TRUE(s.until(FE::Reeling, 240));
}

TEST(Rig, SegmentBelowThreeIsRefusedWhenTheSettingsLoad) {
    Harness h;
    // The settings are kept after the first instance() call, so they are dropped first to have the
    // text below read, and again at the end so that later tests do not inherit it.
    GameSettings::unload();
    engine::Resources::addText("Settings/GameSettings", R"({"fishing": {"trajectory": {"angle": 45, "segment": 2}}})");
    GameSettings* s = GameSettings::instance();
    ASSERT_NE(s, nullptr);
    // A segment of 2 is replaced by 30, which is also the point count the cast tests rely on.
    EXPECT_EQ(s->fishing().trajectory.segment, 30);
    engine::Resources::removeText("Settings/GameSettings");
    GameSettings::unload();
}

// A capture mid-cast: the boat with the angler, the line and the flying hook over the sea.
TEST(Rig, MidCastCaptureShowsTheRigTheLineAndTheHookOverTheSea) {
    Sea s;
    ASSERT_NE(s.player, nullptr);
    engine::platform::HeadlessFrontEnd fe;
    s.paintSkyAndSea();
    // About 40 frames of holding fill the gauge to 0.8, so the cast goes roughly 5 + 0.8 x 6 = 9.8
    // ahead. That leaves the hook well clear of the boat in the picture.
    s.db<UserStatusDB>(eDB::Status)->setCheatLength(6);
    s.player->startTweener();
    s.player->setStateCase(FE::Idle);
    s.frames(8);
    s.h.press(kButton);
    s.frames(40);
    s.h.release(kButton);
    FishHook* hook = s.player->fishHook();
    ASSERT_TRUE(s.h.runUntil([&] { return hook->curState() == FishHook::eState::Casting; }, 240));
    // Stops at 0.4 of the flight, which with a total of 1 s is 24 frames. The hook lands at 29 /
    // 30 of the total, so it is still in the air.
    s.frames(static_cast<int>(hook->totalFlyTime() * 0.4f / Harness::kFrame));
    ASSERT_EQ(hook->curState(), FishHook::eState::Casting);
    EXPECT_GT(hook->position().y, 0.5f);  // in the air, ahead of the boat
    EXPECT_GT(hook->position().x, s.player->position().x + 2);
    auto file = s.h.dataDir() / "midcast.png";
    engine::ScreenCapture::captureScreenshot(file);
    // The capture is only requested above; a frame has to run before the file can be expected.
    s.h.runFrame();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::error_code ec;
    // The copy outside the test's data folder is there for people to look at. Its error goes into
    // ec, so a failed copy neither throws nor fails the test.
    std::filesystem::copy_file(file, std::filesystem::temp_directory_path() / "wavemoor_rig_midcast.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    auto pixels = engine::ScreenCapture::readScreenPixels();
    ASSERT_NE(pixels, nullptr);
    engine::Camera* cam = s.camera->m_mainCamera.get();
    // The hook, the line's middle and the boat each differ from the plain sea or sky around them.
    auto differs = [&](Vector3 world, Vector3 offset) {
        const Vector3 a = cam->worldToScreenPoint(world), b = cam->worldToScreenPoint(world + offset);
        const engine::Color ca = pixels->getPixel(static_cast<int>(a.x), static_cast<int>(a.y));
        const engine::Color cb = pixels->getPixel(static_cast<int>(b.x), static_cast<int>(b.y));
        return std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b) > 0.15f;
    };
    EXPECT_TRUE(differs(hook->position() + Vector3{0, -0.12f, 0}, {0, 1.2f, 0}));  // the bait
    const auto& line = s.player->fishLine()->verlet().particles;
    // The line is checked by the distance between its end particles, which shows that it is paid
    // out toward the hook.
    EXPECT_GT(Vector3::distance(line.front()->pos, line.back()->pos), 1.f);
    EXPECT_TRUE(differs(s.player->position() + Vector3{0, 0.35f, 0}, {0, 4.f, 0}));  // the hull
}

TEST(Rig, EnterArrivesInThreeSecondsThenIdle) {
    Sea s;
    ASSERT_NE(s.player, nullptr);
    s.player->setPosition({-8, 0, 0});
    s.player->setStateCase(FE::Enter);
    BoatModel* model = s.player->boat()->boatModel();
    ASSERT_NE(model, nullptr);
    // Checked before any frame runs, so the spray has to be switched on by entering the state
    // itself.
    EXPECT_GT(model->m_splashParticle1->emissionRate(), 0.f);  // spraying while it arrives
    // The arrival takes 3 s, or 180 frames. After 170 it must still be under way, and after 182 it
    // must be over, with the boat exactly at 0.
    s.h.runFrames(170);
    EXPECT_EQ(s.player->getCurStateCase(), FE::Enter);
    EXPECT_LT(s.player->position().x, 0.f);
    s.h.runFrames(12);
    EXPECT_EQ(s.player->getCurStateCase(), FE::Idle);
    EXPECT_EQ(s.player->position().x, 0.f);
    EXPECT_EQ(model->m_splashParticle1->emissionRate(), 0.f);
    // On arrival the camera is handed to the player's own camera dummy.
    EXPECT_EQ(s.camera->target(), s.player->cameraDummy());
}

TEST(Rig, HoldingTheSeaSteersTheBoatAndReleasingReturnsToIdleOnceItSlows) {
    Sea s;
    ASSERT_NE(s.player, nullptr);
    // Both limits are set far off, so that neither stops the boat while it is being steered.
    s.player->setBoatMoveEndPosX(40);
    s.player->setMapMoveEndPosX(40);
    s.player->setPosition({5, 0, 0});
    s.player->setStateCase(FE::Idle);
    s.frames(8);
    s.h.pointerDown({1500, 600});  // right of the middle, on the sea
    // No frame has run since the press, so the change to Move happens within the pointer event.
    // The line is pulled tight for as long as the boat moves.
    EXPECT_EQ(s.player->getCurStateCase(), FE::Move);
    EXPECT_TRUE(s.player->fishLine()->isTight());
    s.frames(90);
    EXPECT_GT(s.player->position().x, 5.f);
    EXPECT_FALSE(s.player->boat()->isParticleFlip());
    s.h.pointerUp({1500, 600});
    EXPECT_EQ(s.player->getCurStateCase(), FE::Move);  // it coasts first
    // Idle returns only when the speed is down to 0.35, the same threshold below which the boat
    // stands still, and the line is let loose again.
    ASSERT_TRUE(s.until(FE::Idle, 600));
    EXPECT_LE(s.player->acceleration(), 0.35f);
    EXPECT_FALSE(s.player->fishLine()->isTight());
    // Left of the middle steers left, with the splash on the back.
    s.frames(8);
    s.h.pointerDown({300, 600});
    s.frames(60);
    EXPECT_TRUE(s.player->boat()->isParticleFlip());
    s.h.pointerUp({300, 600});
}
