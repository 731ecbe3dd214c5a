/*
 * Registers cut scenes by object name and plays queued ones in turn. queue() ties each entry to
 * the manager through a dispose callback; play() starts the front entry, and its Dispose comes
 * back to onManagedDispose, which switches the object off and calls play() again. m_isPlaying and
 * m_curCutScene together decide whether a start or an end counts.
 */
#include "game/flow/cutscene/CutSceneManager.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "framework/core/console/Console.h"

void CutSceneManagerCore::initialize() {
    m_cutScenes.clear();
    engine::World::instance().forEachEntity(
        [this](engine::Entity& e) {
            for (CutScene* c : e.getComponents<CutScene>()) {
                // emplace keeps the first cut scene of a name; another one under the same name is
                // logged and cannot be queued.
                auto [it, added] = m_cutScenes.emplace(e.name(), engine::Ref<CutScene>(c));
                if (!added && it->second.get() != c)
                    TLib::Console::error("Failed register CutScene, {0} is already registered", e.name());
            }
            return true;
        },
        true);
}

CutScene* CutSceneManagerCore::find(const std::string& name) const {
    auto it = m_cutScenes.find(name);
    return it == m_cutScenes.end() ? nullptr : it->second.get();
}

bool CutSceneManagerCore::addPlayList(const std::string& name, std::shared_ptr<CutSceneCreateData> createData) {
    return queue(name, std::move(createData), false);
}

bool CutSceneManagerCore::addPlayListFirst(const std::string& name, std::shared_ptr<CutSceneCreateData> createData) {
    return queue(name, std::move(createData), true);
}

bool CutSceneManagerCore::queue(const std::string& name, std::shared_ptr<CutSceneCreateData> createData, bool first) {
    CutScene* cutscene = find(name);
    if (!cutscene) {
        TLib::Console::warning("Failed addPlayList(), CutScene {0} is not found", name);
        return false;
    }
    if (!createData) createData = std::make_shared<CutSceneCreateData>();
    engine::Ref<CutScene> ref(cutscene);
    std::weak_ptr<int> alive = m_alive;
    // The manager's m_alive dies with it, so the expired weak pointer keeps a late end from
    // touching a dead manager.
    createData->managedDisposeCallback = [this, alive, ref] {
        if (!alive.expired()) onManagedDispose(ref.get());
    };
    PlayList entry{ref, std::move(createData)};
    // The front means next, not now: the cut scene playing has already left the list.
    if (first) m_playList.push_front(std::move(entry));
    else m_playList.push_back(std::move(entry));
    return true;
}

void CutSceneManagerCore::play() {
    // One at a time: the one playing plays the next when it ends.
    if (m_isPlaying) return;
    while (!m_playList.empty()) {
        PlayList entry = std::move(m_playList.front());
        m_playList.pop_front();
        CutScene* cutscene = entry.cutscene.get();
        if (!cutscene) {
            TLib::Console::warning("CutScene of the play list is gone; skipped");
            continue;
        }
        m_curCutScene = engine::Ref<CutScene>(cutscene);
        // Set before initialize(), which runs callbacks: a play() from one of them must start
        // nothing, and an end must find its cut scene current.
        m_isPlaying = true;
        if (!cutscene->entity()->activeSelf()) cutscene->entity()->setActive(true);
        cutscene->initialize(entry.createData);
        return;
    }
}

void CutSceneManagerCore::onManagedDispose(CutScene* ended) {
    // Only the one playing ends the play; a late callback of another changes nothing.
    if (!m_isPlaying || ended != m_curCutScene.get()) return;
    CutScene* cur = m_curCutScene.get();
    m_curCutScene.reset();
    m_isPlaying = false;
    // Switched off before play(), because the next entry may be this same cut scene, which would
    // otherwise be deactivated just after its start.
    if (cur && cur->entity()->activeSelf()) cur->entity()->setActive(false);
    play();
}

void CutSceneManagerCore::Dispose(bool disposing) {
    if (!disposing) return;
    m_playList.clear();
    m_cutScenes.clear();
    m_curCutScene.reset();
    // The cut scene that was playing is not stopped; its later end is ignored because m_isPlaying
    // is false.
    m_isPlaying = false;
}
