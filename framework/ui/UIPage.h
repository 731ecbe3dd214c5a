/*
 * Keeps the current position in a list of page ids and brings the dots and the previous and next
 * buttons in line with it. Initialization stores the ids and creates the dots but selects no page,
 * so setPage has to follow before dots and buttons show a state. Within this class setPage is the
 * only place that changes the index; the button handlers call it with a neighbouring value.
 */
#pragma once
// A paged view: previous and next buttons and one dot per page.
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"
#include "framework/ui/UIPanel.h"

namespace TLib {

struct UIPageNavigation {
    engine::Color onColor = engine::Color::white();
    engine::Color offColor = engine::Color::white();
    engine::Ref<engine::ui::RectTransform> pointParent;
    engine::Ref<engine::ui::Image> instancePoint;  // the first dot, the model of the others
    std::vector<engine::Ref<engine::ui::Image>> points;

    // Spreads the dots evenly over the parent's width, at y = 0.
    void createPoints(int pageCount);
    void setActivePoint(int pointIndex);
};

struct UIPageButton {
    virtual ~UIPageButton() = default;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::Entity> icon;
    // An inactive button only stops being interactable, while its icon entity is deactivated
    // altogether.
    virtual void setActive(bool isActive) {
        if (auto* b = button.get()) b->setInteractable(isActive);
        if (auto* i = icon.get()) i->setActive(isActive);
    }
};

// B must offer setActive(bool), which setPage calls on both buttons; deriving from UIPageButton is
// one way to add to that behaviour.
template <class B = UIPageButton>
class UIPage : public UIPanel {
public:
    // Set where the view is built.
    UIPageNavigation m_navigation;
    engine::Ref<engine::ui::Text> m_name;
    B m_prev;
    B m_next;

    using UIPanel::initialize;
    virtual void initialize(const std::vector<int>& pageIds) {
        m_pageIds = pageIds;
        m_navigation.createPoints(static_cast<int>(m_pageIds.size()));
    }
    virtual void onPrev() { setPage(m_curPageIndex - 1); }
    virtual void onNext() { setPage(m_curPageIndex + 1); }
    virtual bool setPage(int pageIndex) {
        // A refused index changes nothing, so onPrev on the first page and onNext on the last have
        // no effect. An empty list refuses every index.
        if (pageIndex < 0 || pageIndex >= static_cast<int>(m_pageIds.size())) return false;
        m_curPageIndex = pageIndex;
        m_navigation.setActivePoint(pageIndex);
        m_prev.setActive(pageIndex > 0);
        m_next.setActive(!isLastPage(pageIndex));
        return true;
    }
    int curPageIndex() const { return m_curPageIndex; }
    const std::vector<int>& pageIds() const { return m_pageIds; }

protected:
    void setName(const std::string& name) {
        if (auto* t = m_name.get()) t->setText(name);
    }
    bool isFirstPage(int index) const { return index == 0; }
    // With three ids, index 2 gives 3 >= 3 and is the last. For an empty list index 0 counts as
    // last too.
    bool isLastPage(int index) const { return index + 1 >= static_cast<int>(m_pageIds.size()); }

    std::vector<int> m_pageIds;
    int m_curPageIndex = 0;
};

}  // namespace TLib
