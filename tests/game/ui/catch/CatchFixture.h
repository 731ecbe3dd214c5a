#pragma once
// The play window over a rig at sea, for the catch windows: a fish is
// hooked and its success window opened the way the reeling-end state does
// it; the hold, the aquarium and the cost texts read the fixture tables.
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/TutorialTable.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/ui/catch/UISuccessWindow.h"
#include "game/world/fish/Fish.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/rig/FishHook.h"
#include "game/world/rig/Player.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameTaps.h"

namespace catchtest {

template <class DB>
DB* db(eDB key) {
    return DBHelper::getDB<DB>(key);
}

struct CatchFixture : gametest::PlayFixture {
    CatchFixture() {
        gametest::addRowsOnce<TutorialTable>(eTable::Tutorial, static_cast<int>(eTutorial::Carry), R"([
            {"id": 401, "prefabName": "TutorialTap", "tagName": "", "openDelayTime": 0.0, "fadeOpenTime": 0.25,
             "fadeCloseTime": 0.25, "closeDelayTime": 0.0, "descId": 2001, "nextId": 0, "useTimeStop": false,
             "useSkip": false}])");
        db<UserTutorialDB>(eDB::Tutorial)->constructorArray();
        if (!scene) return;
        buildRig();
        h.runFrames(2);
    }

    void completeCarryTutorial() { db<UserTutorialDB>(eDB::Tutorial)->complete(static_cast<int>(eTutorial::Carry)); }

    // A fish of that row on the hook, counted as landed, and its success window.
    UISuccessWindow* land(int tableId) {
        Fish* fish = scene->entity()->createChild("Fish" + std::to_string(tableId))->addComponent<Fish>();
        fish->m_tableId = tableId;
        if (hook) hook->m_hangedFish = fish;
        lastFish = fish;
        auto* play = db<UserPlayDB>(eDB::Play);
        play->setFishingSuccessCount(play->fishingSuccessCount() + 1);
        auto data = std::make_shared<UISuccessWindowCreateData>();
        data->tableId = tableId;
        engine::Ref<UISuccessWindow> w(
            dynamic_cast<UISuccessWindow*>(ui()->openWindow<UIGameWindow>(UISuccessWindowCreateData::kPath, data)));
        seconds(0.5f);
        return w.get();  // null once the window has gone
    }
    bool successOpen() const { return ui()->isOpenedByPath(UISuccessWindow::kPath); }
    bool tapSuccess(const char* button) {
        const bool tapped = h.tap(std::string("RootCanvas/UISuccessWindow/Panel/") + button);
        seconds(0.6f);
        return tapped;
    }

    engine::Ref<Fish> lastFish;
};

}  // namespace catchtest
