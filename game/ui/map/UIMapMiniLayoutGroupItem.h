#pragma once
// A small map icon in a row of maps (where a fish lives).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine::ui {
class Image;
}

class UIMapMiniLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    std::string spriteName;
};

class UIMapMiniLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    static constexpr const char* kPath = "UI/Window/UIMapWindow/UIMapMiniLayoutGroupItem";
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;

    engine::Ref<engine::ui::Image> m_imgMapMiniIcon;
};
