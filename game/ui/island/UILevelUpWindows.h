#pragma once
// The two celebrations: the altar level-up (the player's new level and what
// it unlocks) and the building level-up (a paid building row). A short
// authored animation drives each: it shows the unlock notes one after the
// other, then lets the player close the window.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/keys/eBuildingType.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

class UIUnlockLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int unlockId = 0;
};

class UIUnlockLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UILevelUpWindow/UIUnlockLayoutGroupItem";
    // Empties the list and adds one note per id above 0, in order.
    void addItems(const std::vector<int>& unlockIds);
};

class UIUnlockLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    // After delay seconds of real time: rises 30 units and fades in over 1 s, then flashes.
    void playShowContent(float delay);

    engine::Ref<engine::ui::CanvasGroup> m_cgContent;
    engine::Ref<engine::ui::Text> m_textUnlock;
    engine::Ref<engine::ui::CanvasGroup> m_objWhite;

private:
    engine::Routine coShow(float delay);
    engine::RoutineHandle m_coShow;
};

// The windows' authored animation: a pop of the panel and two events at
// their times, on real time (the window's blur stops game time).
class UILevelUpAnimation : public engine::Component {
public:
    void onEnable() override;
    void stop();

    engine::Ref<engine::Entity> m_objPop;
    float m_showUnlockTime = 0.6f;
    float m_canCloseTime = 1.4f;
    std::function<void()> onShowUnlockList;
    std::function<void()> onCanClose;

private:
    engine::Routine coPlay(float showAt, float closeAt);
    engine::RoutineHandle m_coPlay;
};

class UIAltarLevelUpWindow : public UIGameWindow {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onOpenEventDone() override;
    void onCanCloseEvent();
    void onShowUnlockListEvent();

    engine::Ref<engine::ui::Text> m_textLevel;
    engine::Ref<engine::ui::Text> m_textLevelUp;
    engine::Ref<UIUnlockLayoutGroup> m_unlockLayoutGroup;
    engine::Ref<UILevelUpAnimation> m_animator;

protected:
    void Dispose(bool disposing) override;
};

class UIBuildingLevelUpWindowCreateData : public UIGameWindowCreateData {
public:
    eBuildingType buildingType = eBuildingType::House;
    int buildingId = 0;
};

class UIBuildingLevelUpWindow : public UIGameWindow {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onOpenEventDone() override;
    void onCanCloseEvent();
    void onShowUnlockListEvent();

    engine::Ref<engine::ui::Image> m_imgBuildingIcon;
    engine::Ref<engine::ui::Text> m_textTitle;
    engine::Ref<engine::ui::Text> m_textDesc;
    engine::Ref<UIUnlockLayoutGroup> m_unlockLayoutGroup;
    engine::Ref<UILevelUpAnimation> m_animator;
    eBuildingType m_buildingType = eBuildingType::House;
    int m_buildingId = 0;

protected:
    void Dispose(bool disposing) override;
};
