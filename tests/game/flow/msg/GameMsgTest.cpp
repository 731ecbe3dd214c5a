// The game's command messages, each acting at once on what it names: play,
// fishing and camera states, blur with game time, hook effects by equipment
// type, pooled effects, window refreshes and the message-window openers.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eCommon.h"
#include "game/data/keys/ePool.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgChangeBoat.h"
#include "game/flow/msg/MsgChangeCharacter.h"
#include "game/flow/msg/MsgMessageWindow.h"
#include "game/flow/msg/MsgOKMessageWindow.h"
#include "game/flow/msg/MsgPopDisappearEffect.h"
#include "game/flow/msg/MsgRefreshBaitColor.h"
#include "game/flow/msg/MsgRefreshMoveEnd.h"
#include "game/flow/msg/MsgResetHookEffect.h"
#include "game/flow/msg/MsgRespawnHangedFish.h"
#include "game/flow/msg/MsgSetActiveBlur.h"
#include "game/flow/msg/MsgSetActiveFishingButtonEffect.h"
#include "game/flow/msg/MsgSetActiveHookEffect.h"
#include "game/flow/msg/MsgSetCameraState.h"
#include "game/flow/msg/MsgSetCameraTarget.h"
#include "game/flow/msg/MsgSetFishingState.h"
#include "game/flow/msg/MsgSetPlayState.h"
#include "game/flow/msg/MsgToastMessageWindow.h"
#include "game/flow/msg/MsgUIAddTimeBuff.h"
#include "game/ui/island/UITimeBuffLayoutGroup.h"
#include "game/flow/msg/MsgUIPopDontMoveTriggerTextEffect.h"
#include "game/flow/msg/MsgUIPopTriggerGoldBonusTextEffect.h"
#include "game/flow/msg/MsgUIPopTriggerTextEffect.h"
#include "game/flow/msg/MsgUIRefreshBoat.h"
#include "game/flow/msg/MsgUIRefreshBuildingTab.h"
#include "game/flow/msg/MsgUIRefreshCarry.h"
#include "game/flow/msg/MsgUIRefreshCostume.h"
#include "game/flow/msg/MsgUIRefreshEquipmentItem.h"
#include "game/flow/msg/MsgUIRefreshEquipmentItems.h"
#include "game/flow/msg/MsgUIRefreshEquipmentSlots.h"
#include "game/flow/msg/MsgUIRefreshFarmAnimals.h"
#include "game/flow/msg/MsgUIRefreshFishFarmChest.h"
#include "game/flow/msg/MsgUIRefreshFishFarmSelect.h"
#include "game/flow/msg/MsgUIRefreshFishFarmSlot.h"
#include "game/flow/msg/MsgUIRefreshFoodItem.h"
#include "game/flow/msg/MsgUIRefreshFoodItems.h"
#include "game/flow/msg/MsgUIRefreshQuest.h"
#include "game/flow/msg/MsgUIRefreshShop.h"
#include "game/flow/msg/MsgUIRefreshStatus.h"
#include "game/flow/msg/MsgUIRemoveCarryFish.h"
#include "game/flow/msg/MsgUISetActiveByFishingPanel.h"
#include "game/flow/msg/MsgUISetActiveByMovePanel.h"
#include "game/flow/msg/MsgUISetActiveMainPanel.h"
#include "game/flow/msg/MsgUISetPlayWindowMode.h"
#include "game/flow/msg/MsgUpdateMessageWindow.h"
#include "game/flow/msg/MsgYesNoImageMessageWindow.h"
#include "game/flow/msg/MsgYesNoMessageWindow.h"
#include "game/flow/scene/FishFarmScene.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/UIGameScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/data/db/UserAltarDB.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/ui/catch/UICarryWindow.h"
#include "game/ui/window/UIRefreshWindows.h"
#include "game/world/effect/CommonEffect.h"
#include "game/world/map/MapManager.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/flow/FlowRows.h"
#include "tests/game/flow/FlowTaps.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"
#include "tests/support/PlayFixture.h"

using engine::testing::Harness;

