#pragma once
// The windows the game's refresh messages reach. So far each keeps what it
// was asked to refresh (UIGameWindow::m_note); their panels and lists come
// with the interface.
#include <set>
#include <string>

#include "game/ui/base/UIGameWindow.h"
#include "game/ui/inventory/UIInventoryWindow.h"
#include "game/ui/quest/UIQuestWindow.h"
#include "game/ui/island/UIFarmWindow.h"
#include "game/ui/island/UIHouseWindow.h"
#include "game/ui/island/UIMarinaWindow.h"
#include "game/ui/shop/UIShopWindow.h"

class UIFishFarmWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIFishFarmWindow/UIFishFarmWindow";
    void setActiveMainPanel(bool active, bool useFade) {
        m_note.note(std::string("setActiveMainPanel") + (active ? " on" : " off") + (useFade ? " fade" : ""));
    }
    void refreshChest() { m_note.note("chest.refresh"); }
    void refreshSlot(int slotUID) { m_note.note("fishList.refreshSlot " + std::to_string(slotUID)); }
};

class UIFishFarmSelectWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIFishFarmSelectWindow/UIFishFarmSelectWindow";
    void refresh() override { m_note.note("refresh"); }
};
