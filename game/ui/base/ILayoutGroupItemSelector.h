#pragma once
// How a list cell asks the panel that owns it to select it.
namespace TLib {
class UILayoutGroupItem;
}

class ILayoutGroupItemSelector {
public:
    virtual ~ILayoutGroupItemSelector() = default;
    virtual void select(TLib::UILayoutGroupItem* item) = 0;
    virtual void selectFirst() = 0;
    virtual void selectLast() = 0;
    virtual void reselect() = 0;
};