namespace {

constexpr int kGradeBait = 93001;  // ability 3.7: the Big grade
// Its row is added together with that of kGradeBait: equipment type 2 with an ability of 0.
constexpr int kHideBait = 93002;
constexpr int kSinker = 3021;  // fixture row: ability 6.5, resource 40001

// The message is carried out inside this call. The tests below often check its effect on the next
// line, without running a frame.
void send(std::shared_ptr<TLib::Msg> msg) { GameMsgManager::instance()->addMsg(std::move(msg)); }

// An aquarium scene root with its camera, for the blur.
// The state panels of the aquarium choice's first cell.
template <class G>
std::vector<engine::Entity*> selectPanels(G& g) {
    // G is a parameter because PlayGame is declared further down. Since its type is open here, the
    // call to window needs the word template.
    auto* w = g.template window<UIFishFarmSelectWindow>(UIFishFarmSelectWindow::kPath);
    auto* cell = w ? dynamic_cast<UIFishFarmMapLayoutGroupItem*>(w->m_uiFishFarmMapLayoutGroup->getItemAtDataIndex(0)) : nullptr;
    // ASSERT would not compile in a function that returns a value. The empty list returned next
    // makes the caller count no shown panel, where one is expected.
    EXPECT_NE(cell, nullptr);
    if (!cell) return {};
    return {cell->m_objCurPanel.get(), cell->m_objMovePanel.get(), cell->m_objBuyPanel.get(), cell->m_objLockPanel.get()};
}

// A scene builder for the loader. The references between scene, interface and camera controller
// are set by hand, since the scene reaches both through its fields.
void buildFishFarm(engine::Scene& s) {
    engine::Entity* root = s.createRoot("SceneRoot");
    auto* ui = root->createChild("UI")->addComponent<UIGameScene>();
    auto* scene = root->addComponent<FishFarmScene>();
    scene->m_ui = ui;
    auto* controller = CameraController::createOn(root->createChild("Camera"));
    scene->m_cameraController = controller;
    // Each root gets its tag as its name too.
    for (const char* tag : {eTag::RootCanvas, eTag::MessageBoxCanvas}) {
        engine::Node canvas(s.createRoot(tag));
        canvas.fullScreen().tag(tag);
        canvas.add<engine::ui::Canvas>();
    }
    engine::Entity* block = s.createRoot(eTag::ScreenBlock);
    block->setTag(eTag::ScreenBlock);
}

// The play scene with the rig, the camera, the island map, the pools, the
// databases and every window the messages reach.
struct PlayGame : gametest::PlayFixture {
    // Made by the constructor once the play scene is entered; stays null if entering fails.
    LandFieldMap* land = nullptr;
    // The rod tip of the first character, kept to show that a change of character brings a new
    // one.
    engine::Entity* rodEnd = nullptr;

    // Holds back entering the play scene until the extra rows and clips are in place. The play
    // window is left out of the options because openWindows opens it.
    PlayGame() : PlayFixture(later({.rig = true, .playWindow = false})) {
        // The ability 3.7 stands for Big, whose value is 3, so the fraction is dropped; rounding
        // would give 4.
        gametest::addRowsOnce<EquipmentItemTable>(eTable::EquipmentItem, kGradeBait, R"([
            {"id": 93001, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 3, "abilityValue": 3.7, "itemGradeType": 1},
            {"id": 93002, "resId": 0, "equippedIconName": "", "needItemLinkIds": [], "needItemCounts": [],
             "equipmentType": 2, "abilityValue": 0, "itemGradeType": 1}])");
        for (const char* clip : {"Sound/SE/SeFail", "Sound/SE/SeFishFlap"})
            engine::AudioClip::addClip(clip, engine::AudioClip::create(clip, 1000, 1, 1000));
        // A constructor cannot report failure, so it stops here. That is why each test using
        // PlayGame asserts that scene is set before it touches anything else.
        if (!enterPlay()) return;
        // Away from the origin, so an effect left at (0, 0, 0) cannot pass for one placed at the
        // hook.
        hook->transform()->setPosition({3, -2, 0});
        rodEnd = player->character()->rodEndRigidbody();
        // setLandFieldMap is given no map and has to find one itself, so the component must exist
        // before the call.
        land = scene->entity()->createChild("Land")->addComponent<LandFieldMap>();
        MapManager::instance()->setLandFieldMap();
        openWindows();
        // Entering the scene and opening windows can send messages and play sounds. Both records
        // are emptied last, so they hold only what the test does.
        flowtest::SentMsgs::clear();
        flowtest::PlayedSounds::clear();
    }

    // Every window gets creation data of its own.
    template <class W>
    W* open(const char* path) {
        auto data = std::make_shared<UIGameWindowCreateData>();
        return GameUIManager::instance()->openWindow<W>(path, data);
    }
    // The play window is opened as its own type. For the others the base type will do, since the
    // path says which one is wanted.
    void openWindows() {
        open<UIPlayWindow>(UIPlayWindow::kPath);
        for (const char* path :
             {UICarryWindow::kPath,
              UIInventoryWindow::kPath, UIFishFarmSelectWindow::kPath, UIQuestWindow::kPath, UIShopWindow::kPath})
            open<UIGameWindow>(path);
    }

    template <class W>
    W* window(const char* path) const {
        return GameUIManager::instance()->getWindowByPath<W>(path);
    }
    // What the window noted down, in order. A closed window gives "(closed)", so a comparison
    // fails with a readable text instead of reading through null.
    std::vector<std::string> calls(const char* path) const {
        auto* w = window<UIGameWindow>(path);
        return w ? w->m_note.calls() : std::vector<std::string>{"(closed)"};
    }
    UIPlayWindow* playWindow() const { return window<UIPlayWindow>(UIPlayWindow::kPath); }
    // Lists the texts in the order of the holder's children, which the row on floating texts
    // relies on. A text that has gone back to its pool is no longer among them.
    std::vector<UITriggerTextEffect*> triggerTexts() const {
        std::vector<UITriggerTextEffect*> out;
        for (auto& child : playWindow()->m_triggerTextHolder->children())
            if (auto* t = child->getComponent<UITriggerTextEffect>()) out.push_back(t);
        return out;
    }
    // Looked up at each call, so the struct keeps no pointer into the databases.
    UserStatusDB* status() const { return DBHelper::getDB<UserStatusDB>(eDB::Status); }
    UserEquipmentDB* equipment() const { return DBHelper::getDB<UserEquipmentDB>(eDB::Equipment); }
};

