/*
 * Flies the play scene's camera dummy along a path read from a map's resource and puts it back,
 * and in a second window holds the screen for a few seconds while a summon plays. Both windows run
 * as a chain: a fade in, the show, a fade out, then onClose, with the later steps started from the
 * completion of the tween before. The tween callbacks hold an engine::Ref and test it, so a window
 * destroyed midway ends its chain quietly. In the map window, startPath changes shared state (the
 * player's tweens, the main panel, the dummy's position) that completePath puts back before finish
 * is called.
 */
#include "game/ui/catch/UIObserveMapWindow.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/json/Schema.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetCameraState.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/msg/MsgUISetActiveMainPanel.h"
#include "game/flow/scene/PlayScene.h"
#include "game/world/map/MapManager.h"
#include "game/world/rig/Player.h"

namespace {

// Adds a CanvasGroup when the entity has none, so callers can fade the result without a null test.
// The entity itself must not be null.
engine::ui::CanvasGroup* groupOf(engine::Entity* e) {
    auto* group = e->getComponent<engine::ui::CanvasGroup>();
    return group ? group : e->addComponent<engine::ui::CanvasGroup>();
}

}  // namespace

// Measures the segments and walks them until the wanted distance is used up, so speed is even
// however unevenly the points are spaced. For (0,0), (3,0), (3,1) the total is 4: t = 0.875 asks
// for 3.5, the first segment takes 3, and the remaining 0.5 gives (3,0.5).
engine::Vector3 ObservePath::at(float t) const {
    if (points.empty()) return {};
    if (points.size() == 1 || t <= 0.f) return points.front();
    if (t >= 1.f) return points.back();
    float total = 0.f;
    std::vector<float> lengths;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vector3 d = points[i] - points[i - 1];
        lengths.push_back(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        total += lengths.back();
    }
    if (total <= 0.f) return points.front();
    float left = t * total;
    for (size_t i = 0; i < lengths.size(); ++i) {
        // A repeated point makes a segment of zero length; skipping it avoids dividing zero by
        // zero.
        if (left <= lengths[i] && lengths[i] > 0.f) {
            const float f = left / lengths[i];
            return points[i] + (points[i + 1] - points[i]) * f;
        }
        left -= lengths[i];
    }
    // Rounding in the subtractions can leave a sliver of distance beyond the last segment; the
    // path then ends on its last point.
    return points.back();
}

// Reports failure through an empty points list rather than an error, so startPath needs one test
// for a missing resource, unreadable JSON and an unusable path alike.
ObservePath ObservePath::load(int resourceId) {
    ObservePath path;
    if (resourceId <= 0) return path;
    const std::string resPath = ResourceManager::pathOf(resourceId);
    if (resPath.empty()) return path;
    auto asset = engine::Resources::loadText(resPath);
    if (!asset) return path;
    auto doc = engine::json::parse(asset->text, nullptr);
    if (!doc || !doc->is_object()) return path;
    path.duration = doc->value("duration", 0.f);
    // Entries that are not arrays of at least two values are skipped, and a missing third value
    // becomes 0: [3, 1] is read as (3, 1, 0).
    if (doc->contains("points") && (*doc)["points"].is_array())
        for (const auto& p : (*doc)["points"])
            if (p.is_array() && p.size() >= 2)
                path.points.push_back({p[0].get<float>(), p[1].get<float>(), p.size() > 2 ? p[2].get<float>() : 0.f});
    // A flight needs a positive duration and two points. Five points with a duration of 0 are
    // dropped too, because startPath looks at the points alone.
    if (path.duration <= 0.f || path.points.size() < 2) path.points.clear();
    return path;
}

void UIObserveMapWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // The base runs it once the window has closed.
    m_closeCallback = createData ? createData->closeCallback : nullptr;
    // Both flags are reset here so that a window initialized again can fly and finish again.
    m_done = false;
    m_flying = false;
    if (!MsgTargets::playSceneByName()) return;
    auto* group = groupOf(entity());
    group->setAlpha(0.f);
    // Unscaled, the fade keeps running while game time is slowed or stopped.
    engine::tween::fade(group, 1.f, 1.f)->setUnscaled()->onComplete([r = engine::Ref<UIObserveMapWindow>(this)] {
        if (r) r->startPath();
    });
}

