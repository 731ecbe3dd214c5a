#pragma once
// The play scene of the interface tests with what the island windows need
// over the fixture tables: the ingredients and foods as items, rewarded
// advert purposes for costumes, farm skips and gear upgrades, and the advert network
// online and answering quickly.
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/AdsSystemTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/ui/window/UIToastWindow.h"
#include "services/ads/GameAdsManager.h"
#include "tests/support/EntityTaps.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/GameFixture.h"

namespace islandtest {

inline constexpr int kEgg = 2001;
inline constexpr int kMilk = 2003;
inline constexpr int kFood = 4001;  // BuffType 1: 600 s, needs house row 2, costs 2 eggs and 1 milk
inline constexpr int kWood = 1001;  // maximum 999

inline void addIslandRows() {
    gametest::addRowsOnce<TotalItemTable>(eTable::TotalItem, kEgg, R"([
        {"id": 2001, "nameId": 1801, "descId": 1802, "type": 2, "typeNameId": 1803, "maxCount": 10, "defaultCount": 0, "iconName": "icon_item_egg", "getSoundResId": 0, "useSoundResId": 0},
        {"id": 2003, "nameId": 1804, "descId": 1805, "type": 2, "typeNameId": 1806, "maxCount": 10, "defaultCount": 0, "iconName": "icon_item_milk", "getSoundResId": 0, "useSoundResId": 0},
        {"id": 4001, "nameId": 1807, "descId": 1808, "type": 4, "typeNameId": 1809, "maxCount": 99, "defaultCount": 0, "iconName": "icon_food_omelette", "getSoundResId": 0, "useSoundResId": 0}
    ])");
    gametest::addRowsOnce<AdsSystemTable>(eTable::AdsSystem, 5, R"([
        {"id": 5, "adsUnit": 3, "adsUnitIndex": 0, "intervalTime": 0, "rewardId": 0, "active": true},
        {"id": 6, "adsUnit": 3, "adsUnitIndex": 0, "intervalTime": 0, "rewardId": 0, "active": true}
    ])");
    gametest::addRowsOnce<AdsSystemTable>(eTable::AdsSystem, 8, R"([
        {"id": 8, "adsUnit": 3, "adsUnitIndex": 0, "intervalTime": 0, "rewardId": 0, "active": true}
    ])");
}

struct IslandFixture {
    gametest::PlayFixture f;
    UserItemDB* items = nullptr;

    explicit IslandFixture(engine::platform::AdScript::Outcome advert = engine::platform::AdScript::Outcome::Rewarded) {
        addIslandRows();
        engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::platform::AdScript script;
        script.outcome = advert;
        script.loadSeconds = 0.1;
        script.showSeconds = 0.5;
        engine::platform::AdNetwork::current().setScript(script);
        GameAdsManager::instance()->initialize();
        f.h.runUntil([] { return GameAdsManager::instance()->initialized(); }, 30);
        items = DBHelper::getDB<UserItemDB>(eDB::Item);
        // The timed works run as in the game.
        if (!GameSchedulerManager::instance()->updateRoutine().isRunning()) GameSchedulerManager::instance()->Initialize();
    }
    ~IslandFixture() { engine::platform::Reachability::setOverride(std::nullopt); }

    template <class V>
    V* db(eDB key) const {
        return DBHelper::getDB<V>(key);
    }
    engine::Entity* find(const std::string& path) const {
        return engine::World::instance().findByPath("RootCanvas/" + path);
    }
    bool tap(const std::string& path) { return f.h.tap("RootCanvas/" + path); }
    // A tap at the centre of an entity found by other means than its path (list cells share names).
    void tapEntity(engine::Entity* e) { gametest::tapEntity(f.h, e); }
    bool shown(const std::string& path) const {
        engine::Entity* e = find(path);
        return e && e->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        engine::Entity* e = find(path);
        auto* t = e ? e->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "(none)";
    }
    // The open toast's text, "" when none is open.
    std::string toast() const {
        if (!f.ui()->isOpenedByPath(eWindow::ToastWindow)) return "";
        auto* w = engine::findObjectOfType<UIToastWindow>();
        return w && w->m_desc ? w->m_desc->text() : "";
    }
    void waitAdvert() { f.seconds(1.5f); }
};

}  // namespace islandtest
