#pragma once
// The map window's list: the fishing maps of the table, two to a row, each
// row a small list of its own.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameLayoutGroup.h"
#include "game/ui/map/UIMapLayoutGroup.h"

class MapRow;

class UIMapGridLayoutGroupItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    std::vector<const MapRow*> mapRows;
};

class UIMapGridLayoutGroup : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIMapWindow/UIMapGridLayoutGroupItem";
    static constexpr int kMapsPerRow = 2;

    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;

private:
    // The scroll view's content grows with the rows.
    void fitContent();
};

class UIMapGridLayoutGroupItem : public UIGameLayoutGroupItem {
public:
    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;

    engine::Ref<UIMapLayoutGroup> m_mapLayoutGroup;

protected:
    void Dispose(bool disposing) override;
};
