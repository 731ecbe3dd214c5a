/*
 * Indexes the fish, chests and items under the map by uid and then drives the fish along two
 * paths. updateMap runs the active fish and copies their positions into bounding spheres; the
 * visibility group reports changes of those spheres, and cullFish answers by showing, hiding or
 * sending a fish to follow. The map id must be set before initialize, because pending respawn
 * works are looked up by it, and the fish must be collected before the visibility group is built.
 * m_fishes, m_cullFishes and m_bounds share one order, so an index means the same fish in each.
 */
#include "game/world/map/FishingFieldMap.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "framework/core/console/Console.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "engine/world/Camera.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/world/fish/Fish.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/rig/FishHook.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/ItemObject.h"
#include "game/world/map/RespawnWorks.h"

namespace {
// Goes from the current play scene through its fishing manager and player to the hook, and gives
// null as soon as one link is missing.
FishHook* playersHook() {
    PlayScene* play =
        GameSceneManager::isInstantiated() ? GameSceneManager::instance()->getCurrentScene<PlayScene>() : nullptr;
    FishingManager* fishing = play ? play->fishingMgr() : nullptr;
    Player* player = fishing ? fishing->player() : nullptr;
    return player ? player->fishHook() : nullptr;
}

UserStatusDB* status() { return DBHelper::getDB<UserStatusDB>(eDB::Status); }
}  // namespace

void FishingFieldMap::initialize() {
    initializeFish();
    initializeChests();
    initializeItems();
    initializeVisibility();
    m_initialized = true;
}

void FishingFieldMap::initializeFish() {
    const std::vector<Fish*> fishes = getComponentsInChildren<Fish>(true);
    FishHook* hook = playersHook();
    // Without a hook the fish are still set up, with a null target.
    if (!hook && !fishes.empty()) TLib::Console::error("FishingFieldMap: no player's hook for the fish");
    for (Fish* fish : fishes) {
        FishCreateData data;
        data.target = hook;
        data.createType = Fish::eCreateType::None;
        fish->transform()->setEulerAngles({0, 0, 0});
        fish->initialize(&data);
        // Each fish starts hidden, including one about to patrol; the visibility callback shows
        // that one later.
        fish->entity()->setActive(false);
        // A fish whose respawn work still runs waits hidden in None until it ends.
        if (!RespawnWorks::isPending(eScheduler::RespawnFish, m_mapId, fish->uid()))
            fish->setStateCase(Fish::eState::Patrol);
        // A repeated uid replaces the earlier fish in this index, while the summon lists keep
        // every summon fish that was found.
        m_fishes.insert_or_assign(fish->uid(), fish);
        if (fish->isSummonFish()) m_summonFishes[fish->summonTableId()].emplace_back(fish);
    }
    TLib::Console::trace("Init Fish Count : " + std::to_string(m_fishes.size()));
}

void FishingFieldMap::initializeChests() {
    for (ChestObject* chest : getComponentsInChildren<ChestObject>(true)) {
        chest->initialize();
        // Each chest floats at a slant of its own: whole degrees from -5 to 4 about each axis.
        if (engine::Transform* root = chest->root())
            root->setLocalEulerAngles({static_cast<float>(engine::Random::range(-5, 5)),
                                       static_cast<float>(engine::Random::range(-5, 5)),
                                       static_cast<float>(engine::Random::range(-5, 5))});
        if (RespawnWorks::isPending(eScheduler::RespawnChest, m_mapId, chest->uid())) chest->entity()->setActive(false);
        // A chest hidden for its respawn is indexed too, so getChest can still find it.
        m_chests.insert_or_assign(chest->uid(), chest);
    }
}

void FishingFieldMap::initializeItems() {
    for (ItemObject* item : getComponentsInChildren<ItemObject>(true)) {
        item->initialize();
        if (RespawnWorks::isPending(eScheduler::RespawnItem, m_mapId, item->uid())) item->entity()->setActive(false);
        m_itemObjects.insert_or_assign(item->uid(), item);
    }
}

void FishingFieldMap::initializeVisibility() {
    // An earlier group goes first, so its callback cannot arrive while the arrays it indexes are
    // being rebuilt.
    releaseVisibility();
    engine::Camera* camera = engine::Camera::main();
    m_visibilityGroup = std::make_unique<engine::VisibilityGroup>(camera);
    if (camera) m_visibilityGroup->setDistanceReferencePoint(camera->transform());
    m_cullFishes.clear();
    m_bounds.clear();
    for (const auto& [uid, fish] : m_fishes) {
        m_cullFishes.push_back(fish);
        // The radius is the number behind the fish's grade: a grade with the value 3 gives a
        // sphere of radius 3.
        m_bounds.push_back({fish->transform()->position(), static_cast<float>(fish->fishGradeType())});
    }
    // This passes a raw pointer into m_bounds, so the vector must not grow or shrink while the
    // group is in use. updateMap only overwrites positions in place.
    m_visibilityGroup->setBoundingSpheres(m_bounds.data(), static_cast<int>(m_bounds.size()));
    // The callback captures this, which is why onDestroy and Dispose both release the group.
    m_visibilityGroup->setStateChangedCallback([this](const engine::VisibilityEvent& e) { onChange(e); });
}

void FishingFieldMap::onChange(const engine::VisibilityEvent& event) { cullFish(event); }

