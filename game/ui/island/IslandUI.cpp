/*
 * Gives the island windows one set of small helpers over the item database, the tables, the
 * toasts, the sounds and the widgets. A purchase goes through payCost, which lets checkCost report
 * a shortage before anything is taken. A gain is measured by acquireCounted, while roomFor tells
 * beforehand how much would fit. No state is kept here between calls: databases and table rows are
 * looked up afresh. The widget setters skip a null target, so a caller can pass an unassigned
 * reference without testing it.
 */
#include "game/ui/island/IslandUI.h"

#include <memory>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UILayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/tables/UnlockTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/helper/ExtensionHelper.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/window/WindowSprites.h"

namespace IslandUI {

// A missing item database counts as not affordable, without toast or sound. Otherwise the database
// judges the whole cost in one call, and the loop only looks for what to report.
bool checkCost(const std::vector<int>& ids, const std::vector<int>& counts) {
    auto* items = db<UserItemDB>(eDB::Item);
    if (!items) return false;
    const ItemResults results = items->isEnoughResults(ids, counts);
    if (results.result) return true;
    for (const auto& [id, r] : results.results) {
        if (r.result) continue;
        const auto* row = tables()->findRow<TotalItemRow>(eTable::TotalItem, id);
        toast(StringHelper::get(eString::MsgNotEnough, row ? StringHelper::get(row->typeNameId) : std::string()));
        playSound(eResource::SeFail);
        // With two items short, only the first is named.
        break;
    }
    return false;
}

void fitContent(TLib::UILayoutGroup* list, bool horizontal) {
    auto* rect = list ? engine::ui::RectTransform::of(list->entity()) : nullptr;
    if (!rect) return;
    const engine::Vector2 cellSize = list->getItemSize(0);
    const int n = static_cast<int>(list->getDataEnumerator().size());
    float length = (horizontal ? cellSize.x : cellSize.y) * static_cast<float>(n);
    if (auto* group = dynamic_cast<engine::ui::HorizontalOrVerticalLayoutGroup*>(list->m_layoutGroup.get())) {
        // There is one gap fewer than cells: 5 cells of 100 with spacing 10 and padding 20 at each
        // end give 500 + 40 + 40 = 580. The test keeps an empty list from subtracting a gap.
        if (n > 1) length += group->spacing() * static_cast<float>(n - 1);
        const engine::ui::Padding p = group->padding();
        length += horizontal ? p.left + p.right : p.top + p.bottom;
    }
    engine::Vector2 size = rect->sizeDelta();
    (horizontal ? size.x : size.y) = length;
    rect->setSizeDelta(size);
}

bool payCost(const std::vector<int>& ids, const std::vector<int>& counts) {
    if (!checkCost(ids, counts)) return false;
    // checkCost answers true only when the item database exists, so it is used here without a
    // test.
    db<UserItemDB>(eDB::Item)->use(ids, counts);
    return true;
}

int roomFor(int itemId) {
    auto* items = db<UserItemDB>(eDB::Item);
    if (!items) return 0;
    // A maximum of 100 with 95 held leaves 5; with 105 held the difference is -5 and the answer is
    // 0.
    const int room = items->getMaxCount(itemId) - items->getCount(itemId);
    return room > 0 ? room : 0;
}

int acquireCounted(int itemId, int count) {
    auto* items = db<UserItemDB>(eDB::Item);
    if (!items) return 0;
    // The answer is the difference in stock, so it stays right when less than count goes in.
    const int before = items->getCount(itemId);
    items->acquire(itemId, count);
    return items->getCount(itemId) - before;
}

void playSound(eResource sound) { playSound(static_cast<int>(sound)); }

void playSound(int resourceId) {
    // An id of 0 or less means no sound, and nothing plays before the sound manager exists.
    if (resourceId <= 0 || !GameSoundManager::isInstantiated()) return;
    GameSoundManager::instance()->play(resourceId, TLib::SoundType::SE);
}

void toast(const std::string& text, float closeDelay) { WindowHelper::openToastWindow(text, nullptr, closeDelay); }

void acquireToast(int itemId, int count) {
    auto data = std::make_shared<UIAcquireToastWindowCreateData>();
    const auto* row = tables()->findRow<TotalItemRow>(eTable::TotalItem, itemId);
    data->spriteNames = {row ? row->iconName : std::string()};
    data->counts = {count};
    WindowHelper::openAcquireToastWindow(data, nullptr, 1.5f);
}

void setText(engine::ui::Text* text, const std::string& value) {
    if (text) TextExtension::setText(text, value);
}

void setSprite(engine::ui::Image* image, const std::string& sprite) {
    if (image) WindowSprites::apply(image, sprite);
}

void setActive(engine::Entity* entity, bool active) {
    if (entity) entity->setActive(active);
}

std::string comma(int value) { return ExtensionHelper::intComma(value); }

std::string unlockText(int unlockId) {
    const auto* row = tables()->findRow<UnlockRow>(eTable::Unlock, unlockId);
    // An unknown unlock id gives an empty text rather than an error.
    if (!row) return {};
    return row->unlockArg > 0 ? StringHelper::get(row->unlockStringId, row->unlockArg)
                              : StringHelper::get(row->unlockStringId);
}

std::string needBuildingText(const std::string& buildingName, int level) {
    return StringHelper::get(eString::NeedBuildingLevel, buildingName, level);
}

}  // namespace IslandUI
