#pragma once
// The farm: animal slots that produce ingredients over a timer (started,
// shortened once by an advert, collected), the work-reduction window, and
// the farm's upgrade tab. The animal list lives as long as the window.
#include <functional>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class FarmAnimalRow;
class FarmAnimalTypeRow;
class ScheduleWork;
class UIBuildingTab;
class UIBuildingUpgradePanel;
class UIMarker;

class UIAnimalLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    const FarmAnimalRow* farmAnimalRow = nullptr;
};

class UIAnimalLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIFarmWindow/UIAnimalLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
};

class UIAnimalLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;
    void update() override;
    void onStartWork();
    void onGet();
    void onAdsSkip();
    int slotId() const;

    engine::Ref<engine::Entity> m_objDefaultBg, m_objLockBg;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Image> m_imgAnimalIcon;
    engine::Ref<engine::Entity> m_btnGetButton, m_btnWorkButton, m_btnAdsSkipButton;
    engine::Ref<engine::Entity> m_objAdsIcon;
    engine::Ref<engine::ui::RectTransform> m_rectAdsTexts;
    engine::Ref<engine::ui::Text> m_textWorkTime;
    engine::Ref<engine::ui::Image> m_imgGetItemIcon;
    engine::Ref<engine::ui::Text> m_textGetCount;
    engine::Ref<engine::ui::Image> m_imgWorkItemIcon;
    engine::Ref<engine::ui::Text> m_textWorkCount;
    engine::Ref<engine::ui::Text> m_textAdsRemainTime;
    engine::Ref<engine::Entity> m_objWaitPanel;
    engine::Ref<engine::ui::Text> m_textRemainTime;
    engine::Ref<engine::Entity> m_objLockPanel;
    engine::Ref<engine::ui::Text> m_textLevelCondition;
    engine::Color m_colorIconLock{0.1f, 0.15f, 0.25f, 0.6f};
    engine::Ref<UIMarker> m_uiMarker;

private:
    // The slot's held animal kind, or null when the slot is empty.
    const FarmAnimalTypeRow* heldType() const;
    std::function<void()> m_refreshCallback;
    const FarmAnimalRow* m_farmAnimalRow = nullptr;  // a table row: lives as long as the tables
};

class UIFarmWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIFarmWindow/UIFarmWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onOpenEventDone() override;

    UIAnimalLayoutGroup* uiAnimalLayoutGroup() const { return m_uiAnimalLayoutGroup.get(); }
    UIBuildingTab* uiFarmTab() const;

    // The window's refresh messages.
    void refreshTab();
    void refreshAnimalList();

    engine::Ref<UIBuildingUpgradePanel> m_uiBuildingUpgradePanel;
    engine::Ref<UIAnimalLayoutGroup> m_uiAnimalLayoutGroup;
    engine::Ref<UIBuildingTab> m_uiFarmTab;

protected:
    void Dispose(bool disposing) override;

private:
    bool m_initialize = false;
};

class UIWorkReductionWindowCreateData : public UIGameWindowCreateData {
public:
    int farmAnimalId = 0;
    TLib::Action yesCallback;
    bool isTutorial = false;
};

class UIWorkReductionWindow : public UIGameWindow {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void update() override;
    void onAdsReduction();

    engine::Ref<engine::ui::Text> m_textRemainTime;
    engine::Ref<engine::ui::Text> m_textReduction;
    engine::Ref<engine::Entity> m_objAdsIcon;

protected:
    void Dispose(bool disposing) override;

private:
    // The slot's production, found again each time: it can end or be replaced while the window is open.
    ScheduleWork* work() const;
    bool workRunning() const;
    void reduced();

    TLib::Action m_yesCallback;
    int m_farmAnimalId = 0;
    bool m_isTutorial = false;
    bool m_closing = false;
};
