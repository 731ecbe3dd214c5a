#pragma once
// The confirmation of selling one aquarium fish: its picture, name and price
// with the gold buff. The aquarium's list does the selling in the yes callback.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Text;
}
class UIFishLayoutGroupItem;

class UISellWindowCreateData : public UIGameWindowCreateData {
public:
    std::optional<UserFishFarmDB::Slot> slot;
    std::function<void()> yesCallback;
};

class UISellWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UISellWindow/UISellWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onYes();
    void onOpenFishFarmSelect();

    engine::Ref<UIFishLayoutGroupItem> m_fishLayoutGroupItem;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textPrice;
    std::optional<UserFishFarmDB::Slot> m_slot;
    std::function<void()> yesCallback;
};
