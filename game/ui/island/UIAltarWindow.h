#pragma once
// The altar: hosts the exchange list. Destroyed on closing.
#include <memory>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameWindow.h"

class UIExchangeLayoutGroup;

class UIAltarWindow : public UIGameWindow {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;

    engine::Ref<UIExchangeLayoutGroup> m_layoutGroup;
};
