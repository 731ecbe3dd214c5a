#pragma once
// The decoration list: every active decoration with its buff, and the one
// selected in an information panel with its name, description, picture,
// buff and, until it is earned, the quest goal that unlocks it. It only reads.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/UIPanel.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine {
class Entity;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class UIDecoWindow;

class UIDecoLayoutGroupCreateData : public TLib::UILayoutGroupCreateData {
public:
    engine::Ref<UIDecoWindow> selector;
};

class UIDecoLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int decoId = 0;
    engine::Ref<UIDecoWindow> selector;
};

class UIDecoLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    static constexpr float kLockedAlpha = 0.3f;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;
    void onClick() override;
    void select();
    void deselect();
    int decoId() const { return m_decoId; }

    engine::Ref<engine::ui::Image> m_imgDecoIcon;
    engine::Ref<engine::ui::Image> m_imgeBuffIcon;
    engine::Ref<engine::ui::CanvasGroup> m_cgSelect;
    int m_decoId = 0;
    engine::Ref<UIDecoWindow> m_selector;
};

class UIDecoLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIDecoWindow/UIDecoLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addItems(const UIDecoLayoutGroupCreateData& createData);
};

class UIDecoInfoPanel : public TLib::UIPanel {
public:
    void awake() override;
    void initialize() override;
    void refresh() override;
    void setData(int decoId);
    int decoId() const { return m_decoId; }
    // The buff's text: its value in seconds, or in percent for a fraction.
    static std::string buffText(int buffTypeId);

    // The decoration's picture (its art: the island's animated object is not shown in the interface).
    engine::Ref<engine::ui::Image> m_skeleton;
    engine::Ref<engine::ui::RectTransform> m_rectSkeleton;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textDesc;
    engine::Ref<engine::ui::Text> m_textBuff;
    engine::Ref<engine::ui::Image> m_imgBuffIcon;
    engine::Ref<engine::Entity> m_objLockPanel;
    engine::Ref<engine::ui::Text> m_textLockCondition;
    int m_decoId = 0;
};

class UIDecoWindow : public UIGameWindow {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void select(UIDecoLayoutGroupItem* item);
    void selectFirst();
    void selectLast();
    void reselect() {}
    int selectIndex() const { return m_selectIndex; }

    engine::Ref<UIDecoInfoPanel> m_uiDecoInfoPanel;
    engine::Ref<UIDecoLayoutGroup> m_uiDecoLayoutGroup;
    int m_selectIndex = 0;
};
