#pragma once
// The map window: the island and the fishing maps, two to a row, with the
// way to sail to each map the player has opened.
#include <memory>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/map/UIMapGridLayoutGroup.h"
#include "game/ui/map/UIMapLandLayoutGroupItem.h"

class UIMapWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIMapWindow/UIMapWindow";

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void refresh() override;
    UIMapGridLayoutGroup* mapGridLayoutGroup() const { return m_mapGridLayoutGroup.get(); }

    engine::Ref<UIMapGridLayoutGroup> m_mapGridLayoutGroup;
    engine::Ref<UIMapLandLayoutGroupItem> m_uiMapLandLayoutGroupItem;

protected:
    void Dispose(bool disposing) override;
};
