#pragma once
// The cut-scene registry and play queue, kept across scene loads. The play
// scene's start registers every CutScene of the loaded scenes under its
// object's name; entries are queued with their create data and played one
// after the other, each object active only while it plays. play() while one
// is playing starts nothing: the running one's end plays the next.
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/core/base/ComponentSingleton.h"
#include "game/flow/cutscene/CutScene.h"

class CutSceneManagerCore {
public:
    struct PlayList {
        engine::Ref<CutScene> cutscene;
        std::shared_ptr<CutSceneCreateData> createData;
    };

    virtual ~CutSceneManagerCore() = default;

    void initialize();
    // False (logged) for a name no registered cut scene bears: nothing is queued.
    bool addPlayList(const std::string& name, std::shared_ptr<CutSceneCreateData> createData);
    bool addPlayListFirst(const std::string& name, std::shared_ptr<CutSceneCreateData> createData);
    void play();

    int playListCount() const { return static_cast<int>(m_playList.size()); }
    bool isPlaying() const { return m_isPlaying; }
    CutScene* curCutScene() const { return m_curCutScene.get(); }
    CutScene* find(const std::string& name) const;

    void Dispose() { Dispose(true); }

protected:
    virtual void Dispose(bool disposing);

private:
    bool queue(const std::string& name, std::shared_ptr<CutSceneCreateData> createData, bool first);
    void onManagedDispose(CutScene* ended);

    std::list<PlayList> m_playList;
    engine::Ref<CutScene> m_curCutScene;
    std::map<std::string, engine::Ref<CutScene>> m_cutScenes;
    bool m_isPlaying = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // a cut scene may end after the manager went
};

template <class T>
class CutSceneManager : public TLib::ComponentSingleton<T>, public CutSceneManagerCore {
public:
    using CutSceneManagerCore::Dispose;
};
