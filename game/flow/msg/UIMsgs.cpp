// The interface commands: HUD panels, floating texts and window refreshes.
#include "engine/core/Entity.h"
#include "framework/core/console/StringFormat.h"
#include "game/data/keys/ePool.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/MsgSetActiveFishingButtonEffect.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/msg/MsgUIAddTimeBuff.h"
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
#include "game/ui/island/UILandObjectsPanel.h"
#include "game/ui/island/UITimeBuffLayoutGroup.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/ui/catch/UICarryWindow.h"
#include "game/ui/window/UIRefreshWindows.h"

namespace {
// A floating text of the play window. The play window is looked for first:
// without it (between areas, or while a scene changes) nothing is taken from
// the pool, so no effect is left unparented and running.
bool popTriggerText(const char* pool, UITriggerTextEffect::Type type, const std::string& text) {
    UIPlayWindow* window = MsgTargets::playWindow();
    if (!window || !window->m_triggerTextHolder) return false;
    // An empty result from the pool is reported to the caller as false, the same as a missing
    // window.
    auto* effect = GamePoolManager::instance()->pop<UITriggerTextEffect>(pool);
    if (!effect) return false;
    // Pooled effects come back with the place and size of their last use. Position and scale are
    // therefore set again, after the new parent, because both are relative to it.
    effect->entity()->setParent(window->m_triggerTextHolder.get(), false);
    effect->transform()->setLocalPosition({0, 0, 0});
    effect->transform()->setLocalScale({1, 1, 1});
    // Comes last, once the effect sits in its holder at normal size.
    effect->initialize(type, text);
    // True means a text was really put up. MsgUIPopDontMoveTriggerTextEffect relies on this to
    // decide on its sound.
    return true;
}

std::string formatted(const std::string& text, const TLib::Args& args) {
    // Text without arguments skips the formatter, so any braces in it are shown as they are.
    if (args.empty()) return text;
    return TLib::formatAny(text, args);
}
}  // namespace

// Serves both areas with one command. The play window has first claim, and the fish farm window is
// only looked up when there is no play window, so at most one of the two is switched.
MsgUISetActiveMainPanel::MsgUISetActiveMainPanel(bool active, bool useFade) : TLib::Msg(0, 0.f) {
    if (UIPlayWindow* play = MsgTargets::playWindow()) {
        play->setActiveMainPanel(active, useFade);
        return;
    }
    if (auto* farm = MsgTargets::window<UIFishFarmWindow>(UIFishFarmWindow::kPath))
        farm->setActiveMainPanel(active, useFade);
}

// The fishing form of the panel switch. It goes to the play window alone and has no fish farm
// fallback.
MsgUISetActiveByFishingPanel::MsgUISetActiveByFishingPanel(bool active, bool useFade) : TLib::Msg(0, 0.f) {
    if (UIPlayWindow* play = MsgTargets::playWindow()) play->setActiveMainPanelByFishing(active, useFade);
}

// The counterpart for movement, also limited to the play window.
MsgUISetActiveByMovePanel::MsgUISetActiveByMovePanel(bool active, bool useFade) : TLib::Msg(0, 0.f) {
    if (UIPlayWindow* play = MsgTargets::playWindow()) play->setActiveMainPanelByMove(active, useFade);
}

MsgUISetPlayWindowMode::MsgUISetPlayWindowMode(eMapFocus focus) : TLib::Msg(0, 0.f) {
    UIPlayWindow* play = MsgTargets::playWindow();
    if (!play) return;
    // The window takes the mode before its land panel is looked up; a window without that panel
    // still changes mode.
    play->setMode(focus);
    // The panel of land objects is shown for the Land focus and hidden for every other one, so it
    // needs no command of its own when the player leaves the island.
    if (auto* land = play->entity()->getComponentInChildren<UILandObjectsPanel>(true))
        land->setShown(focus == eMapFocus::Land);
}

MsgSetActiveFishingButtonEffect::MsgSetActiveFishingButtonEffect(bool active) : TLib::Msg(0, 0.f) {
    // The button sits two levels below the window, and each level may be missing. A null at any
    // step ends the chain quietly.
    UIPlayWindow* play = MsgTargets::playWindow();
    UIPlayBottom* bottom = play ? play->m_uiPlayBottom.get() : nullptr;
    if (UIPlayFishingButton* button = bottom ? bottom->m_uiPlayFishingButton.get() : nullptr)
        button->setActiveEffect(active);
}

