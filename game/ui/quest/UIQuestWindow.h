/*
 * Declares the window, its lists and their cells, which are linked by a tab and an id. The list
 * packs these into create data, the cell copies them in initialize, and refresh looks up the rest.
 * The public references are filled in by the templates before the code uses them.
 */
#pragma once
// The quest window: the main tracks and the daily quests on two pages of a
// side tab, claimable quests first; a claim grants the reward of a quest
// whose goal is reached, and claim-all takes every reachable main quest.
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/base/UITabs.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

// The numbers match the tab positions in the window template, so a change of order has to be made
// in both places.
enum class eQuestTab : int { Main = 0, Daily = 1 };

class UIQuestLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    // Decides which of the two ids below counts; the other stays 0.
    eQuestTab questTab = eQuestTab::Main;
    int mainQuestTrackId = 0;
    int dailyQuestId = 0;
};

class UIQuestLayoutGroup : public UIGameLayoutGroup {
public:
    // The template is registered under this path and the list names it as its item prefab, so both
    // sides must share this constant.
    static constexpr const char* kItemPath = "UI/Window/UIQuestWindow/UIQuestLayoutGroupItem";
    void addItems(eQuestTab tab);
};

class UIQuestLayoutGroupItem : public TLib::UILayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    // The claim button.
    void onClick() override;
    // Can be called again at any time after initialize, as it works from the stored ids alone.
    void refresh() override;

    eQuestTab questTab() const { return m_questTab; }
    int mainQuestTrackId() const { return m_mainQuestTrackId; }
    int dailyQuestId() const { return m_dailyQuestId; }

    engine::Ref<engine::ui::Text> m_textQuestName;
    engine::Ref<engine::ui::Text> m_textQuestCondition;
    engine::Ref<engine::ui::Text> m_textQuestCount;
    engine::Ref<engine::ui::Image> m_imgQuestGauge;
    engine::Ref<engine::ui::Image> m_imgItem;
    engine::Ref<engine::ui::Text> m_textItemCount;
    engine::Ref<engine::ui::CanvasGroup> m_cgButton;
    engine::Ref<engine::Entity> m_objRewardPanel;
    engine::Ref<engine::Entity> m_objCompletePanel;

private:
    // Set only in initialize, so a cell keeps its quest or track until it is initialized again.
    eQuestTab m_questTab = eQuestTab::Main;
    int m_mainQuestTrackId = 0;
    int m_dailyQuestId = 0;
};

class UIQuestWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIQuestWindow/UIQuestWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void refresh(eQuestTab tab);
    void onGetAll();

    engine::Ref<UIVerticalTab> m_uiSideTab;
    engine::Ref<UIQuestLayoutGroup> m_mainQuestLayoutGroup;
    engine::Ref<UIQuestLayoutGroup> m_dailyQuestLayoutGroup;
    // The notice on the daily page, shown once all daily quests are complete.
    engine::Ref<engine::Entity> m_objEmpty;

protected:
    void Dispose(bool disposing) override;
};
