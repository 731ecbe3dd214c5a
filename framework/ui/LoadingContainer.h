#pragma once
// The ordered steps of a loading screen.
#include <memory>
#include <vector>

#include "framework/ui/LoadingItem.h"

namespace TLib::Loading {

class LoadingContainer {
public:
    void add(std::shared_ptr<LoadingItem> item);
    int itemCount() const { return static_cast<int>(m_items.size()); }

    // The step at the index, with the callback.
    void run(int itemIndex, ProgressCallback callback);
    // Every step in order with the same callback, none waited for.
    void run(ProgressCallback callback);

private:
    std::vector<std::shared_ptr<LoadingItem>> m_items;
};

}  // namespace TLib::Loading
