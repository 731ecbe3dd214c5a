#pragma once
// The aquarium's slot drawer: a cell per slot with its fish, grade stars and
// heart state (a gauge of the production time left; the cell dims once the
// fish's production has ended, until the aquarium is fed), and the button
// that buys more slots. Tapping a fish offers to sell it or move it.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/UIPanel.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine {
class Entity;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui
class ScheduleWork;
class UIGameWindow;

class UIFishFarmFishLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int fishFarmId = 0;
    // A copy of the slot: the records move when slots are packed, the uid stays.
    std::optional<UserFishFarmDB::Slot> fishFarmSlot;
    bool isTutorialObject = false;
};

class UIFishFarmFishLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    static constexpr float kDimAlpha = 0.35f;
    static constexpr const char* kTutorialTag = "FocusFishFarm1";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refreshByData(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData);
    void refresh() override;
    void onClick() override;
    // Sells the fish: gold with the buff, out of the scene and the database, then the cell leaves.
    void removeFish();

    int slotUID() const { return m_fishFarmSlot ? m_fishFarmSlot->uid : 0; }
    const std::optional<UserFishFarmDB::Slot>& fishFarmSlot() const { return m_fishFarmSlot; }
    // The gold a sale gives: the price and the gold buff's share of it, rounded up.
    static int64_t sellGold(int fishId);

    engine::Ref<engine::ui::Image> m_fishIcon;
    std::vector<engine::Ref<engine::ui::Image>> m_imgStars;
    engine::Ref<engine::ui::Image> m_imgGaugeBg;
    engine::Ref<engine::ui::Image> m_imgGauge;
    engine::Ref<engine::ui::RectTransform> m_rectPanel;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroupPanel;
    engine::Ref<engine::ui::Image> m_imgHeart;
    int m_fishFarmId = 0;
    std::optional<UserFishFarmDB::Slot> m_fishFarmSlot;

private:
    engine::Routine coGauge();
    ScheduleWork* holdingWork() const;
    engine::RoutineHandle m_gauge;
    bool m_hasWork = false;
};

class UIFishFarmFishLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIFishFarmWindow/UIFishFarmFishLayoutGroupItem";

    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void refresh() override;
    void refreshSlot(int slotUID);
    UIFishFarmFishLayoutGroupItem* cellAt(int index) const;
};

class UIFishFarmSlots : public TLib::UIPanel {
public:
    void awake() override;
    void initialize() override;
    void refresh() override;
    void refreshButton();
    void onShowOrHide();
    void onExpandSlot();
    bool isHide() const { return m_isHide; }

    UIFishFarmFishLayoutGroup* fishFarmFishLayoutGroup() const { return m_fishFarmFishLayoutGroup.get(); }

    engine::Ref<engine::ui::RectTransform> m_panel;
    engine::Ref<engine::ui::CanvasGroup> m_panelGroup;
    engine::Ref<engine::Entity> m_objExpand;
    engine::Ref<engine::Entity> m_objMax;
    engine::Ref<UIFishFarmFishLayoutGroup> m_fishFarmFishLayoutGroup;
    engine::Ref<engine::ui::RectTransform> m_rectTriangle;
    bool m_isHide = false;

private:
    void buySlot(int fishFarmId, UIGameWindow* window);
};
