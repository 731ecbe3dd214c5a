/*
 * Declares a window driven by a single fish id: the create data brings it in, and initialize keeps
 * it and fills the referenced widgets from that fish's table row.
 */
#pragma once
// A fish's name, description, price and the maps where it lives.
#include <memory>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Text;
}
class UIFishLayoutGroupItem;
class UIGameLayoutGroup;

class UIFishInfoWindowCreateData : public UIGameWindowCreateData {
public:
    // Left at 0, or set to an id without a row, it makes initialize log an error and fill nothing.
    int tableId = 0;
};

class UIFishInfoWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIFishInfoWindow/UIFishInfoWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;

    engine::Ref<UIFishLayoutGroupItem> m_fishLayoutGroupItem;
    engine::Ref<UIGameLayoutGroup> m_mapMiniLayoutGroup;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textDesc;
    engine::Ref<engine::ui::Text> m_textPrice;
    int m_tableId = 0;
};
