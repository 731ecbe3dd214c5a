#pragma once
// The aquarium choice: every aquarium of the table with its fish over its
// slots and whether the player is in it, may go there, must buy it or must
// reach its level. A tap on an aquarium travels there, or puts the fish the
// window was opened with into it. Also the small send confirmation.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "game/ui/aquarium/UIFishFarmSelectWindowCreateData.h"
#include "game/ui/aquarium/UISendAquariumWindowCreateData.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine {
class Entity;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class FishFarmRow;
class UIFishLayoutGroupItem;

class UIFishFarmMapLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    eFishFarmSelect mode = eFishFarmSelect::MoveFarm;
    std::shared_ptr<UserCarryDB::CarryItem> carryItem;
    std::optional<UserFishFarmDB::Slot> slot;
};

class UIFishFarmMapLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    eFishFarmSelect mode = eFishFarmSelect::MoveFarm;
    const FishFarmRow* fishFarmRow = nullptr;
    std::shared_ptr<UserCarryDB::CarryItem> carryItem;
    std::optional<UserFishFarmDB::Slot> slot;
};

class UIFishFarmMapLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;
    void onMove();
    void onBuy();
    int fishFarmId() const;

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textCount;
    engine::Ref<engine::Entity> m_objCurPanel;
    engine::Ref<engine::Entity> m_objMovePanel;
    engine::Ref<engine::Entity> m_objBuyPanel;
    engine::Ref<engine::Entity> m_objLockPanel;
    engine::Ref<engine::ui::Text> m_textPrice;
    engine::Ref<engine::ui::Text> m_textCondition;
    eFishFarmSelect m_mode = eFishFarmSelect::MoveFarm;
    const FishFarmRow* m_fishFarmRow = nullptr;
    std::shared_ptr<UserCarryDB::CarryItem> m_carryItem;
    std::optional<UserFishFarmDB::Slot> m_slot;

private:
    void closeSelectWindow();
};

class UIFishFarmMapLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIFishFarmSelectWindow/UIFishFarmMapLayoutGroupItem";
    static constexpr float kSpacing = 24;
    static constexpr float kPadding = 16;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    UIFishFarmMapLayoutGroupItem* cellOf(int fishFarmId) const;
};

class UIFishFarmSelectWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIFishFarmSelectWindow/UIFishFarmSelectWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void refresh() override;
    // The scale at which the travelling fish fits its slot: 0..1, 0 with nothing to measure.
    float getRatio() const;

    engine::Ref<engine::ui::Text> m_textDescMap;
    engine::Ref<engine::ui::Text> m_textDescSend;
    // The travelling fish (its sprite: the fish's animated object is not pooled for the interface).
    engine::Ref<engine::ui::Image> m_skeleton;
    engine::Ref<engine::ui::RectTransform> m_rectSkeleton;
    engine::Ref<engine::ui::RectTransform> m_rtScrollView;
    engine::Ref<UIFishFarmMapLayoutGroup> m_uiFishFarmMapLayoutGroup;
};

class UISendAquariumWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UISendAquariumWindow/UISendAquariumWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onSendAquarium();

    engine::Ref<UIFishLayoutGroupItem> m_fishLayoutGroupItem;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textPrice;
    engine::Ref<engine::ui::Button> m_btnSendAquarium;
    std::function<void()> m_sendAquariumCallback;
    int m_tableId = 0;
};