void FishingFieldMap::cullFish(const engine::VisibilityEvent& event) {
    if (event.index < 0 || event.index >= static_cast<int>(m_cullFishes.size())) return;
    Fish* fish = m_cullFishes[static_cast<size_t>(event.index)].get();
    // A fish waiting for its respawn is in None and has to stay hidden even when its sphere comes
    // into view.
    if (!fish || fish->getCurStateCase() == Fish::eState::None) return;
    engine::Entity* e = fish->entity();
    // A visibility event hides a summon fish even when it reports the fish as visible.
    if (fish->isSummonFish()) {
        e->setActive(false);
        return;
    }
    if (e->activeSelf() != event.isVisible) e->setActive(event.isVisible);
    // Hiding off screen is meant only for fish that patrol below y = 0. A fish in another state,
    // or at y = 0 and above, is switched back on, because updateMap skips inactive fish and its
    // state would stand still.
    if (fish->getCurStateCase() != Fish::eState::Patrol || fish->transform()->position().y >= 0) {
        if (!e->activeSelf()) e->setActive(true);
        return;
    }
    const UserStatusDB* s = status();
    // From here the fish is patrolling below y = 0. With no bait left, or when it cannot follow or
    // is guarded, it keeps the visibility just set and goes on patrolling.
    if (!s || s->curBaitHp() <= 0 || !fish->canFollow() || fish->isGuarded()) return;
    // The fish has to be active before it enters Follow, or the next updateMap would pass it by.
    if (!e->activeSelf()) e->setActive(true);
    fish->setStateCase(Fish::eState::Follow);
}

void FishingFieldMap::updateMap() {
    ++m_updates;
    size_t i = 0;
    for (const auto& [uid, ref] : m_fishes) {
        Fish* fish = ref.get();
        if (fish && fish->entity()->activeInHierarchy()) {
            fish->updateState();
            if (i < m_bounds.size()) m_bounds[i].position = fish->transform()->position();
        }
        // The index advances for skipped fish too, to stay in step with m_bounds. With three fish
        // and the second one hidden, the third still writes m_bounds[2].
        ++i;
    }
}

const std::vector<engine::Ref<Fish>>* FishingFieldMap::getSummonFishList(int summonTableId) const {
    return m_summonFishes.find(summonTableId);
}

Fish* FishingFieldMap::getSummonFish(int summonTableId, int fishTableId) const {
    // An unknown group and a group without that fish both end in null; otherwise the first match
    // in the group's order is returned.
    if (const auto* list = getSummonFishList(summonTableId))
        for (const auto& fish : *list)
            if (fish && fish->tableId() == fishTableId) return fish.get();
    return nullptr;
}

void FishingFieldMap::setActiveSummon(int summonTableId, bool active, bool immediate) {
    for (const auto& [uid, fish] : m_fishes)
        if (fish && fish->summonTableId() == summonTableId) fish->setActiveSummon(active, immediate);
}

void FishingFieldMap::setIgnoreActiveSummon(int ignoreUId, int summonTableId, bool active, bool immediate) {
    // The fish with ignoreUId is left as it is. In a group with the uids 11, 12 and 13, ignoring
    // 12 switches 11 and 13.
    for (const auto& [uid, fish] : m_fishes)
        if (fish && uid != ignoreUId && fish->summonTableId() == summonTableId)
            fish->setActiveSummon(active, immediate);
}

void FishingFieldMap::releaseVisibility() {
    if (!m_visibilityGroup) return;
    // The callback is taken off before the group is destroyed, so nothing raised during its
    // destruction reaches this map.
    m_visibilityGroup->setStateChangedCallback(nullptr);
    m_visibilityGroup.reset();
}

void FishingFieldMap::setFieldBg(const std::string& path) {
    // The old parts were moved into the camera's layers, outside m_fieldBg, so destroying that
    // entity alone would leave them beside the new background.
    releaseBgParts();
    if (m_fieldBg) engine::destroy(m_fieldBg.get());
    m_fieldBg = ResourceManager::instance()->instantiate<engine::Entity>(path, entity());
    if (!m_fieldBg) {
        TLib::Console::warning("FishingFieldMap: no background at {0}", path);
        return;
    }
    // Parts named like the camera's parallax layers move into them, so they drift at the layer's speed.
    PlayScene* play =
        GameSceneManager::isInstantiated() ? GameSceneManager::instance()->getCurrentScene<PlayScene>() : nullptr;
    engine::Parallax* parallax = play && play->cameraController() ? play->cameraController()->parallax() : nullptr;
    if (!parallax) return;
    for (auto& layer : parallax->layers()) {
        engine::Transform* t = layer.layer.get();
        if (!t) continue;
        engine::Entity* part = m_fieldBg->find(t->entity()->name());
        if (!part) continue;
        part->setParent(t->entity(), false);
        // The part is no longer under this map, and this list is what lets releaseBgParts find it
        // again.
        m_bgParts.emplace_back(part);
    }
}

void FishingFieldMap::releaseBgParts() {
    for (auto& part : m_bgParts)
        if (part) engine::destroy(part.get());
    m_bgParts.clear();
}

// This covers a map destroyed without Dispose. After a Dispose both releases find nothing left to
// do.
void FishingFieldMap::onDestroy() {
    releaseBgParts();
    releaseVisibility();
}

void FishingFieldMap::Dispose(bool disposing) {
    m_initialized = false;
    if (disposing) {
        releaseBgParts();
        releaseVisibility();
    }
    // The base call comes last because it destroys the map's entity.
    FieldMap::Dispose(disposing);
}

Fish* FishingFieldMap::getFish(int uid) const {
    const auto* fish = m_fishes.find(uid);
    // Null can mean an unknown uid or an entry whose fish is gone.
    return fish ? fish->get() : nullptr;
}

ChestObject* FishingFieldMap::getChest(int uid) const {
    const auto* chest = m_chests.find(uid);
    return chest ? chest->get() : nullptr;
}

ItemObject* FishingFieldMap::getItem(int uid) const {
    const auto* item = m_itemObjects.find(uid);
    return item ? item->get() : nullptr;
}
