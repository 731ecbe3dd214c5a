#pragma once
// The game's animated tab bars over the library's: the vertical tab (side
// tabs with a moving selection highlight), the horizontal tab (an underline
// per item) and the window tab (labels with a description line). Selecting
// lights the item, slides its page in and writes the page's title into the
// bar; unselecting dims it and fades its page out. All on unscaled time.
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/UITab.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace UITabLook {
inline constexpr engine::Color kDim{0, 0, 0, 0.3f};
inline constexpr engine::Color kLit{1, 1, 1, 1};
inline constexpr float kPageRise = 25.f;
}  // namespace UITabLook

class UIVerticalTabItem;

class UIVerticalTab : public TLib::UITab {
public:
    void awake() override;
    void initialize() override;
    void refreshMarker();

    engine::Entity* objSelect() const { return m_objSelect.get(); }
    engine::ui::Text* textCategory() const { return m_textCategory.get(); }

    engine::Ref<engine::Entity> m_objSelect;
    engine::Ref<engine::ui::Text> m_textCategory;

private:
    std::vector<engine::Ref<UIVerticalTabItem>> m_verticalItems;
};

// What the three item kinds share: the page and its resting place.
class UIGameTabItem : public TLib::UITabItem {
public:
    void awake() override;
    void onClick() override;

    engine::Ref<engine::Entity> m_objTabContent;

protected:
    void showPage();
    void hidePage();
    engine::Vector2 m_defaultTabContentPos;
};

class UIVerticalTabItem : public UIGameTabItem {
public:
    void awake() override;
    void select() override;
    void unselect() override;
    virtual void refreshMarker() {}

    engine::Ref<engine::ui::Image> m_imgIcon;
    int m_catalogStringId = 0;
};

class UIHorizontalTab : public TLib::UITab {
public:
    engine::ui::Text* textCategory() const { return m_textCategory.get(); }
    engine::Ref<engine::ui::Text> m_textCategory;
};

class UIHorizontalTabItem : public UIGameTabItem {
public:
    void awake() override;
    void select() override;
    void unselect() override;

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::CanvasGroup> m_cgSelectBar;
    int m_catalogStringId = 0;
};

class UIWindowTab : public TLib::UITab {
public:
    void initialize() override;
    engine::ui::Text* textTabDesc() const { return m_textTabDesc.get(); }
    engine::Ref<engine::ui::Text> m_textTabDesc;
};

class UIWindowTabItem : public UIGameTabItem {
public:
    void awake() override;
    void select() override;
    void unselect() override;
    void lateUpdate() override;
    virtual void refreshMarker() {}
    void setActiveMarker(bool active);

    engine::Ref<engine::ui::Text> m_textTabName;
    int m_tabDescStringId = 0;
    engine::Ref<engine::ui::RectTransform> m_uiMarker;
    // Horizontal bars place the badge beside the label; vertical ones leave it.
    bool m_horizontalLayout = true;
};
