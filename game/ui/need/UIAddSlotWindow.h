#pragma once
// A confirmation built on the cost list: a question, what it costs, and the
// decision handed back to the caller, who checks and takes the items in its
// own callback and decides whether the window closes.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class UINeedItemLayoutGroup;

class UIBuyWindowCreateData : public UIGameWindowCreateData {
public:
    std::vector<int> itemIds;
    std::vector<int> itemCounts;
    std::string desc;
    std::function<void(UIGameWindow*)> yesCallback;
    // Null when the window offers no advert.
    std::function<void(UIGameWindow*)> adsCallback;
};

class UIAddSlotWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIAddSlotWindow/UIAddSlotWindow";
    using UIGameWindow::Dispose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onYes();
    void onAds();
    // For the caller's yes: closes without the closing transition, then runs the callback.
    void closeNow(TLib::Action lastCallback) { closeAtOnce(std::move(lastCallback)); }

    engine::Ref<engine::ui::Text> m_desc;
    engine::Ref<engine::ui::Button> m_btnAds;
    engine::Ref<engine::ui::Button> m_btnYes;
    engine::Ref<engine::ui::Button> m_btnNo;
    engine::Ref<UINeedItemLayoutGroup> m_layoutGroup;
    // The gold the cost includes, which the item list leaves out; hidden when there is none.
    engine::Ref<engine::Entity> m_objGold;
    engine::Ref<engine::ui::Text> m_textGold;

    std::function<void(UIGameWindow*)> yesCallback;
    std::function<void(UIGameWindow*)> adsCallback;

protected:
    void Dispose(bool disposing) override;
};
