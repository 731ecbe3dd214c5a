/*
 * Declares the grids, their cells and the create data that links them to the panel showing them.
 * The panel passes itself as selector to a group, the group copies that pointer with a table id
 * into each real cell's data, and a clicked cell hands itself back through it. The food and
 * costume halves have the same shape but share no base of their own beyond the layout group
 * classes.
 */
#pragma once
// The house window's two grids: foods (filled up to a multiple of three)
// and costumes (filled up to nine). Cells with id 0 are empty fillers.
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui
class ILayoutGroupItemSelector;

class UIFoodItemLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    // Borrowed, not owned. Left null, the grid still fills but clicks do nothing.
    ILayoutGroupItemSelector* selector = nullptr;
};

class UIFoodItemLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    // The default of 0 is what makes a filler, so padding code adds this object untouched.
    int tableId = 0;
    ILayoutGroupItemSelector* selector = nullptr;
};

class UIHouseCostumeLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    ILayoutGroupItemSelector* selector = nullptr;
};

class UIHouseCostumeItemLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    // Same rule as for foods: 0 marks a filler.
    int tableId = 0;
    ILayoutGroupItemSelector* selector = nullptr;
};

// A cell's selection highlight: fades in only from exactly 0, out only from exactly 1.
void selectHighlight(engine::ui::CanvasGroup* highlight, bool selected);

class UIFoodItemLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIHouseWindow/UIFoodItemLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    // The class keyword in the return type also declares the cell class, which is defined further
    // down.
    class UIFoodItemLayoutGroupItem* getItemById(int tableId) const;

private:
    // Clears and refills the whole grid; for a change in one food, refreshing its cell is enough.
    void addItems(ILayoutGroupItemSelector* selector);
};

class UIFoodItemLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void onClick() override;
    void refresh() override;
    void select();
    void deselect();
    int tableId() const { return m_tableId; }

    // Switched off for a filler and dimmed to half for a locked food.
    engine::Ref<engine::ui::CanvasGroup> m_cgContent;
    // Shown in place of the content when the cell is a filler.
    engine::Ref<engine::Entity> m_objBlock;
    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Image> m_imgBuffIcon;
    // Driven by selectHighlight, so other code should leave its alpha at 0 or 1.
    engine::Ref<engine::ui::CanvasGroup> m_cgSelect;
    engine::Ref<engine::Entity> m_objLockPanel;

private:
    int m_tableId = 0;
    ILayoutGroupItemSelector* m_selector = nullptr;  // the owning panel, which outlives its grid
};

class UIHouseCostumeLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIHouseWindow/UIHouseCostumeLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;

private:
    void addItems(ILayoutGroupItemSelector* selector);
};

class UIHouseCostumeLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void onClick() override;
    void refresh() override;
    void select();
    void deselect();
    // Gives 0 for a filler.
    int tableId() const { return m_tableId; }

    engine::Ref<engine::Entity> m_objContent;
    engine::Ref<engine::Entity> m_objBlock;
    engine::Ref<engine::ui::CanvasGroup> m_cgSelect;
    engine::Ref<engine::ui::Image> m_imgIcon;

private:
    int m_tableId = 0;
    // Borrowed like the food cell's selector, and replaced at each initialize.
    ILayoutGroupItemSelector* m_selector = nullptr;
};
