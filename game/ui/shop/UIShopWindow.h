#pragma once
// The shop: one cell per active Shop row, in a horizontal scroll view. An
// advert cell grants its item after a rewarded advert and may then cool
// down; a product cell shows a package's contents and its price. There is
// no store here, so a product's purchase is refused with a message.
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/UILayoutGroup.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/shop/UIPackageLayoutGroup.h"

class ShopRow;
class RewardRow;

class UIShopLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int tableId = 0;  // the Shop row
};

class UIShopLayoutGroup : public TLib::UILayoutGroup {
public:
    static constexpr const char* kAdsItemPath = "UI/Window/UIShopWindow/UIShopAdsLayoutGroupItem";
    static constexpr const char* kInAppItemPath = "UI/Window/UIShopWindow/UIShopInAppLayoutGroupItem";

    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addItems();
};

class UIShopLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;

    int shopId() const { return m_shopId; }

    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::ui::Text> m_textTitle;
    engine::Ref<engine::ui::Text> m_textDesc;
    engine::Ref<engine::ui::Image> m_imgIcon;

protected:
    // The row shown, looked up each time (the tables outlive every cell).
    const ShopRow* shopRow() const;
    const RewardRow* rewardRow() const;
    int m_shopId = 0;
};

class UIShopAdsLayoutGroupItem : public UIShopLayoutGroupItem {
public:
    void awake() override;
    void onEnable() override;
    void update() override;
    void onClick() override;
    void refresh() override;
    void refreshTime();
    void refreshButtons();

    engine::Ref<engine::Entity> m_objAdsLoadingPanel;
    engine::Ref<engine::ui::Text> m_textRemainTime;

private:
    void onAdsResult(bool result, bool coolDown);
    bool hasCoolDown() const;
    bool m_canUpdate = false;
};

class UIShopInAppLayoutGroupItem : public UIShopLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void initializePackageLayoutGroup();
    void onOpenPackageInfo();
    // No store here: the purchase is refused with a message.
    void onBuy();

    engine::Ref<UIPackageLayoutGroup> m_uiPackageLayoutGroup;
    engine::Ref<engine::ui::Text> m_textPrice;
};

class UIShopWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIShopWindow/UIShopWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void refresh() override;
    void refreshMarker() {}

    engine::Ref<UIShopLayoutGroup> m_uiShopLayoutGroup;
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;

protected:
    void Dispose(bool disposing) override;
};
