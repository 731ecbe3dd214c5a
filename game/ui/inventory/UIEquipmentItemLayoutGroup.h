#pragma once
// One kind's list of equipment items in the inventory: a cell per item of
// that kind, padded with empty filler cells to whole rows of three. A cell
// shows the item, its held count and the equipped mark; a tap asks the
// selector to select it.
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/data/keys/eEquipmentType.h"
#include "game/ui/base/ILayoutGroupItemSelector.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIEquipmentItemLayoutGroupItem;

class UIEquipmentItemLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    ILayoutGroupItemSelector* selector = nullptr;
};

class UIEquipmentItemLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int tableId = 0;  // 0: an empty filler cell
    ILayoutGroupItemSelector* selector = nullptr;
};

class UIEquipmentItemLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIInventoryWindow/UIEquipmentItemLayoutGroupItem";
    static constexpr int kRowLength = 3;

    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addItems(const std::shared_ptr<UIEquipmentItemLayoutGroupCreateData>& createData);
    void addEmptyItems(int count);
    // The first cell of that item, or null.
    UIEquipmentItemLayoutGroupItem* getItemById(int tableId) const;

    eEquipmentType equipmentType() const { return m_equipmentType; }

    eEquipmentType m_equipmentType = eEquipmentType::GuardBait;  // set in the template
};

class UIEquipmentItemLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void onClick() override;
    void refresh() override;
    void select();
    void deselect();

    int tableId() const { return m_tableId; }
    bool isSelected() const;

    engine::Ref<engine::Entity> m_objContent;
    engine::Ref<engine::Entity> m_objBlock;
    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textCount;
    engine::Ref<engine::Entity> m_objEquipped;
    engine::Ref<engine::ui::Image> m_imgEquippedIcon;
    engine::Ref<engine::Entity> m_objSelect;

private:
    int m_tableId = 0;
    // The panel that owns the lists outlives every cell.
    ILayoutGroupItemSelector* m_selector = nullptr;
};
