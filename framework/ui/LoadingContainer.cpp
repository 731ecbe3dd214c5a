#include "framework/ui/LoadingContainer.h"

#include "framework/core/console/Console.h"

namespace TLib::Loading {

void LoadingContainer::add(std::shared_ptr<LoadingItem> item) {
    Console::assertion(item != nullptr, "item is null");
    if (item) m_items.push_back(std::move(item));
}

void LoadingContainer::run(int itemIndex, ProgressCallback callback) {
    const bool valid = itemIndex >= 0 && itemIndex < itemCount();
    Console::assertion(valid, "Invalid item index {0}", itemIndex);
    if (!valid) return;
    // Held here: a step may make the owner drop the container while it runs.
    std::shared_ptr<LoadingItem> item = m_items[static_cast<size_t>(itemIndex)];
    item->run(std::move(callback));
}

void LoadingContainer::run(ProgressCallback callback) {
    auto items = m_items;
    for (auto& item : items) item->run(callback);
}

}  // namespace TLib::Loading
