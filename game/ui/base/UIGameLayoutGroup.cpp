/*
 * Connects the library's list view to the game's pool manager; without an instantiated manager
 * getPoolItem gives null, existPool gives false and pushPool does nothing.
 */
#include "game/ui/base/UIGameLayoutGroup.h"

#include "game/flow/bind/GamePoolManager.h"

TLib::UILayoutGroupItem* UIGameLayoutGroup::getPoolItem(const std::string& name) {
    if (!GamePoolManager::isInstantiated()) return nullptr;
    return GamePoolManager::instance()->pop<TLib::UILayoutGroupItem>(name);
}

bool UIGameLayoutGroup::existPool(const std::string& name) {
    return GamePoolManager::isInstantiated() && GamePoolManager::instance()->existPool(name);
}

void UIGameLayoutGroupItem::pushPool() {
    if (GamePoolManager::isInstantiated()) GamePoolManager::instance()->push(this);
}
