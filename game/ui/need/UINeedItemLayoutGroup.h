#pragma once
// The cost list: one cell per item with its icon and "owned/needed", the
// owned figure in red when it falls short. Gold is never listed: the
// windows that charge gold show it beside the list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UINeedItemLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UINeedItem/UINeedItemLayoutGroupItem";
    // The item id that the list leaves out.
    static constexpr int kGoldId = 1;

    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    // Appends a cell per item but gold; callers empty the list with removeAll() first when they refresh.
    void addItems(const std::vector<int>& itemIds, const std::vector<int>& needItemCounts);
};

class UINeedItemLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void setData(int itemId, int needCount);

    // "owned/needed", the owned part in red when short.
    static std::string countText(int owned, int needCount);

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_textCount;
};
