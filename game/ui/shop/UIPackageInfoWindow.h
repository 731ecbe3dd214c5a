#pragma once
// A shop package's contents: the row's title and icon over the list of the
// items it holds.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/shop/UIPackageLayoutGroup.h"

class UIPackageInfoWindowCreateData : public UIGameWindowCreateData {
public:
    int shopId = 0;
};

class UIPackageInfoWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIPackageInfoWindow/UIPackageInfoWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void initializePackageLayoutGroup();

    int shopId() const { return m_shopId; }

    engine::Ref<engine::ui::Text> m_textTitle;
    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<UIPackageInfoLayoutGroup> m_uiPackageInfoLayoutGroup;

private:
    int m_shopId = 0;
};