void UIObserveMapWindow::startPath() {
    Player* player = MsgTargets::player(MsgTargets::playSceneByName());
    engine::Transform* dummy = player ? player->cameraDummy() : nullptr;
    const int mapId = MapManager::instance()->curMapId();
    auto* tables = GameTableManager::instance();
    const MapRow* map = tables->existRow(eTable::Map, mapId) ? tables->getRow<MapRow>(eTable::Map, mapId) : nullptr;
    // A map without a row passes 0, which load turns into an empty path, the same outcome as a map
    // with no path authored.
    const ObservePath path = ObservePath::load(map ? map->observeMapPathResId : 0);
    if (!dummy || path.points.empty()) {
        // Nothing to fly along: the window ends at once rather than waiting for a tween that never comes.
        TLib::Console::warning("UIObserveMapWindow: no observe path for map {0}", mapId);
        finish();
        return;
    }
    // Paired with resumeTwenner in completePath; the early return above comes before this, so a
    // map without a path leaves nothing to undo.
    if (player) player->pauseTwenner();
    GameMsgManager::send<MsgUISetActiveMainPanel>(false, false);
    // Must be read before the tween moves the dummy: it is both the origin of the path and the
    // place completePath restores.
    m_dummyStart = dummy->position();
    engine::Entity* root = engine::Entity::create(kRootName);
    // The root stands at the camera's start and the mover is placed locally beneath it, which
    // makes the authored points offsets. With a start of (10, 5), a point of (2, 0) puts the dummy
    // at (12, 5).
    root->transform()->setPosition(m_dummyStart);
    m_root = root;
    engine::Entity* mover = root->createChild("Path");
    mover->transform()->setLocalPosition(path.points.front());
    m_pathObject = mover;
    m_flying = true;
    engine::Ref<engine::Transform> dummyRef(dummy);
    engine::Ref<engine::Entity> moverRef(mover);
    // The path is copied into the callback because the local one is gone when the tween runs. Both
    // references are tested on each step, since the mover or the dummy may be destroyed during the
    // flight. Unlike the fades, this tween is not set unscaled.
    engine::tween::value(0.f, 1.f, path.duration,
                         [path, dummyRef, moverRef](float t) {
                             if (!moverRef) return;
                             moverRef->transform()->setLocalPosition(path.at(t));
                             if (dummyRef) dummyRef->setPosition(moverRef->transform()->position());
                         })
        ->onComplete([r = engine::Ref<UIObserveMapWindow>(this)] {
            if (r) r->completePath();
        });
}

// Looks the player up again instead of keeping a pointer across the flight. The dummy goes back to
// its start before the player's tweens resume, so they carry on from the old position.
void UIObserveMapWindow::completePath() {
    Player* player = MsgTargets::player(MsgTargets::playSceneByName());
    if (player && player->cameraDummy()) player->cameraDummy()->setPosition(m_dummyStart);
    if (player) player->resumeTwenner();
    GameMsgManager::send<MsgUISetActiveMainPanel>(true, false);
    if (m_root) engine::destroy(m_root.get());
    m_flying = false;
    finish();
}

void UIObserveMapWindow::finish() {
    // Lets a second call fall through, so one opening starts one fade out and one close.
    if (m_done) return;
    m_done = true;
    auto* group = groupOf(entity());
    engine::tween::fade(group, 0.f, 0.5f)->setUnscaled()->onComplete([r = engine::Ref<UIObserveMapWindow>(this)] {
        if (r) r->onClose();
    });
}

void UIObserveSummonWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIObserveSummonWindowCreateData>(createData);
    // Creation data of another type fails the cast and leaves the id at 0.
    m_summonTableId = data ? data->summonTableId : 0;
    GameMsgManager::send<MsgUISetActiveMainPanel>(false, false);
    auto* group = groupOf(entity());
    group->setAlpha(0.f);
    engine::tween::fade(group, 1.f, 1.f)->setUnscaled()->onComplete([r = engine::Ref<UIObserveSummonWindow>(this)] {
        if (r) r->startRoutine(r->coSummon(r->m_summonTableId));
    });
}

// Plays the sound, waits four seconds, points the camera state at the player's dummy and fades out
// over one second. Without a play scene it goes straight to the fade, so the window still closes.
engine::Routine UIObserveSummonWindow::coSummon(int summonTableId) {
    PlayScene* scene = MsgTargets::playSceneByName();
    if (scene) {
        // The summoned fish show themselves with the fishing map's summon step.
        (void)summonTableId;
        GameSoundManager::instance()->play(eResource::SeAppear, TLib::SoundType::SE);
        co_await engine::waitSeconds(4.0);
        if (Player* player = MsgTargets::player(scene))
            GameMsgManager::send<MsgSetCameraState>(CameraStateMachine::eCase::Follow, player->cameraDummy(), TLib::Args{});
    }
    auto* group = groupOf(entity());
    engine::tween::fade(group, 0.f, 1.f)->setUnscaled()->onComplete([r = engine::Ref<UIObserveSummonWindow>(this)] {
        if (r) r->onSkip();
    });
}

// Clears the scene's summon pause from the close callback rather than at once, and looks the scene
// up at that moment because it may have gone by then.
void UIObserveSummonWindow::onSkip() {
    onClose(
        [] {
            if (PlayScene* scene = MsgTargets::playSceneByName()) scene->isPauseSummonTime = false;
        },
        0.f);
}
