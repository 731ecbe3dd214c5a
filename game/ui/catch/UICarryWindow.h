#pragma once
// The boat's hold: the kept fish in a padded grid with one selected fish in
// an information panel; sells it, sells the whole hold, or sends it to
// aquarium 1. Every action takes a fish only while it is still in the hold.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIPanel.h"
#include "game/data/db/UserCarryDB.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine {
class Entity;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class UICarryWindow;
class UIGrade;

class UICarryFishLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    bool isBlock = false;
    std::shared_ptr<UserCarryDB::CarryItem> carryItem;  // null for an empty cell
    engine::Ref<UICarryWindow> selector;  // null for empty and block cells
};

class UICarryFishLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;
    void onClick() override;
    void select();
    void deselect();
    const std::shared_ptr<UserCarryDB::CarryItem>& carryItem() const { return m_carryItem; }
    bool isBlock() const { return m_isBlock; }

    engine::Ref<engine::Entity> m_objContent;
    engine::Ref<engine::Entity> m_objBlock;
    engine::Ref<engine::ui::Image> m_fishIcon;
    std::vector<engine::Ref<engine::ui::Image>> m_imgStars;
    engine::Ref<engine::ui::CanvasGroup> m_cgSelect;
    engine::Ref<UICarryWindow> m_selector;
    bool m_isBlock = false;
    std::shared_ptr<UserCarryDB::CarryItem> m_carryItem;
};

class UICarryFishLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UICarryWindow/UICarryFishLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addItems(UICarryWindow* selector);
    void addEmptyItmes(int count);
    void addBlockItems(int count);
    // Block cells that pad a hold of that capacity to at least 12 cells and whole rows of 3.
    static int blockCount(int maxCarry);
};

class UICarryFishInfo : public TLib::UIPanel {
public:
    void awake() override;
    void refresh() override;
    void onSendFishFarm();
    void setData(std::shared_ptr<UserCarryDB::CarryItem> item);
    void empty();
    const std::shared_ptr<UserCarryDB::CarryItem>& carryItem() const { return m_carryItem; }

    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<UIGrade> m_uiGrade;
    engine::Ref<engine::ui::Text> m_textPrice;
    engine::Ref<engine::ui::Text> m_textFishFarmCount;
    // The fish's picture (its sprite: the fish's own animated object is not pooled).
    engine::Ref<engine::ui::Image> m_imgFish;
    engine::Ref<engine::ui::RectTransform> m_rectSkeleton;
    engine::Ref<engine::Entity> m_objContent;
    std::shared_ptr<UserCarryDB::CarryItem> m_carryItem;
};

class UICarryWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UICarryWindow/UICarryWindow";
    using UIGameWindow::Dispose;
    using UIGameWindow::onClose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void refresh() override;

    void select(UICarryFishLayoutGroupItem* item);
    void selectFirst();
    void selectLast();
    void reselect() {}

    void onSell();
    void onSellAll();
    void removeFish(UICarryFishLayoutGroupItem* item);
    void removeFishAll();
    void refreshSelect();
    void refreshCarryCount();
    void refreshAllPrice();
    // From the remove message: only when a cell holds that very record.
    void removeFish(const UserCarryDB::CarryItem& item);
    // The cell at a data index, or null.
    UICarryFishLayoutGroupItem* cellAt(int index) const;
    int selectIndex() const { return m_selectIndex; }

    // A price raised by the gold buff: the gold granted for it, and its text.
    static int64_t goldWithBuff(int64_t price);
    static std::string priceText(int64_t price, int fontSize);

    engine::Ref<engine::Entity> m_objActivePanel;
    engine::Ref<engine::Entity> m_objEmptyPanel;
    engine::Ref<engine::ui::Text> m_textCarryCount;
    engine::Ref<engine::ui::Text> m_textCarryCount2;
    engine::Ref<engine::ui::Text> m_textAllPrice;
    int m_selectIndex = 0;
    engine::Ref<UICarryFishInfo> m_uiCarryFishInfo;
    engine::Ref<UICarryFishLayoutGroup> m_uiCarryFishLayoutGroup;

protected:
    void Dispose(bool disposing) override;

private:
    void refill();
    void afterSale(int64_t gold);
};
