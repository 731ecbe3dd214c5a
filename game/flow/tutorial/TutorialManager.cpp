/*
 * Shows tutorial steps one at a time and chains them. runTutorial finds the row, makes its
 * template under the interface canvas and hands the step a callback to close, which disposes of it
 * and runs the row's next id. The chain ends at id 0, at a completed row or when a step cannot be
 * shown. Tag listeners are kept apart from this, in a map by tag name.
 */
#include "game/flow/tutorial/TutorialManager.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "framework/core/console/Console.h"
#include "framework/core/io/FileHelper.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TutorialTable.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/scene/SceneHelper.h"
#include "game/flow/tutorial/Tutorial.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "game/ui/base/GameUIManager.h"
#include "services/analytics/FirebaseAnalytics.h"

void TutorialManager::runTutorial(int tableId, bool forceRun) {
    // Announced before the checks, so listeners also hear of id 0 and of runs that show nothing.
    runs()({tableId, forceRun});
    if (tableId == 0) return;
    // A forced run shows a step again even when completed. Without a database nothing counts as
    // completed.
    if (!forceRun) {
        auto* db = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial);
        if (db && (db->isAllCompleted() || db->isCompleted(tableId))) return;
    }
    const TutorialRow* row = GameTableManager::instance()->findRow<TutorialRow>(eTable::Tutorial, tableId);
    if (!row) {
        TLib::Console::warning("tutorial {0} has no row", tableId);
        return;
    }
    const std::string path = TLib::FileHelper::combine("Tutorial", row->prefabName);
    engine::ui::Canvas* canvas = GameUIManager::isInstantiated() ? GameUIManager::instance()->getCanvas() : nullptr;
    if (!canvas) {
        TLib::Console::error("tutorial {0}: no interface canvas", tableId);
        return;
    }
    Tutorial* step = ResourceManager::instance()->instantiate<Tutorial>(path, canvas->entity());
    if (!step) {
        // The template is missing or carries no step: nothing is shown and nothing is current.
        TLib::Console::warning("tutorial {0}: {1} cannot be shown", tableId, path);
        return;
    }
    // Set before initialize, so current() already gives this step while it starts up.
    m_current = step;
    TutorialCreateData data;
    data.tutorialRow = *row;
    data.closeCallback = [](Tutorial* t) { TutorialManager::instance()->close(t); };
    step->entity()->setParent(canvas->entity(), false);
    step->initialize(data);
}

void TutorialManager::close(Tutorial* tutorial) {
    if (!tutorial) return;
    // Read before Dispose destroys the step.
    const int nextId = tutorial->nextTutorialId();
    if (m_current.get() == tutorial) m_current = nullptr;
    tutorial->Dispose(true);
    // Not forced: if step 5 leads to 6 and 6 is completed, the chain stops there and 6's own next
    // id is not tried.
    runTutorial(nextId, false);
}

void TutorialManager::skipAll() {
    if (Tutorial* t = m_current.get()) FirebaseAnalytics::logEvent("EventTutorialSkip_Id_" + std::to_string(t->tutorialId()));
    // Completed before the reload, so unforced runs in the new scene show nothing.
    if (auto* db = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial)) db->completeAll();
    SceneHelper::loadScenePlayReload();
}

// Unlike close, this does not start the next step.
void TutorialManager::Dispose() {
    if (Tutorial* t = m_current.get()) t->Dispose(true);
    m_current = nullptr;
}

void TutorialManager::addTagListener(TutorialTagListener* listener) {
    if (!listener) return;
    // A later listener with the same tag replaces the earlier one.
    m_listeners[listener->tutorialTagName()] = listener;
}

void TutorialManager::removeTagListener(TutorialTagListener* listener) {
    if (!listener) return;
    // Found by name, so the tag must not change between adding and removing.
    m_listeners.erase(listener->tutorialTagName());
}

TutorialTagListener* TutorialManager::getTagListener(const std::string& tag) const {
    auto it = m_listeners.find(tag);
    return it == m_listeners.end() ? nullptr : it->second.get();
}

Tutorial* TutorialManager::current() const { return m_current.get(); }

bool TutorialManager::isRunning() const { return m_current.get() != nullptr; }

engine::Tap<TutorialManager::Run>& TutorialManager::runs() {
    // Created on the first call and shared by all callers.
    static engine::Tap<Run> tap;
    return tap;
}
