// The inventory through its buttons, over the shipped equipment: equipping,
// unequipping and making by kind and held count, as the equipment and item
// databases, the status, the toasts and both slot rows (the inventory's and
// the play window's) show them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eString.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/play/PlayStateMachine.h"
#include "game/ui/inventory/UIInvenEquipSlotPanel.h"
#include "game/ui/inventory/UIInvenEquipmentItemPanel.h"
#include "game/ui/inventory/UIInventoryWindow.h"
#include "game/world/rig/FishHook.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/TutorialTaps.h"

namespace {

using gametest::PlayFixture;
constexpr const char* kInfo = "RootCanvas/UIInventoryWindow/Panel/Contents/Info/";
constexpr int kGold = 1, kSteel = 1002;

int kindIndex(eEquipmentType t) { return static_cast<int>(t) - 1; }

struct Inventory {
    PlayFixture& f;
    UIInventoryWindow* window = nullptr;

    explicit Inventory(PlayFixture& fixture) : f(fixture) {
        window = f.window<UIInventoryWindow>(eWindow::InventoryWindow);  // the one already open
        if (!window || !f.ui()->isOpenedByPath(eWindow::InventoryWindow)) {
            window = WindowHelper::openInventoryWindow(std::make_shared<UIGameWindowCreateData>());
            f.seconds(0.6f);
        }
        // The first opening brings the inventory's tutorial steps.
        EXPECT_TRUE(gametest::tapThroughTutorials(f.h));
    }
    UIInvenEquipmentItemPanel* panel() const { return window->uiEquipmentItemPanel(); }
    // Scrolls to the item's kind by its slot, then taps its cell.
    bool select(int itemId, eEquipmentType kind) {
        if (!f.h.tap("RootCanvas/UIInventoryWindow/Panel/Contents/Slots/Slot" + std::to_string(kindIndex(kind))))
            return false;
        f.seconds(0.5f);
        return f.tap(panel()->getItemById(itemId) ? panel()->getItemById(itemId)->entity() : nullptr);
    }
    bool press(const std::string& button) {
        const bool ok = f.h.tap(kInfo + button);
        f.h.runFrames(2);
        return ok;
    }
};

// A slot row's slot: the item icon it shows, or "" for the empty look.
std::string slotIcon(const char* rowPath, eEquipmentType kind) {
    engine::Entity* icon =
        engine::World::instance().findByPath(std::string(rowPath) + "/Slot" + std::to_string(kindIndex(kind)) + "/Icon");
    if (!icon) return "(no slot)";
    return icon->activeSelf() ? icon->getComponent<engine::ui::Image>()->spriteName() : "";
}
constexpr const char* kInvenSlots = "RootCanvas/UIInventoryWindow/Panel/Contents/Slots";
constexpr const char* kPlaySlots = "RootCanvas/UIPlayWindow/Display/Top/Info/EquipSlots";

}  // namespace

