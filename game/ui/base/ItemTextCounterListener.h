#pragma once
// A counting text bound to one item id: it rolls only for changes of that
// item, and shows the item's current count whenever it is enabled.
#include "game/ui/base/TextCounterListener.h"

class ItemTextCounterListener : public TextCounterListener {
public:
    int m_itemId = 0;

    void awake() override;
    void onEnable() override;
    void run(int64_t start, int64_t end, const TLib::Args& args) override;
    void setCount(int64_t count, const TLib::Args& args) override;
};
