#pragma once
// The base of the game's lists and cells: the library's list view over the
// game's object pools. A cell whose template's object name is a pool's name
// comes from that pool and goes back to it; any other is instantiated and
// destroyed.
#include <string>

#include "framework/ui/UILayoutGroup.h"

class UIGameLayoutGroup : public TLib::UILayoutGroup {
public:
    using TLib::UILayoutGroup::Dispose;

protected:
    TLib::UILayoutGroupItem* getPoolItem(const std::string& name) override;
    bool existPool(const std::string& name) override;
};

class UIGameLayoutGroupItem : public TLib::UILayoutGroupItem {
public:
    using TLib::UILayoutGroupItem::Dispose;

protected:
    void pushPool() override;
};