TEST(InventoryWindow, EquipUnequipAndMakeAsATableOverKindsAndCounts) {
    struct Row {
        const char* name;
        int item;
        eEquipmentType kind;
        int held;
        int preEquipped;  // in the item's kind before the tap; 0 none
        std::vector<std::pair<int, int>> owned;  // other items held
        const char* button;
        int expectEquipped;  // in the kind afterwards
        int expectHeld;
        std::function<std::string()> expectToast;
        std::vector<std::pair<int, int>> expectOwned;
    };
    auto name = [](int id) { return StringHelper::get(GameTableManager::instance()->getRow<TotalItemRow>(eTable::TotalItem, id)->nameId); };
    const std::vector<Row> rows = {
        {"equip a held guard bait", 3001, eEquipmentType::GuardBait, 2, 0, {}, "EquipButton", 3001, 2,
         [&] { return StringHelper::get(eString::MsgEquip, name(3001)); }, {}},
        {"equip a grade bait over another", 3022, eEquipmentType::GradeBait, 1, 3021, {{3021, 4}}, "EquipButton", 3022, 1,
         [&] { return StringHelper::get(eString::MsgEquip, name(3022)); }, {{3021, 4}}},
        {"equip a sinker held 0 times", 3041, eEquipmentType::Sinker, 0, 0, {}, "EquipButton", 0, 0,
         [] { return StringHelper::get(eString::MsgNotEnoughItem); }, {}},
        {"unequip a held hide bait", 3011, eEquipmentType::HideBait, 3, 3011, {}, "UnEquipButton", 0, 3,
         [] { return StringHelper::get(eString::MsgUnequip); }, {}},
        {"make a sinker with its cost held", 3041, eEquipmentType::Sinker, 0, 0, {{kGold, 100}, {kSteel, 1}},
         "MakeButton", 0, 1, [&] { return StringHelper::get(eString::MsgMakeDone, name(3041)); },
         {{kGold, 20}, {kSteel, 0}}},
        {"make without the gold", 3043, eEquipmentType::Sinker, 2, 0, {{kSteel, 5}}, "MakeButton", 0, 2,
         [] {
             return StringHelper::get(eString::MsgNotEnough,
                                      StringHelper::get(GameTableManager::instance()->getRow<TotalItemRow>(eTable::TotalItem, kGold)->typeNameId));
         },
         {{kSteel, 5}}},
        {"make at the most held", 3001, eEquipmentType::GuardBait, 999, 0, {{kGold, 500}, {1001, 3}}, "MakeButton", 0,
         999, [] { return StringHelper::get(eString::ItemFull); }, {{kGold, 500}, {1001, 3}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PlayFixture f{gametest::kShipped};
        ASSERT_TRUE(f.tablesLoaded());
        auto* items = f.db<UserItemDB>(eDB::Item);
        auto* equips = f.db<UserEquipmentDB>(eDB::Equipment);
        items->setCount(r.item, r.held);
        for (auto [id, n] : r.owned) items->setCount(id, n);
        if (r.preEquipped) equips->equip(r.kind, r.preEquipped);
        Inventory inv(f);
        ASSERT_NE(inv.window, nullptr);
        ASSERT_TRUE(inv.select(r.item, r.kind));
        EXPECT_EQ(inv.panel()->uiEquipmentItemInfoPanel()->itemId(), r.item);
        EXPECT_TRUE(inv.panel()->getItemById(r.item)->isSelected());
        ASSERT_TRUE(inv.press(r.button));

        EXPECT_EQ(equips->getIdByType(r.kind), r.expectEquipped);
        EXPECT_EQ(items->getCount(r.item), r.expectHeld);
        for (auto [id, n] : r.expectOwned) EXPECT_EQ(items->getCount(id), n) << "item " << id;
        EXPECT_EQ(f.lastToast(), r.expectToast());
        // Both slot rows show the kind's item, or the empty look.
        const std::string icon =
            r.expectEquipped
                ? GameTableManager::instance()->getRow<TotalItemRow>(eTable::TotalItem, r.expectEquipped)->iconName
                : "";
        EXPECT_EQ(slotIcon(kInvenSlots, r.kind), icon);
        EXPECT_EQ(slotIcon(kPlaySlots, r.kind), icon);
        // The cells' equipped marks and the info panel's buttons follow.
        EXPECT_EQ(inv.panel()->getItemById(r.item)->m_objEquipped->activeSelf(), r.expectEquipped == r.item);
        if (r.preEquipped && r.preEquipped != r.item) {
            EXPECT_FALSE(inv.panel()->getItemById(r.preEquipped)->m_objEquipped->activeSelf());
        }
        EXPECT_EQ(inv.panel()->uiEquipmentItemInfoPanel()->m_objUnEquipButton->activeSelf(), r.expectEquipped == r.item);
        EXPECT_EQ(inv.panel()->getItemById(r.item)->m_textCount->text(), std::to_string(r.expectHeld));
        // A grade bait sets the bait grade of the status; without one it is the smallest.
        if (r.kind == eEquipmentType::GradeBait) {
            EXPECT_EQ(static_cast<int>(f.db<UserStatusDB>(eDB::Status)->curBaitSize()),
                      static_cast<int>(GameTableManager::instance()
                                           ->getRow<EquipmentItemRow>(eTable::EquipmentItem, r.expectEquipped)
                                           ->abilityValue));
        }
    }
}

TEST(InventoryWindow, KindListsPadToWholeRowsAndTheFirstItemIsSelectedAtEveryOpening) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    Inventory inv(f);
    ASSERT_NE(inv.window, nullptr);
    // Shipped kinds hold 3, 2, 4, 0 and 3 items.
    std::vector<int> cells;
    for (const auto& list : inv.panel()->uiEquipmentItemLayoutGroups()) cells.push_back(list->itemCount());
    EXPECT_EQ(cells, (std::vector<int>{3, 3, 6, 0, 3}));
    auto* filler = dynamic_cast<UIEquipmentItemLayoutGroupItem*>(inv.panel()->uiEquipmentItemLayoutGroups()[1]->getItemAtDataIndex(2));
    ASSERT_NE(filler, nullptr);
    EXPECT_EQ(filler->tableId(), 0);
    EXPECT_FALSE(filler->m_objContent->activeSelf());
    EXPECT_EQ(inv.panel()->uiEquipmentItemInfoPanel()->itemId(), 3001);

    // Another item selected, the window closed and opened again: the first again.
    ASSERT_TRUE(inv.select(3023, eEquipmentType::GradeBait));
    EXPECT_EQ(inv.panel()->uiEquipmentItemInfoPanel()->itemId(), 3023);
    // A filler cell does nothing when tapped.
    ASSERT_TRUE(f.tap(filler->entity()));
    EXPECT_EQ(inv.panel()->uiEquipmentItemInfoPanel()->itemId(), 3023);
    // The gold part of the cost is the price; the other parts are the cost cells.
    EXPECT_EQ(inv.panel()->uiEquipmentItemInfoPanel()->m_textPrice->text(), "600");
    EXPECT_EQ(inv.panel()->uiEquipmentItemInfoPanel()->m_uiNeedItemLayoutGroup->itemCount(), 1);
    inv.window->onClose();
    f.seconds(0.6f);
    Inventory again(f);
    EXPECT_EQ(again.window, inv.window);  // kept in memory
    EXPECT_EQ(again.panel()->uiEquipmentItemInfoPanel()->itemId(), 3001);
    EXPECT_TRUE(again.panel()->getItemById(3001)->isSelected());
    EXPECT_FALSE(again.panel()->getItemById(3023)->isSelected());
}

TEST(InventoryWindow, EquippingAtSeaActsAtOnceAndAPlaySlotOpensTheInventoryOnlyWhenIdle) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    Player* player = f.buildRig();
    ASSERT_NE(player, nullptr);
    FishHook* hook = player->fishHook();
    auto* items = f.db<UserItemDB>(eDB::Item);
    items->setCount(3041, 2);
    items->setCount(3001, 2);

    // Idle at sea, a slot of the play window opens the inventory at that kind.
    player->setStateCase(FishingStateMachine::eCase::Idle, {});
    // The HUD of a player past the hold tutorial, shown as once the boat has arrived.
    f.db<UserTutorialDB>(eDB::Tutorial)->complete(static_cast<int>(eTutorial::Carry));
    f.playWindow->m_uiPlayTop->setActivePanel(true, false, 0.2f);
    f.playWindow->setActiveMainPanel(true, false);
    ASSERT_TRUE(f.h.tap(std::string(kPlaySlots) + "/Slot4"));
    f.seconds(0.6f);
    auto* inventory = f.window<UIInventoryWindow>(eWindow::InventoryWindow);
    ASSERT_NE(inventory, nullptr);
    EXPECT_GT(inventory->uiEquipmentItemPanel()->scrollRect()->verticalNormalizedPosition(), -0.01f);
    EXPECT_LT(inventory->uiEquipmentItemPanel()->scrollRect()->verticalNormalizedPosition(), 0.5f);  // scrolled down to the sinkers

    Inventory inv(f);
    ASSERT_TRUE(inv.select(3041, eEquipmentType::Sinker));
    ASSERT_TRUE(inv.press("EquipButton"));
    // The hook sinks with the new sinker before any cast uses it up.
    EXPECT_FLOAT_EQ(hook->m_sinkSpeed, 5.0f);
    EXPECT_EQ(hook->sinkerResId(), 36001);
    f.seconds(2.f);
    ASSERT_TRUE(inv.select(3001, eEquipmentType::GuardBait));
    EXPECT_EQ(inv.panel()->uiEquipmentItemInfoPanel()->itemId(), 3001) << inv.panel()->scrollRect()->verticalNormalizedPosition();
    ASSERT_TRUE(inv.press("EquipButton"));
    EXPECT_EQ(f.db<UserEquipmentDB>(eDB::Equipment)->getIdByType(eEquipmentType::GuardBait), 3001);
    EXPECT_TRUE(hook->isBaitGuardEffect());
    f.seconds(2.f);
    ASSERT_TRUE(inv.press("UnEquipButton"));
    EXPECT_FALSE(hook->isBaitGuardEffect());
    inv.window->onClose();
    f.seconds(0.6f);

    // While casting the play window's slots do nothing.
    player->setStateCase(FishingStateMachine::eCase::Casting, {});
    f.h.runFrames(2);
    ASSERT_TRUE(f.h.tap(std::string(kPlaySlots) + "/Slot0"));
    f.seconds(0.6f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::InventoryWindow));
}
