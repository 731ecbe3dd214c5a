/*
 * Declares the marina window, its boat list and the cell of a single boat. The window owns no boat
 * data: it passes setup and refresh calls to the parts it references, and the list hands each cell
 * just a table id. From that id a cell derives one of five states, and the state decides which
 * panel or button it shows. Public references are the cell's and window's wiring, checked in
 * awake(); the cell's private part holds its id and a pending redraw.
 */
#pragma once
// The marina: the boat list (built over a timer that runs while the game is
// closed, then equipped) and the marina's upgrade tab. The list is rebuilt
// on every opening.
#include <functional>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui
class UIBuildingTab;
class UIBuildingUpgradePanel;
class UIMarker;
class UINeedItemLayoutGroup;

// Carries the BoatTable id from the list to a cell; the default 0 means no boat, and a cell with
// it draws nothing.
class UIBoatLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int tableId = 0;
};

class UIBoatLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIMarinaWindow/UIBoatLayoutGroupItem";
    // Also sizes the scroller's content to the table's boats.
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
};

class UIBoatLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    // Mutually exclusive. Equipped and Held are both owned boats, told apart by the equipped id;
    // Building and ForSale are unowned ones, told apart by a running timer.
    enum class eState { Locked, Equipped, Held, Building, ForSale };

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refreshData(const std::shared_ptr<UIBoatLayoutGroupItemCreateData>& createData);
    void refresh() override;
    void update() override;
    void onBuild();
    void onEquip();
    int tableId() const { return m_tableId; }
    eState state() const;

    engine::Ref<engine::ui::Image> m_imgDefaultBg;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textWorkTime;
    engine::Ref<engine::ui::Image> m_imgBoatIcon;
    engine::Ref<UINeedItemLayoutGroup> m_uiNeedItemLayoutGroup;
    engine::Ref<engine::ui::Button> m_btnEquip;
    engine::Ref<engine::Entity> m_equippedPanel;
    engine::Ref<engine::ui::Text> m_textPrice;
    engine::Ref<engine::ui::Button> m_btnBuy;
    engine::Ref<engine::Entity> m_objLockPanel;
    engine::Ref<engine::ui::Text> m_textLevelCondition;
    // Tints the icon of every boat not yet owned, not just locked ones.
    engine::Color m_colorIconLock{0.1f, 0.15f, 0.25f, 0.6f};
    engine::Ref<engine::Entity> m_objWaitPanel;
    engine::Ref<engine::ui::Text> m_textRemainTime;
    engine::Ref<engine::ui::Text> m_textCarry, m_textSpeed, m_textMove;
    engine::Ref<engine::ui::Text> m_textCarryCount, m_textSpeedCount, m_textMoveCount;
    engine::Ref<engine::ui::Image> m_imgCarryGauge, m_imgSpeedGauge, m_imgMoveGauge;
    engine::Ref<engine::ui::Image> m_imgValueBg;
    // Applied to both the cell's background and the stat background; every state but Equipped uses
    // the other colour.
    engine::Color m_colorEquippedValueBg{0.85f, 0.95f, 0.86f, 1};
    engine::Color m_colorUnequippedValueBg{0.90f, 0.95f, 0.98f, 1};
    engine::Ref<UIMarker> m_uiMakeMarker;

private:
    // Set while a build is running and emptied by update() when it fires, so one finished timer
    // causes one redraw.
    std::function<void()> m_refreshCallback;
    int m_tableId = 0;
};

class UIMarinaWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIMarinaWindow/UIMarinaWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;

    UIBoatLayoutGroup* uiBoatLayoutGroup() const { return m_uiBoatLayoutGroup.get(); }
    UIBuildingUpgradePanel* uiBuildingUpgradePanel() const;
    UIBuildingTab* uiMarinaTab() const;

    // The window's refresh messages.
    void refreshBoatList();
    // Forwards to the tab alone; the boat list has its own call above.
    void refreshTab();

    engine::Ref<UIBuildingTab> m_uiMarinaTab;
    engine::Ref<UIBuildingUpgradePanel> m_uiBuildingUpgradePanel;
    engine::Ref<UIBoatLayoutGroup> m_uiBoatLayoutGroup;
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;

protected:
    void Dispose(bool disposing) override;
};
