#pragma once
// Tells the player an item is short and offers the shop.
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Text;
}

class UINotEnoughItemWindowCreateData : public UIGameWindowCreateData {
public:
    std::string itemName;  // already localised
};

class UINotEnoughItemWindow : public UIGameWindow {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onClickYes();

    engine::Ref<engine::ui::Text> m_textDesc;
    engine::Ref<engine::Entity> m_objYesButton;
    engine::Ref<engine::Entity> m_objNoButton;
};