// Refreshes the top bar of the play window only; other windows that show status values need their
// own refresh.
MsgUIRefreshStatus::MsgUIRefreshStatus() : TLib::Msg(0, 0.f) {
    UIPlayWindow* play = MsgTargets::playWindow();
    if (UIPlayTop* top = play ? play->m_uiPlayTop.get() : nullptr) top->refreshStatus();
}

// The slots are shown in two places, the inventory window and the top bar. Each is looked up
// separately, so one is refreshed even if the other is absent.
MsgUIRefreshEquipmentSlots::MsgUIRefreshEquipmentSlots() : TLib::Msg(0, 0.f) {
    if (auto* inventory = MsgTargets::window<UIInventoryWindow>(UIInventoryWindow::kPath)) inventory->refreshSlots();
    UIPlayWindow* play = MsgTargets::playWindow();
    if (UIPlayTop* top = play ? play->m_uiPlayTop.get() : nullptr) top->refreshSlots();
}

MsgUIAddTimeBuff::MsgUIAddTimeBuff(eBuffCategory category, int idByCategory) : TLib::Msg(0, 0.f) {
    UIPlayWindow* play = MsgTargets::playWindow();
    UIPlayTop* top = play ? play->m_uiPlayTop.get() : nullptr;
    // Checked before the item data is filled in: with no top bar the buff is simply not shown, and
    // this command does not keep it for later.
    if (!top) return;
    UITimeBuffLayoutGroupItemCreateData data;
    data.category = category;
    data.idByCategory = idByCategory;
    top->addTimeBuff(data);
}

MsgUIPopTriggerTextEffect::MsgUIPopTriggerTextEffect(UITriggerTextEffect::Type type, std::string text, TLib::Args args)
    : TLib::Msg(0, 0.f), m_type(type), m_text(std::move(text)), m_args(std::move(args)) {
    // Uses the members because the parameters have already been moved from. The text is formatted
    // before the window is looked for, so the arguments must fit the text even when nothing will
    // be shown.
    popTriggerText(ePool::UITriggerTextEffect, m_type, formatted(m_text, m_args));
}

MsgUIPopDontMoveTriggerTextEffect::MsgUIPopDontMoveTriggerTextEffect(std::string desc) : TLib::Msg(0, 0.f) {
    // The fail sound belongs to the text: if the text could not be shown, the sound stays silent
    // as well. The description is used as it is, without formatting.
    if (popTriggerText(ePool::UITriggerDontMoveTextEffect, UITriggerTextEffect::Type::Fishing, desc))
        GameSoundManager::instance()->play(eResource::SeFail, TLib::SoundType::SE, 0, 0, false, 3);
}

MsgUIPopTriggerGoldBonusTextEffect::MsgUIPopTriggerGoldBonusTextEffect(std::string desc) : TLib::Msg(0, 0.f) {
    // Differs from the other texts by its pool. The result is ignored, as no sound hangs on it.
    popTriggerText(ePool::UITriggerGoldBonusTextEffect, UITriggerTextEffect::Type::Fishing, desc);
}

MsgUIRefreshCarry::MsgUIRefreshCarry() : TLib::Msg(0, 0.f) {
    // Window refreshes from here on share one pattern: find the window by its path and do nothing
    // if it is not found. Callers may send them without checking what is open.
    if (auto* w = MsgTargets::window<UICarryWindow>(UICarryWindow::kPath)) w->refresh();
}

MsgUIRemoveCarryFish::MsgUIRemoveCarryFish(const UserCarryDB::CarryItem& item) : TLib::Msg(0, 0.f) {
    // Takes out the one given fish instead of rebuilding the whole window as MsgUIRefreshCarry
    // does.
    if (auto* w = MsgTargets::window<UICarryWindow>(UICarryWindow::kPath)) w->removeFish(item);
}

MsgUIRefreshBoat::MsgUIRefreshBoat() : TLib::Msg(0, 0.f) {
    // Touches the boat list only; the marina's tab is refreshed through MsgUIRefreshBuildingTab.
    if (auto* w = MsgTargets::window<UIMarinaWindow>(UIMarinaWindow::kPath)) w->refreshBoatList();
}

