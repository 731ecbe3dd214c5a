#pragma once
// A tab bar over the tab items below it, with at most one selected id.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/base/DisposableBehaviour.h"
#include "framework/ui/UIPanel.h"

namespace TLib {

class UITabItem;

class UITab : public UIPanel {
public:
    using UIPanel::Dispose;

    struct ItemInfo {
        std::string bg;  // sprite name; "" hides the background
        engine::Color bgColor = engine::Color::white();
        engine::Color itemColor = engine::Color::white();
        engine::Color textColor = engine::Color::white();
    };

    // Collects the tab items below, inactive ones included (a page hidden for now is still a tab), in hierarchy order.
    void initialize() override;
    void refresh() override;
    // An unknown id is asserted and leaves the selection as it was.
    virtual void setTab(int tabItemId);
    virtual void resetTab();

    int selectTabItemId() const { return m_selectTabItemId; }
    template <class T>
    T* getTabItem(int tabItemId) const {
        const engine::Ref<UITabItem>* item = findItem(tabItemId);
        return item ? dynamic_cast<T*>(item->get()) : nullptr;
    }
    bool existTabItem(int tabItemId) const { return findItem(tabItemId) != nullptr; }

    // Id and item, in the order the items were collected (hierarchy order).
    using ItemList = std::vector<std::pair<int, engine::Ref<UITabItem>>>;

protected:
    void Dispose(bool disposing) override;
    const ItemList& getItemEnumerator() const { return m_tabItems; }
    const engine::Ref<UITabItem>* findItem(int tabItemId) const;

    // Walked in hierarchy order; an id met twice keeps its first place and its last item.
    ItemList m_tabItems;
    int m_selectTabItemId = -1;
};

class UITabItem : public DisposableBehaviour {
public:
    using DisposableBehaviour::Dispose;

    // Set where the tab bar is built.
    int m_id = 0;
    engine::Ref<engine::ui::Image> m_bg;
    engine::Ref<engine::ui::Image> m_item;
    engine::Ref<engine::ui::Text> m_text;

    virtual void initialize(UITab* tab) { m_tab = tab; }
    virtual void unselect() {}
    virtual void select() {}
    virtual void refresh() {}
    // Bound to the item's button.
    virtual void onClick();

    int id() const { return m_id; }
    UITab* tab() const { return m_tab.get(); }
    void setText(const std::string& text);

protected:
    // The background shows the info's sprite and colour (hidden without a
    // sprite); the text takes its colour.
    virtual void setInfo(const UITab::ItemInfo& info);

    engine::Ref<UITab> m_tab;
};

}  // namespace TLib
