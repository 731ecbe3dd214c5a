#pragma once
// The windows the game's refresh messages reach. So far each keeps what it
// was asked to refresh (UIGameWindow::m_note); their panels and lists come
// with the interface.
#include <set>
#include <string>

#include "game/ui/aquarium/UIFishFarmSelectWindow.h"
#include "game/ui/aquarium/UIFishFarmWindow.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/inventory/UIInventoryWindow.h"
#include "game/ui/quest/UIQuestWindow.h"
#include "game/ui/island/UIFarmWindow.h"
#include "game/ui/island/UIHouseWindow.h"
#include "game/ui/island/UIMarinaWindow.h"
#include "game/ui/shop/UIShopWindow.h"