MsgUIRefreshBuildingTab::MsgUIRefreshBuildingTab(eBuildingType type) : TLib::Msg(0, 0.f) {
    // Only the three buildings below have a tab to refresh here. Any other type is accepted and
    // ignored, so a new building needs its own case.
    switch (type) {
        case eBuildingType::House:
            if (auto* w = MsgTargets::window<UIHouseWindow>(UIHouseWindow::kPath)) w->refreshTab();
            break;
        case eBuildingType::Farm:
            if (auto* w = MsgTargets::window<UIFarmWindow>(UIFarmWindow::kPath)) w->refreshTab();
            break;
        case eBuildingType::Marina:
            if (auto* w = MsgTargets::window<UIMarinaWindow>(UIMarinaWindow::kPath)) w->refreshTab();
            break;
        default: break;
    }
}

MsgUIRefreshCostume::MsgUIRefreshCostume() : TLib::Msg(0, 0.f) {
    if (auto* w = MsgTargets::window<UIHouseWindow>(UIHouseWindow::kPath)) {
        w->refreshCostumeInfo();
        w->refreshCostumeList();
    }
}

MsgUIRefreshFoodItems::MsgUIRefreshFoodItems() : TLib::Msg(0, 0.f) {
    if (auto* w = MsgTargets::window<UIHouseWindow>(UIHouseWindow::kPath)) {
        // Rebuilds the list and then the details. For a change to a single food,
        // MsgUIRefreshFoodItem does less work.
        w->refreshFoodList();
        w->refreshFoodInfo();
    }
}

MsgUIRefreshFoodItem::MsgUIRefreshFoodItem(int tableId) : TLib::Msg(0, 0.f) {
    auto* w = MsgTargets::window<UIHouseWindow>(UIHouseWindow::kPath);
    if (!w) return;
    // Updates one entry by its table id and then the details, which may be showing that same food.
    w->refreshFoodItem(tableId);
    w->refreshFoodInfo();
}

MsgUIRefreshEquipmentItems::MsgUIRefreshEquipmentItems() : TLib::Msg(0, 0.f) {
    if (auto* w = MsgTargets::window<UIInventoryWindow>(UIInventoryWindow::kPath)) w->refreshEquipmentLists();
}

MsgUIRefreshEquipmentItem::MsgUIRefreshEquipmentItem(int tableId) : TLib::Msg(0, 0.f), m_tableId(tableId) {
    // The cheaper form of MsgUIRefreshEquipmentItems: one entry instead of the lists. The id is
    // also kept in the command.
    if (auto* w = MsgTargets::window<UIInventoryWindow>(UIInventoryWindow::kPath)) w->refreshEquipmentItem(tableId);
}

MsgUIRefreshFarmAnimals::MsgUIRefreshFarmAnimals() : TLib::Msg(0, 0.f) {
    if (auto* w = MsgTargets::window<UIFarmWindow>(UIFarmWindow::kPath)) w->refreshAnimalList();
}

MsgUIRefreshFishFarmChest::MsgUIRefreshFishFarmChest() : TLib::Msg(0, 0.f) {
    if (auto* w = MsgTargets::window<UIFishFarmWindow>(UIFishFarmWindow::kPath)) w->refreshChest();
}

MsgUIRefreshFishFarmSlot::MsgUIRefreshFishFarmSlot(int _slotUID, int _priority, float _delay)
    : TLib::Msg(_priority, _delay), slotUID(_slotUID) {
    // Runs during construction, whatever delay was given; the priority and delay are only handed
    // to the base class.
    if (auto* w = MsgTargets::window<UIFishFarmWindow>(UIFishFarmWindow::kPath)) w->refreshSlot(slotUID);
}

MsgUIRefreshFishFarmSelect::MsgUIRefreshFishFarmSelect() : TLib::Msg(0, 0.f) {
    if (auto* w = MsgTargets::window<UIFishFarmSelectWindow>(UIFishFarmSelectWindow::kPath)) w->refresh();
}

MsgUIRefreshQuest::MsgUIRefreshQuest(eQuestTab tab) : TLib::Msg(0, 0.f) {
    // The tab is passed along, and the window decides what to do with it.
    if (auto* w = MsgTargets::window<UIQuestWindow>(UIQuestWindow::kPath)) w->refresh(tab);
}

MsgUIRefreshShop::MsgUIRefreshShop() : TLib::Msg(0, 0.f) {
    if (auto* w = MsgTargets::window<UIShopWindow>(UIShopWindow::kPath)) w->refresh();
}
