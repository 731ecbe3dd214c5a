/*
 * Turns two parallel lists, item ids and needed counts, into cells that show an icon and the owned
 * figure against the need. addItems creates the cells one by one and hands each its values through
 * setData. The owned count is read at that moment, so a later change shows only when setData runs
 * again.
 */
#include "game/ui/need/UINeedItemLayoutGroup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/rules/ItemTableHelper.h"
#include "game/data/save/DBHelper.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/window/WindowSprites.h"

void UINeedItemLayoutGroup::initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) {
    UIGameLayoutGroup::initialize(createData);
}

void UINeedItemLayoutGroup::addItems(const std::vector<int>& itemIds, const std::vector<int>& needItemCounts) {
    for (size_t i = 0; i < itemIds.size(); ++i) {
        if (itemIds[i] == kGoldId) continue;
        const int index = addData(std::make_shared<TLib::UILayoutGroupItemCreateData>());
        // The create data carries no item, so the values must go to the cell itself, which is
        // looked up by its index after the reload.
        reload();
        auto* cell = dynamic_cast<UINeedItemLayoutGroupItem*>(getItemAtDataIndex(index));
        // A cost row shorter in counts than in ids reads as needing 0 of the rest.
        if (cell) cell->setData(itemIds[i], i < needItemCounts.size() ? needItemCounts[i] : 0);
    }
}

void UINeedItemLayoutGroupItem::awake() {
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_textCount), "m_textCount is null");
}

std::string UINeedItemLayoutGroupItem::countText(int owned, int needCount) {
    std::string ownedText = std::to_string(owned);
    // Only a real shortfall is coloured: 3 of 5 gives a red 3 before "/5", while 5 of 5 stays
    // plain.
    if (owned < needCount) ownedText = StringHelper::getRichColorText("FF0000", ownedText);
    return ownedText + "/" + std::to_string(needCount);
}

void UINeedItemLayoutGroupItem::setData(int itemId, int needCount) {
    if (m_imgIcon) WindowSprites::apply(m_imgIcon.get(), ItemTableHelper::getIconName(itemId));
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    // Without the database the owned count is 0.
    const int owned = items ? items->getCount(itemId) : 0;
    if (m_textCount) TextExtension::setText(m_textCount.get(), countText(owned, needCount));
}
