#pragma once
// The side tabs of the house, farm and marina windows: a content tab stays
// locked (lock image shown, taps ignored but for the tab sound) until its
// building exists.
#include "engine/core/Object.h"
#include "game/data/keys/eBuildingType.h"
#include "game/ui/base/UITabs.h"

namespace engine::ui {
class Image;
}
class UITopWidget;

enum class eHouseTab : int { Food = 0, Costume = 1, Upgrade = 2 };
enum class eFarmTab : int { Animal = 0, Upgrade = 1 };
enum class eMarinaTab : int { Boat = 0, Upgrade = 1 };

class UIBuildingTab : public UIVerticalTab {
public:
    // A locked item is not selected.
    void setTab(int tabItemId) override;
    // Every item's lock again.
    void refresh() override;
};

class UIBuildingTabItem : public UIVerticalTabItem {
public:
    void awake() override;
    void initialize(TLib::UITab* tab) override;
    void refresh() override;

    bool isLock() const { return m_isLock; }
    void setIsLock(bool lock) { m_isLock = lock; }

    engine::Ref<engine::ui::Image> m_imgLock;

protected:
    virtual bool computeLock() const { return false; }
    bool m_isLock = false;
};

class UIHouseTabItem : public UIBuildingTabItem {
public:
    void awake() override;
    void select() override;

    eHouseTab m_houseTab = eHouseTab::Food;
    engine::Ref<UITopWidget> m_uiTopWidget;

protected:
    bool computeLock() const override;
};

class UIFarmTabItem : public UIBuildingTabItem {
public:
    void awake() override;
    void select() override;

    eFarmTab m_farmTab = eFarmTab::Animal;
    engine::Ref<UITopWidget> m_uiTopWidget;

protected:
    bool computeLock() const override;
};

class UIMarinaTabItem : public UIBuildingTabItem {
public:
    eMarinaTab m_marinaTab = eMarinaTab::Boat;

protected:
    bool computeLock() const override;
};
