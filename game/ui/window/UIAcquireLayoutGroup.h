#pragma once
// The acquired-item list of the acquire toast: one cell per (picture, count),
// each appearing with a white flash and a short rise.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class UIAcquireLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    std::vector<std::string> spriteNames;
    std::vector<int> counts;
};

class UIAcquireLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    std::string spriteName;
    int count = 0;
};

class UIAcquireLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIToastWindow/UIAcquireLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
};

class UIAcquireLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    // Content from transparent, the flash from white, rising 30 units, after the delay.
    void playShowContent(float delay);

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textCount;
    engine::Ref<engine::ui::RectTransform> m_rtContent;
    engine::Ref<engine::ui::CanvasGroup> m_cgContent;
    engine::Ref<engine::ui::CanvasGroup> m_cgWhite;
};
