#pragma once
// The "Upgrade" tab of the house, farm and marina windows: the row the next
// upgrade leads to, its cost, the altar level it needs and what it unlocks.
// Paying moves the building on and runs the level-up window, then the
// building's cut scenes between a fade-out and a fade-in.
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "framework/ui/UIPanel.h"
#include "game/data/keys/eBuildingType.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
class BuildingRow;
class UIMarker;
class UINeedItemLayoutGroup;
class UIGameWindow;

class UIBuildingUpgradePanel : public TLib::UIPanel {
public:
    using TLib::UIPanel::initialize;
    void awake() override;
    void initialize(eBuildingType buildingType);
    void refresh() override;
    void onUpgrade();

    eBuildingType buildingType() const { return m_buildingType; }
    // The row the panel shows: row 1 when not built, the current row at the
    // maximum, else the next one; null when the tables lack it.
    static const BuildingRow* shownRow(eBuildingType type);

    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textDesc;
    engine::Ref<engine::ui::Text> m_textLevel;
    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textGoldPrice;
    engine::Ref<engine::ui::CanvasGroup> m_cgNeedItemPanel;
    engine::Ref<engine::Entity> m_objLockPanel;
    engine::Ref<engine::ui::Text> m_textLock;
    engine::Ref<engine::Entity> m_objUnlockPanel;
    engine::Ref<engine::ui::Text> m_textUnlock;
    engine::Ref<engine::Entity> m_objMaxPanel;
    engine::Ref<UINeedItemLayoutGroup> m_needItemLayoutGroup;
    engine::Ref<UIMarker> m_uiMarker;

private:
    void refreshShown();
    void upgrade();
    // After the level-up window: the paid row's cut scenes, framed by fades.
    void runLevelUpSequence(eBuildingType type, int paidRowId);

    eBuildingType m_buildingType = eBuildingType::House;
};
