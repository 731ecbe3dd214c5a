/*
 * Fills the package window from one shop id by following links through the tables: the Shop row,
 * its Reward row, the linked RewardPackage row, then a Reward row for each id in the package.
 * initialize stores the id in m_shopId and sets the title and icon; initializePackageLayoutGroup
 * reads that field again to build the list, so the id has to be stored first.
 */
#include "game/ui/shop/UIPackageInfoWindow.h"

#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/RewardPackageTable.h"
#include "game/data/tables/RewardTable.h"
#include "game/data/tables/ShopTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/ui/window/WindowSprites.h"

void UIPackageInfoWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_textTitle), "m_textTitle is null");
    TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_uiPackageInfoLayoutGroup), "m_uiPackageInfoLayoutGroup is null");
}

void UIPackageInfoWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIPackageInfoWindowCreateData>(createData);
    m_shopId = data ? data->shopId : 0;
    auto* tables = GameTableManager::instance();
    const auto* shop = tables->findRow<ShopRow>(eTable::Shop, m_shopId);
    // An unknown id ends here, before the title, icon or list is touched.
    if (!shop) return;
    TextExtension::setText(m_textTitle.get(), StringHelper::get(shop->titleId));
    WindowSprites::apply(m_imgIcon.get(), shop->spriteName);
    const auto* reward = tables->findRow<RewardRow>(eTable::Reward, shop->rewardId);
    // When the reward is missing or of another type, the list still gets empty data, which clears
    // any rows it holds.
    if (reward && reward->rewardType == eRewardType::Package) initializePackageLayoutGroup();
    else if (m_uiPackageInfoLayoutGroup) m_uiPackageInfoLayoutGroup->initialize(std::make_shared<UIPackageInfoLayoutGroupCreateData>());
}

void UIPackageInfoWindow::initializePackageLayoutGroup() {
    auto* tables = GameTableManager::instance();
    const auto* shop = tables->findRow<ShopRow>(eTable::Shop, m_shopId);
    const auto* reward = shop ? tables->findRow<RewardRow>(eTable::Reward, shop->rewardId) : nullptr;
    const auto* package =
        reward ? tables->findRow<RewardPackageRow>(eTable::RewardPackage, reward->rewardPackageLinkId) : nullptr;
    auto data = std::make_shared<UIPackageInfoLayoutGroupCreateData>();
    if (package)
        for (int id : package->rewardIds) {
            const auto* item = tables->findRow<RewardRow>(eTable::Reward, id);
            // Skipping comes before the first push, so the three vectors keep equal lengths and
            // one index means the same item in each.
            if (!item || item->rewardType != eRewardType::Item) continue;
            data->spriteNames.push_back(item->spriteName);
            data->names.push_back(StringHelper::get(item->nameLinkId));
            // The top of the reward's range is shown: a row of 1 to 5 reads x5.
            data->counts.push_back(item->maxCount);
        }
    if (m_uiPackageInfoLayoutGroup) m_uiPackageInfoLayoutGroup->initialize(data);
}
