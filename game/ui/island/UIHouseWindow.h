/*
 * Declares a window made of two list panels, each paired with an info panel, plus a building
 * upgrade panel and its tab. Each list panel doubles as the selector for its own grid: a picked
 * item arrives through select(), and the panel keeps an index and a reference to the info panel
 * beside it. An info panel is given one integer id through setData() and keeps it, so its click
 * handlers need no argument. The window hands out its list panels as raw pointers and declares
 * separate refresh calls for its parts.
 */
#pragma once
// The house: cook a food into a timed buff, buy and wear costumes, and the
// house's upgrade tab. Kept in memory: the grids are built on the first
// opening and refreshed on later ones.
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "framework/ui/UIPanel.h"
#include "game/ui/base/ILayoutGroupItemSelector.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
class UIBuildingTab;
class UIBuildingUpgradePanel;
class UIFoodItemLayoutGroup;
class UIHouseCostumeLayoutGroup;
class UINeedItemLayoutGroup;

class UIHouseFoodItemInfoPanel : public TLib::UIPanel {
public:
    void awake() override;
    void initialize() override;
    void refresh() override;
    void setData(int itemId);
    void onEat();
    int itemId() const { return m_itemId; }

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Image> m_imgBuffIcon;
    engine::Ref<engine::ui::Text> m_textBuff;
    engine::Ref<engine::ui::Button> m_btnEat;
    engine::Ref<engine::Entity> m_objLockPanel;
    engine::Ref<engine::ui::Text> m_textLock;
    engine::Ref<engine::ui::CanvasGroup> m_cgNeedItemPanel;
    engine::Ref<UINeedItemLayoutGroup> m_uiNeedItemLayoutGroup;
    engine::Ref<engine::ui::Text> m_textBuffTime;

private:
    bool isLocked() const;
    // Stays 0 until an id is set, and itemId() returns it unchecked, so a caller asking a fresh
    // panel gets 0.
    int m_itemId = 0;
};

class UIHouseCostumeInfoPanel : public TLib::UIPanel {
public:
    void awake() override;
    void refresh() override;
    void setData(int characterId);
    void onBuy();
    void onBuyAds();
    void onEquip();
    // Takes the id as an argument, unlike onBuy() and onEquip(), so the caller can name a
    // character other than the one on display.
    void acquire(int characterId);
    int characterId() const { return m_characterId; }

    engine::Ref<engine::Entity> m_objEquipPanel;
    engine::Ref<engine::Entity> m_objEquippedPanel;
    engine::Ref<engine::Entity> m_objBuyPanel;
    engine::Ref<engine::Entity> m_objBuyAdsPanel;
    engine::Ref<engine::Entity> m_objAdsIcon;
    engine::Ref<engine::ui::Text> m_textAds;
    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textPrice;

private:
    int m_characterId = 0;
};

class UIHouseFoodItemPanel : public TLib::UIPanel, public ILayoutGroupItemSelector {
public:
    using TLib::UIPanel::Dispose;
    void initialize() override;
    void refresh() override;
    void select(TLib::UILayoutGroupItem* item) override;
    // These three do nothing: a request through the selector interface for the first, last or same
    // item leaves m_selectIndex as it was.
    void selectFirst() override {}
    void selectLast() override {}
    void reselect() override {}

    engine::Ref<UIFoodItemLayoutGroup> m_uiFoodItemLayoutGroup;
    engine::Ref<UIHouseFoodItemInfoPanel> m_uiFoodItemInfoPanel;

protected:
    // Declaring this overload hides the base's other Dispose overloads from name lookup; the using
    // declaration at the top of the class makes them callable again.
    void Dispose(bool disposing) override;

private:
    int m_selectIndex = 0;
    bool m_initialized = false;
};

class UIHouseCostumePanel : public TLib::UIPanel, public ILayoutGroupItemSelector {
public:
    using TLib::UIPanel::Dispose;
    void awake() override;
    void initialize() override;
    void refresh() override;
    void select(TLib::UILayoutGroupItem* item) override;
    void selectFirst() override {}
    void selectLast() override {}
    void reselect() override {}

    engine::Ref<engine::Entity> m_objDescPanel;
    engine::Ref<UIHouseCostumeInfoPanel> m_uiCostumeInfoPanel;
    engine::Ref<UIHouseCostumeLayoutGroup> m_uiCostumeLayoutGroup;

protected:
    void Dispose(bool disposing) override;

private:
    int m_selectIndex = 0;
    bool m_initialized = false;
};

class UIHouseWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIHouseWindow/UIHouseWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onDestroy() override;

    // Both accessors return a non-owning pointer, which is null while the reference is unset.
    UIHouseFoodItemPanel* uiFoodItemPanel() const { return m_uiFoodItemPanel.get(); }
    UIHouseCostumePanel* uiCostumePanel() const { return m_uiCostumePanel.get(); }
    UIBuildingTab* uiHouseTab() const;

    // The window's refresh messages.
    void refreshTab();
    void refreshCostumeInfo();
    void refreshCostumeList();
    void refreshFoodList();
    bool refreshFoodItem(int tableId);
    void refreshFoodInfo();

    engine::Ref<UIHouseFoodItemPanel> m_uiFoodItemPanel;
    engine::Ref<UIHouseCostumePanel> m_uiCostumePanel;
    engine::Ref<UIBuildingUpgradePanel> m_uiBuildingUpgradePanel;
    engine::Ref<UIBuildingTab> m_uiHouseTab;

protected:
    // This class has no using declaration for Dispose, so other overloads in the base must be
    // called through a base pointer or reference.
    void Dispose(bool disposing) override;
};