using Strings = std::vector<std::string>;

// Each row sends its messages in act and examines the result in expect, both on a PlayGame of its
// own.
TEST(GameMsg, MessagesAsATableEachKindAgainstWhatItChanges) {
    // The two halves share nothing but the game passed to them, so anything expect needs must be
    // readable from there.
    struct Row {
        const char* name;
        std::function<void(PlayGame&)> act;
        std::function<void(PlayGame&)> expect;
    };
    using PE = PlayStateMachine::eCase;
    using FE = FishingStateMachine::eCase;
    using CE = CameraStateMachine::eCase;
    // The functions capture nothing and the game is new for each row, so no row sees what another
    // left behind and rows can be added or moved freely.
    const std::vector<Row> rows = {
        {"play state",
         [](PlayGame&) { send(std::make_shared<MsgSetPlayState>(PE::MoveFishFarm, TLib::Args{std::any(3)})); },
         [](PlayGame& g) {
             EXPECT_EQ(g.scene->getCurStateCase(), PE::MoveFishFarm);
             // Guards the index below. An ASSERT here leaves only the lambda, and the loop still
             // resets the time scale afterwards.
             ASSERT_EQ(g.scene->stateRequests().back().args.size(), 1u);
             // The argument must arrive as the int that was sent; any_cast throws if the stored
             // type is another.
             EXPECT_EQ(std::any_cast<int>(g.scene->stateRequests().back().args[0]), 3);
         }},
        {"fishing state", [](PlayGame&) { send(std::make_shared<MsgSetFishingState>(FE::Casting, TLib::Args{})); },
         [](PlayGame& g) { EXPECT_EQ(g.player->curStateCase(), FE::Casting); }},
        {"camera state, then target",
         [](PlayGame& g) { send(std::make_shared<MsgSetCameraState>(CE::Follow, g.hook->transform(), TLib::Args{})); },
         [](PlayGame& g) {
             // One message sets both the state and the target. The next row changes the target
             // alone.
             EXPECT_EQ(g.camera->curStateCase(), CE::Follow);
             EXPECT_EQ(g.camera->target(), g.hook->transform());
         }},
        {"camera target", [](PlayGame& g) { send(std::make_shared<MsgSetCameraTarget>(g.rodEnd->transform())); },
         [](PlayGame& g) { EXPECT_EQ(g.camera->target(), g.rodEnd->transform()); }},
        {"blur on stops game time", [](PlayGame&) { send(std::make_shared<MsgSetActiveBlur>(true)); },
         [](PlayGame& g) {
             EXPECT_TRUE(g.camera->isActiveBlur());
             // The time scale is static and would stay at zero, so the loop sets it back to 1
             // after each row.
             EXPECT_EQ(engine::Time::timeScale(), 0.f);
         }},
        {"blur off restores it", [](PlayGame&) { send(std::make_shared<MsgSetActiveBlur>(false)); },
         [](PlayGame& g) {
             EXPECT_FALSE(g.camera->isActiveBlur());
             EXPECT_EQ(engine::Time::timeScale(), 1.f);
         }},
        {"move end", [](PlayGame&) { send(std::make_shared<MsgRefreshMoveEnd>()); },
         [](PlayGame& g) { EXPECT_EQ(g.fishing->refreshMoveEndCount(), 1); }},
        {"boat on the player and the island", [](PlayGame&) { send(std::make_shared<MsgChangeBoat>()); },
         [](PlayGame& g) {
             // The id is read from the database and not written out, so the row does not depend on
             // which boat is equipped at the start. Player and island must both show it.
             const int id = DBHelper::getDB<UserBoatDB>(eDB::Boat)->equipId();
             EXPECT_EQ(g.player->m_boat->boatId(), id);
             EXPECT_EQ(g.land->boatId(), id);
         }},
        {"character, hook and line re-hung", [](PlayGame&) { send(std::make_shared<MsgChangeCharacter>()); },
         [](PlayGame& g) {
             // As with the boat, one equipped id has to reach the player and the island.
             const int id = DBHelper::getDB<UserCharacterDB>(eDB::Character)->equipId();
             EXPECT_EQ(g.player->m_character->characterId(), id);
             EXPECT_EQ(g.land->characterId(), id);
             engine::Entity* rodEnd = g.player->m_character->rodEndRigidbody();  // the new costume's rod tip
             ASSERT_NE(rodEnd, nullptr);
             // Only the addresses are compared; the old rod tip is not read, as it may have gone
             // with the old character.
             EXPECT_NE(rodEnd, g.rodEnd);
             // The hook's joint and the start of the line have to move to the new tip, or they
             // would hang on the replaced character. The far end of the line stays at the hook.
             EXPECT_EQ(g.hook->jointBody(), rodEnd);
             EXPECT_EQ(g.player->m_fishLine->start(), rodEnd->transform());
             EXPECT_EQ(g.player->m_fishLine->end(), g.hook->transform());
         }},
        {"guard bait on",
         [](PlayGame&) { send(std::make_shared<MsgSetActiveHookEffect>(eEquipmentType::GuardBait, true)); },
         [](PlayGame& g) { EXPECT_TRUE(g.hook->isBaitGuardEffect()); }},
        {"hide bait on",
         [](PlayGame&) { send(std::make_shared<MsgSetActiveHookEffect>(eEquipmentType::HideBait, true)); },
         [](PlayGame& g) { EXPECT_TRUE(g.hook->isHideBaitEffect()); }},
        {"reset: bait size and effects", [](PlayGame&) { send(std::make_shared<MsgResetHookEffect>()); },
         [](PlayGame& g) {
             // Small is also the size left when the grade bait is switched off further down.
             EXPECT_EQ(g.status()->curBaitSize(), eFishGradeType::Small);
             EXPECT_FALSE(g.hook->isBaitGuardEffect());
             EXPECT_FALSE(g.hook->isHideBaitEffect());
         }},
        {"grade bait equipped: its grade",
         [](PlayGame& g) { g.equipment()->equip(eEquipmentType::GradeBait, kGradeBait); },
         [](PlayGame& g) { EXPECT_EQ(g.status()->curBaitSize(), eFishGradeType::Big); }},
        {"grade bait off with a hide bait: hide effect off too",
         [](PlayGame& g) {
             // The test sends no message for this: equipping through the database must itself
             // reach the hook at once, which the next line checks.
             g.equipment()->equip(eEquipmentType::HideBait, kHideBait);
             EXPECT_TRUE(g.hook->isHideBaitEffect());
             // Names only the grade bait, yet the hide effect switched on just before must end
             // with it.
             send(std::make_shared<MsgSetActiveHookEffect>(eEquipmentType::GradeBait, false));
         },
         [](PlayGame& g) {
             EXPECT_EQ(g.status()->curBaitSize(), eFishGradeType::Small);
             EXPECT_FALSE(g.hook->isHideBaitEffect());
         }},
        {"sinker equipped: its speed and look",
         [](PlayGame& g) { g.equipment()->equip(eEquipmentType::Sinker, kSinker); },
         [](PlayGame& g) {
             // Speed and look both come from the sinker's row: ability 6.5 becomes the sink speed
             // and resource 40001 the picture.
             EXPECT_FLOAT_EQ(g.hook->m_sinkSpeed, 6.5f);
             EXPECT_EQ(g.hook->sinkerResId(), 40001);
         }},
        {"sinker off: the common speed, no sinker",
         [](PlayGame&) { send(std::make_shared<MsgSetActiveHookEffect>(eEquipmentType::Sinker, false)); },
         [](PlayGame& g) {
             // Compared with the value in the common table, so the row holds when that value is
             // tuned.
             EXPECT_FLOAT_EQ(g.hook->m_sinkSpeed,
                             GameTableManager::instance()->getCommonFloatValue(eCommon::SinkSpeed));
             // Zero means that no sinker is shown.
             EXPECT_EQ(g.hook->sinkerResId(), 0);
         }},
        {"a type outside 1..5 does nothing",
         [](PlayGame& g) {
             // Switched on beforehand, so that a message wrongly taken as "off" would be noticed.
             // 0 and 6 are the nearest values on either side of the range.
             g.hook->setActiveBaitGuardEffect(true);
             send(std::make_shared<MsgSetActiveHookEffect>(static_cast<eEquipmentType>(0), false));
             send(std::make_shared<MsgSetActiveHookEffect>(static_cast<eEquipmentType>(6), false));
         },
         [](PlayGame& g) { EXPECT_TRUE(g.hook->isBaitGuardEffect()); }},
        {"bait colour", [](PlayGame&) { send(std::make_shared<MsgRefreshBaitColor>(eFishGradeType::Huge)); },
         [](PlayGame& g) { EXPECT_EQ(g.hook->colorType(), eFishGradeType::Huge); }},
        {"disappear effect at the hook with its sound",
         [](PlayGame&) { send(std::make_shared<MsgPopDisappearEffect>(true)); },
         [](PlayGame& g) {
             // The effect is searched for below the hook, so it has to be attached there and not
             // merely stand at the same place.
             auto* effect = g.hook->entity()->getComponentInChildren<CommonEffect>();
             ASSERT_NE(effect, nullptr);
             EXPECT_EQ(effect->transform()->position(), g.hook->position());
             // The whole list is compared: one sound, and no other.
             EXPECT_EQ(flowtest::PlayedSounds::ids(), std::vector<int>{11009});
         }},
        {"hanged fish respawns and lets go",
         [](PlayGame& g) {
             // The fish is hung on by assigning the field, without a catch. It is a child of the
             // scene so that it can be found by name after the hook has let go.
             g.hook->m_hangedFish = g.scene->entity()->createChild("Fish")->addComponent<Fish>();
             send(std::make_shared<MsgRespawnHangedFish>());
         },
         [](PlayGame& g) {
             // The hook's reference must be empty while the fish itself still exists, inactive.
             EXPECT_FALSE(g.hook->m_hangedFish);
             EXPECT_FALSE(g.scene->entity()->find("Fish")->activeSelf()) << "released: hidden until it respawns";
         }},
        {"HUD panels and mode",
         [](PlayGame&) {
             // In these three the first flag shows or hides and the second asks for a fade: the
             // main panel fades in, the fishing panel fades out and the move panel appears at
             // once.
             send(std::make_shared<MsgUISetActiveMainPanel>(true, true));
             send(std::make_shared<MsgUISetActiveByFishingPanel>(false, true));
             send(std::make_shared<MsgUISetActiveByMovePanel>(true, false));
             send(std::make_shared<MsgUISetPlayWindowMode>(eMapFocus::Fishing));
         },
         [](PlayGame& g) {
             UIPlayWindow* w = g.playWindow();
             EXPECT_EQ(w->m_mapFocus, eMapFocus::Fishing);
             // The touch panel for moving is on although the mode set last is Fishing.
             EXPECT_TRUE(w->m_uiMoveTouchPanel->entity()->activeSelf());
             // The display fades in from 0 and takes touches from the start.
             EXPECT_LT(w->m_windowCanvasGroup->alpha(), 1.f);
             EXPECT_TRUE(w->m_windowCanvasGroup->blocksRaycasts());
             // The cast's fade-out leaves the fishing panel untouchable; the
             // move's plain show makes the chest icons touchable again.
             EXPECT_FALSE(w->m_uiPlayTop->m_cgFishingPanel->blocksRaycasts());
             EXPECT_TRUE(w->m_uiPlayTop->chestInteractable());
         }},
        {"fishing button effect", [](PlayGame&) { send(std::make_shared<MsgSetActiveFishingButtonEffect>(true)); },
         [](PlayGame& g) { EXPECT_TRUE(g.playWindow()->m_uiPlayBottom->m_uiPlayFishingButton->isActiveEffect()); }},
        {"status, slots and a time buff",
         [](PlayGame&) {
             // Three messages with separate targets share one row: the level text, the inventory's
             // slots and the list of buffs.
             send(std::make_shared<MsgUIRefreshStatus>());
             send(std::make_shared<MsgUIRefreshEquipmentSlots>());
             send(std::make_shared<MsgUIAddTimeBuff>(static_cast<eBuffCategory>(1), 5));
         },
         [](PlayGame& g) {
             UIPlayInfo* info = g.playWindow()->m_uiPlayTop->m_uiPlayInfo.get();
             // The text must match the altar's level as the database has it, whatever that is.
             EXPECT_EQ(info->m_textLevel->text(), std::to_string(DBHelper::getDB<UserAltarDB>(eDB::Altar)->level()));
             UITimeBuffLayoutGroup* buffs = g.playWindow()->m_uiPlayTop->uiTimeBuffLayoutGroup();
             // Stops before the first element is read from an empty list.
             ASSERT_EQ(buffs->itemCount(), 1);
             // The list hands out its items by a general type; the cast to the buff cell gives
             // null if it holds something else.
             auto* cell = dynamic_cast<UITimeBuffLayoutGroupItem*>(buffs->getItemEnumerator()[0].get());
             ASSERT_NE(cell, nullptr);
             EXPECT_EQ(cell->idByCategory(), 5);
             // The complete note: refreshing the slots must not redraw the other lists of the
             // inventory.
             EXPECT_EQ(g.calls(UIInventoryWindow::kPath), Strings{"slotPanel.refreshSlots"});
         }},
        {"floating texts under the HUD's holder",
         [](PlayGame&) {
             // The text is a format with its arguments beside it; {0} takes the 5 and gives "-5
             // HP".
             send(std::make_shared<MsgUIPopTriggerTextEffect>(UITriggerTextEffect::Type::Damage, "-{0} HP",
                                                              TLib::Args{std::any(5)}));
             send(std::make_shared<MsgUIPopDontMoveTriggerTextEffect>("Too far"));
             send(std::make_shared<MsgUIPopTriggerGoldBonusTextEffect>("+10%"));
         },
         [](PlayGame& g) {
             auto texts = g.triggerTexts();
             // Needed before the indexes 0 and 2 are used below.
             ASSERT_EQ(texts.size(), 3u);
             Strings shown;
             for (auto* t : texts) shown.push_back(t->m_text->text());
             // Each new one goes behind the earlier ones.
             EXPECT_EQ(shown, (Strings{"+10%", "Too far", "-5 HP"}));
             // Index 2 is the text sent first, because newer ones are placed before it.
             EXPECT_EQ(texts[2]->type(), UITriggerTextEffect::Type::Damage);
             // Being moved under the holder must not leave the text with another local scale, or
             // it would appear too large or too small.
             EXPECT_EQ(texts[0]->transform()->localScale(), (engine::Vector3{1, 1, 1}));
             EXPECT_EQ(flowtest::PlayedSounds::ids(), std::vector<int>{11005});  // only the "cannot move" one
         }},
        {"carry, aquarium select, quest and shop",
         [](PlayGame& g) {
             // The hold window redraws its count; a record it does not hold changes nothing.
             g.window<UICarryWindow>(UICarryWindow::kPath)->m_textCarryCount->setText("stale");
             // Must overwrite "stale", so the count read in the check can only come from a redraw.
             send(std::make_shared<MsgUIRefreshCarry>());
             UserCarryDB::CarryItem item;
             item.fishId = 12;
             send(std::make_shared<MsgUIRemoveCarryFish>(item));
             // The aquarium choice sets its cells' panels afresh: every one shown first.
             for (auto* panel : selectPanels(g)) panel->setActive(true);
             send(std::make_shared<MsgUIRefreshFishFarmSelect>());
             // Unlike the shop's message this one carries a tab, which appears in the window's
             // note as the 1 in "refresh 1".
             send(std::make_shared<MsgUIRefreshQuest>(eQuestTab::Daily));
             send(std::make_shared<MsgUIRefreshShop>());
         },
         [](PlayGame& g) {
             EXPECT_EQ(g.window<UICarryWindow>(UICarryWindow::kPath)->m_textCarryCount->text(), "0 / 0");  // no boat
             // All four state panels were switched on in act. A cell shows one state at a time, so
             // exactly one may remain; zero would also mean that the cell was not found.
             int shownPanels = 0;
             for (auto* panel : selectPanels(g)) shownPanels += panel->activeSelf() ? 1 : 0;
             EXPECT_EQ(shownPanels, 1);
             EXPECT_EQ(g.calls(UIQuestWindow::kPath), Strings{"refresh 1"});
             EXPECT_EQ(g.calls(UIShopWindow::kPath), Strings{"refresh"});
         }},
        {"inventory lists and one item",
         [](PlayGame&) {
             // One message for the whole lists and one for a single item, so the note can tell the
             // two apart.
             send(std::make_shared<MsgUIRefreshEquipmentItems>());
             send(std::make_shared<MsgUIRefreshEquipmentItem>(kSinker));
             // No item has this id, so it must leave no third entry in the note compared below.
             send(std::make_shared<MsgUIRefreshEquipmentItem>(999));
         },
         [](PlayGame& g) {
             EXPECT_EQ(g.calls(UIInventoryWindow::kPath),
                       (Strings{"equipmentLists.refresh", "equipmentItem.refresh 3021"}));
         }},
        {"message windows by kind",
         [](PlayGame&) { send(std::make_shared<MsgToastMessageWindow>("Saved", 2.5f, nullptr, true)); },
         [](PlayGame& g) {
             auto* w = g.window<UIMessageWindow>(WindowHelper::kMessageWindow);
             ASSERT_NE(w, nullptr);
             // The creation data is held by its base type. The cast gives null if the window was
             // opened with another kind, and the fields below exist only on this one.
             auto data = std::dynamic_pointer_cast<UIMessageWindowCreateData>(w->createData());
             ASSERT_NE(data, nullptr);
             // Kind, text, duration and blur flag all have to arrive from the message's arguments.
             EXPECT_EQ(data->messageType, UIMessageWindow::eType::Toast);
             EXPECT_EQ(data->desc, "Saved");
             EXPECT_FLOAT_EQ(data->closeToastDuration, 2.5f);
             EXPECT_TRUE(data->useBlur);
         }},
        {"image and update windows",
         [](PlayGame&) {
             // Built before the messages are sent, because the update window is placed under this
             // canvas and not with the other windows.
             engine::Node(engine::Entity::create("LoadingCanvas"))
                 .fullScreen()
                 .tag("LoadingCanvas")
                 .add<engine::ui::Canvas>();
             send(std::make_shared<MsgYesNoImageMessageWindow>("IconWarning", "Sure?", nullptr, nullptr, nullptr));
             send(std::make_shared<MsgUpdateMessageWindow>("Update?", nullptr, nullptr, nullptr));
         },
         [](PlayGame& g) {
             auto* image = g.window<UIImageMessageWindow>(WindowHelper::kImageMessageWindow);
             ASSERT_NE(image, nullptr);
             auto imageData = std::dynamic_pointer_cast<UIImageMessageWindowCreateData>(image->createData());
             ASSERT_NE(imageData, nullptr);
             EXPECT_EQ(imageData->spriteName, "IconWarning");
             // The image window has a data type of its own but still has to be marked as a
             // yes-or-no question.
             EXPECT_EQ(imageData->messageType, UIMessageWindow::eType::YesNo);
             auto* update = g.window<UIMessageWindow>(WindowHelper::kUpdateMessageWindow);
             ASSERT_NE(update, nullptr);
             // The parent is checked by name; the canvas made in act carries the same word as name
             // and tag.
             EXPECT_EQ(update->entity()->parent()->name(), "LoadingCanvas");
             EXPECT_FALSE(update->createData()->useTouchBlockEvent);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A whole game for each row costs time but keeps the rows apart; it is destroyed at the
        // end of the round.
        PlayGame g;
        // This ASSERT stands in the test body, so a scene that cannot be entered ends the test
        // with the remaining rows unrun.
        ASSERT_NE(g.scene, nullptr);
        row.act(g);
        row.expect(g);
        engine::Time::setTimeScale(1);
    }
}

// With its target absent each message changes nothing: during a scene load
// (no current scene) and, for the windows, with none of them open.
TEST(GameMsg, WithTheTargetAbsentNothingChanges) {
    PlayGame g;
    ASSERT_NE(g.scene, nullptr);
    // Begins after the game is built, so errors are counted from here on only.
    engine::testing::LogCapture log;
    GameUIManager::instance()->closeAllWindow();
    // Closing may need frames to finish, so they run before the count is required to be zero.
    g.h.runFrames(2);
    ASSERT_EQ(GameUIManager::instance()->windowCount(), 0);
    // No frame is run after this, so the load stays under way for the whole test. The old player,
    // camera and hook still exist and can show whether a message reached them.
    GameSceneManager::instance()->loadScene("FlowFirst", std::make_shared<GameLoadSceneData>());
    ASSERT_EQ(GameSceneManager::instance()->getCurrentScene<PlayScene>(), nullptr);  // the load has begun
    // Neither the 0 of blur on nor the 1 of blur off, so a write of either kind would be seen.
    engine::Time::setTimeScale(0.5f);
    // The texts and effects taken from the two pools so far. The same sum afterwards proves that
    // no message took an object it then had nowhere to put.
    const int poolsOut = GamePoolManager::instance()->getPoolPopCount(ePool::UITriggerTextEffect) +
                         GamePoolManager::instance()->getPoolPopCount(ePool::DisappearEffect);
    // Remembered because the state the player happens to be in is not fixed by this test.
    const FishingStateMachine::eCase stateBefore = g.player->curStateCase();
    send(std::make_shared<MsgSetFishingState>(FishingStateMachine::eCase::Casting, TLib::Args{}));
    send(std::make_shared<MsgSetActiveBlur>(true));
    send(std::make_shared<MsgRefreshMoveEnd>());
    send(std::make_shared<MsgSetActiveHookEffect>(eEquipmentType::GuardBait, true));
    send(std::make_shared<MsgRefreshBaitColor>(eFishGradeType::Huge));
    send(std::make_shared<MsgPopDisappearEffect>(true));
    send(std::make_shared<MsgUIPopTriggerTextEffect>(UITriggerTextEffect::Type::Fishing, "x"));
    send(std::make_shared<MsgUIPopDontMoveTriggerTextEffect>("x"));
    send(std::make_shared<MsgUISetActiveMainPanel>(true, true));
    send(std::make_shared<MsgUIRefreshCarry>());
    EXPECT_EQ(g.player->curStateCase(), stateBefore);
    EXPECT_FALSE(g.camera->isActiveBlur());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(g.fishing->refreshMoveEndCount(), 0);
    EXPECT_FALSE(g.hook->isBaitGuardEffect());
    // Small is the colour the hook had before; the message asked for Huge.
    EXPECT_EQ(g.hook->colorType(), eFishGradeType::Small);
    EXPECT_EQ(GamePoolManager::instance()->getPoolPopCount(ePool::UITriggerTextEffect) +
                  GamePoolManager::instance()->getPoolPopCount(ePool::DisappearEffect),
              poolsOut);
    EXPECT_TRUE(flowtest::PlayedSounds::all().empty());  // neither the flap nor the fail sound
    // A missing target is an ordinary situation for a message and must not be logged as an error.
    // The captured lines are printed if it is.
    EXPECT_EQ(log.count(engine::LogType::Error), 0u) << testing::PrintToString(log.texts());
    engine::Time::setTimeScale(1);
}

// Loads the aquarium and then a scene that is neither aquarium nor play scene, and sends the same
// blur message in each.
TEST(GameMsg, BlurInTheAquariumStopsTimeAndInOtherScenesChangesNothing) {
    Harness h;
    flowtest::ScopedFlowScene first{"FlowFirst"};
    flowtest::ScopedFlowScene init{"Init"};
    // The registry of scene builders is shared between tests. Whatever was registered is kept here
    // and put back at the end.
    const engine::SceneFn previous = engine::SceneLoader::builder("FishFarm");
    engine::SceneLoader::registerScene("FishFarm", buildFishFarm);
    h.loadScene("FlowFirst");
    h.runFrame();
    for (const char* name : {"FishFarm", "Init"}) {
        SCOPED_TRACE(name);
        GameSceneManager::instance()->loadScene(name, std::make_shared<GameLoadSceneData>());
        h.runFrames(3);
        // Null in the second round, since the current scene is then of another type.
        auto* farm = GameSceneManager::instance()->getCurrentScene<FishFarmScene>();
        send(std::make_shared<MsgSetActiveBlur>(true));
        if (std::string(name) == "FishFarm") {
            ASSERT_NE(farm, nullptr);
            EXPECT_TRUE(farm->cameraController()->isActiveBlur());
            EXPECT_EQ(engine::Time::timeScale(), 0.f);
            send(std::make_shared<MsgUISetActiveMainPanel>(false, true));  // no play window: the aquarium's
        } else {
            // The message found no camera to blur, so it must not stop the time either.
            EXPECT_EQ(engine::Time::timeScale(), 1.f);
        }
        // Undoes the stop made in the aquarium; otherwise the second round would start at 0 and
        // its check for 1 would fail.
        engine::Time::setTimeScale(1);
    }
    // If nothing had been registered the name is removed, so later tests do not meet this builder.
    if (previous) engine::SceneLoader::registerScene("FishFarm", previous);
    else engine::SceneLoader::unregisterScene("FishFarm");
}

// A floating text still rising when the island is entered: the pools are
// disposed before the windows go, so the text is back in its pool, and what
// the pool hands out afterwards is alive, also when the windows went first.
TEST(GameMsg, ATriggerTextInFlightWhileTheIslandIsEnteredLeavesOnlyLiveObjectsInThePool) {
    // Both orders of tearing down are tried, since in either one the pool must not hand out
    // something already destroyed.
    for (bool windowsFirst : {false, true}) {
        SCOPED_TRACE(windowsFirst ? "windows destroyed before the pools are disposed" : "pools first");
        PlayGame g;
        ASSERT_NE(g.scene, nullptr);
        send(std::make_shared<MsgUIPopTriggerTextEffect>(UITriggerTextEffect::Type::Fishing, "+1"));
        g.h.runFrames(30);  // half-way up
        auto texts = g.triggerTexts();
        ASSERT_EQ(texts.size(), 1u);
        // A Ref turns empty when its object is destroyed, which the check further down relies on.
        // A plain pointer would be left dangling.
        engine::Ref<UITriggerTextEffect> inFlight(texts[0]);
        GamePoolManager* pools = GamePoolManager::instance();
        // One text is out of the pool: the one now rising.
        ASSERT_EQ(pools->getPoolPopCount(ePool::UITriggerTextEffect), 1);

        // What entering the island does to the interface, in the order asked for.
        if (windowsFirst) {
            GameUIManager::instance()->Dispose();
            pools->Dispose();
        } else {
            pools->Dispose();
            GameUIManager::instance()->Dispose();
        }
        // Disposing must settle the count in both orders, even if the text had already gone with
        // its window.
        EXPECT_EQ(pools->getPoolPopCount(ePool::UITriggerTextEffect), 0);
        // A text asked for before the new play window opens takes nothing from the pool.
        send(std::make_shared<MsgUIPopTriggerTextEffect>(UITriggerTextEffect::Type::Fishing, "+2"));
        // With no play window there is no holder to put a text in, so the request must end before
        // the pool is asked.
        EXPECT_EQ(pools->getPoolPopCount(ePool::UITriggerTextEffect), 0);
        g.h.runFrame();  // the frame's end removes what was destroyed
        // In the first order the text was a child of the window and died with it; in the second it
        // had been called back beforehand and lives on, switched off.
        if (windowsFirst) EXPECT_FALSE(inFlight) << "it went with the window";
        else EXPECT_TRUE(inFlight && !inFlight->entity()->activeSelf()) << "it waits in its pool";

        // Brings a new, empty holder; the texts counted from here on belong to this window.
        g.open<UIPlayWindow>(UIPlayWindow::kPath);
        // Six at once ask for more than the single text used before the teardown, so a dead one
        // still kept in the pool could come up here.
        for (int i = 0; i < 6; ++i)
            send(std::make_shared<MsgUIPopTriggerTextEffect>(UITriggerTextEffect::Type::Damage, std::to_string(i)));
        g.h.runFrame();
        auto live = g.triggerTexts();
        EXPECT_EQ(live.size(), 6u);
        for (auto* t : live) {
            EXPECT_FALSE(t->isDestroyed());
            // Looks at the parents too, so the holder and the window have to be active along with
            // the text.
            EXPECT_TRUE(t->entity()->activeInHierarchy());
        }
        // Two seconds. The text was half-way up after 30 frames, so this is well past the end of
        // its rise.
        g.h.runFrames(120);  // every text ends and goes home
        EXPECT_TRUE(g.triggerTexts().empty());
        // Back at zero, so each text taken was also returned and none was lost on the way.
        EXPECT_EQ(pools->getPoolPopCount(ePool::UITriggerTextEffect), 0);
    }
}

}  // namespace
