/*
 * The list makes one create data per table entry, holding just the exchange id, and the row finds
 * its table entry from it. Button presses go through startPlus or startMinus into a routine, which
 * calls plus or minus until one refuses or onCancle stops it. Both the buttons and the trade work
 * on the row's single quantity.
 */
#pragma once
// The altar's exchange list: one item into another at a fixed rate, with a
// chosen quantity whose plus and minus buttons repeat while held.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class ExchangeRow;
class UIMarker;

class UIExchangeLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int exchangeId = 0;
};

class UIExchangeLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIAltarWindow/UIExchangeLayoutGroupItem";
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    void addItems();
};

class UIExchangeLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;

    void onDevote();
    void onPlus() { startPlus(1); }
    void onStepPlus() { startPlus(10); }
    void onMinus() { startMinus(1); }
    void onStepMinus() { startMinus(10); }
    // Ends both repeats; a press needs this call at its release, or the quantity keeps moving.
    void onCancle();
    // Both answer whether the step was accepted, which the routines use to decide whether to go
    // on.
    bool plus(int value);
    bool minus(int value);
    int wantCount() const { return m_wantCount; }

    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Image> m_imgNeedItem;
    engine::Ref<engine::ui::Image> m_imgWantItem;
    engine::Ref<engine::ui::Text> m_textNeedCount;
    engine::Ref<engine::ui::Text> m_textWantCount;
    engine::Ref<engine::ui::Text> m_textDevoteCount;
    engine::Ref<UIMarker> m_uiMarker;

private:
    void startPlus(int value);
    void startMinus(int value);
    void showCounts();
    engine::Routine coPlus(int value);
    engine::Routine coMinus(int value);

    // Valid while a repeat holds them; they keep a second one from starting.
    engine::RoutineHandle m_coPlus;
    engine::RoutineHandle m_coMinus;
    const ExchangeRow* m_exchangeRow = nullptr;  // a table row: lives as long as the tables
    // minus never stores less than 1.
    int m_wantCount = 1;
};
