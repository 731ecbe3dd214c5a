#pragma once
// The catalogue: every active fish, grade by grade, caught ones in colour,
// with the count of caught fish over all. The window stays in memory; the
// list is rebuilt at every opening.
#include <memory>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine::ui {
class Text;
}
class UICatalogFishScrollController;

class UICatalogWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UICatalogWindow/UICatalogWindow";
    using UIGameWindow::Dispose;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;

    engine::Ref<UICatalogFishScrollController> m_scrollController;
    engine::Ref<engine::ui::Text> m_textCount;

protected:
    void Dispose(bool disposing) override;
};
