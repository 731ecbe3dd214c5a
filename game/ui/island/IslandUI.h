#pragma once
// What the island's windows share: their tables and databases, the cost
// check that names the first short item, and the small text helpers.
#include <string>
#include <vector>

#include "game/data/keys/eDB.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eString.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace TLib {
class UILayoutGroup;
}
namespace engine {
class Entity;
}

namespace IslandUI {

inline GameTableManager* tables() { return GameTableManager::instance(); }
template <class V>
V* db(eDB key) {
    return DBHelper::getDB<V>(key);
}

// Whether the items of a cost are on hand. When they are not, a toast names
// the kind of the first short item in cost order and the fail sound plays.
bool checkCost(const std::vector<int>& ids, const std::vector<int>& counts);
// checkCost, then the items are taken; false when nothing was taken.
bool payCost(const std::vector<int>& ids, const std::vector<int>& counts);
// Adds count of an item and answers how many really went in (the item's
// maximum caps it).
int acquireCounted(int itemId, int count);
// Room left under the item's maximum.
int roomFor(int itemId);

void playSound(eResource sound);
void playSound(int resourceId);
void toast(const std::string& text, float closeDelay = 1.f);
// The acquire toast: one item's picture with a count.
void acquireToast(int itemId, int count);

void setText(engine::ui::Text* text, const std::string& value);
void setSprite(engine::ui::Image* image, const std::string& sprite);
void setActive(engine::Entity* entity, bool active);
// "#,##0".
std::string comma(int value);

// A scroller's content as long as its list's cells and spacing along the
// list's axis: the last cell can be scrolled to, and no further.
void fitContent(TLib::UILayoutGroup* list, bool horizontal);
// A row's unlock note: the text formatted with its argument when it has one.
std::string unlockText(int unlockId);
// The name of a building row and its level, as in "Requires House Lv.2".
std::string needBuildingText(const std::string& buildingName, int level);

}  // namespace IslandUI
