/*
 * Makes, hands out and takes back clones of one loaded template. initialize() loads the template
 * at once or through a routine, then fills the free stack; popObject() moves an object from there
 * to the handed-out list, and push() moves it back. New clones go through push() as well, so they
 * start in the same state as returned ones. Both lists hold handles to objects that others may
 * destroy, so dead entries are dropped before an object is handed out.
 */
#include "framework/core/pool/ObjectPool.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "framework/core/console/Console.h"
#include "framework/core/pool/ResourceLoader.h"

namespace TLib {

void ObjectPool::initialize(const std::string& resPath, int initCount, int maxCount, bool isUi, bool isAsync) {
    Console::assertion(!resPath.empty());
    Console::assertion(initCount >= 0, "initCount {0}", initCount);
    m_resPath = resPath;
    m_poolName = detail::lastPathComponent(resPath);
    m_maxCount = maxCount;
    m_isUi = isUi;
    if (!isAsync) {
        m_object = ResourceLoader<engine::Entity>::load(resPath);
        Console::assertion(m_object != nullptr, "Failed load resource {0}", resPath);
        instantiatePool(initCount);
        return;
    }
    auto load = ResourceLoader<engine::Entity>::loadAsync(resPath);
    // Set before the routine starts: popObject() refuses while it is set, and coLoadTemplate()
    // clears it when the load is done.
    m_resourceRequest = load.operation;
    startRoutine(coLoadTemplate(load.operation, load.result, initCount));
}

engine::Routine ObjectPool::coLoadTemplate(std::shared_ptr<engine::AsyncOperation> request,
                                           std::shared_ptr<std::shared_ptr<engine::Entity>> result, int initCount) {
    while (!request->isDone()) co_await engine::nextFrame();
    // A load without a result leaves m_object null; instantiatePool() then only warns, and later
    // pops return null.
    m_object = *result;
    m_resourceRequest.reset();
    instantiatePool(initCount);
}

bool ObjectPool::isMaxCount() const {
    if (m_maxCount < 0) return false;
    // Free and handed-out objects count together: with a limit of 3, one free and two handed out
    // is full. A limit of 0 is full from the start.
    return static_cast<int>(m_instance.size() + m_pops.size()) >= m_maxCount;
}

void ObjectPool::instantiatePool(int count) {
    if (!m_object) {
        Console::warning("failed instantiatePool, m_object is null");
        return;
    }
    for (int n = 0; n < count; ++n) {
        // Asked before each clone, so a batch may end early: with a limit of 5 and 4 objects made,
        // a request for 2 makes one.
        if (isMaxCount()) {
            Console::warning("pool is maxcount, pool name {0}, max count {1}", m_poolName, m_maxCount);
            return;
        }
        engine::Entity* clone = ResourceLoader<engine::Entity>::instantiate(m_resPath, *m_object, nullptr);
        if (!clone) {
            Console::warning("failed instantiatePool, m_object is null");
            return;
        }
        clone->setName(m_poolName);
        auto* object = clone->getComponent<BasePool>();
        if (!object) {
            // Without the component the clone could never come back: do not keep it.
            Console::error("Failed instantiatePool, {0} has no BasePool", m_resPath);
            engine::destroy(clone);
            return;
        }
        // The id must be set before push(), whose debug check compares ids.
        object->initializePool(m_uuid.make(), m_poolName);
        push(object);
    }
}

void ObjectPool::setUiVisible(BasePool& object, bool visible) {
    // The group is added when the template has none. Every clone passes through push(), so it has
    // one before it is first shown.
    auto* group = object.entity()->getOrAddComponent<engine::ui::CanvasGroup>();
    group->setAlpha(visible ? 1.f : 0.f);
    group->setInteractable(visible);
    group->setBlocksRaycasts(visible);
}

BasePool* ObjectPool::popObject() {
    if (isAsyncLoading()) {
        Console::warning("failed pop, isAsyncLoading");
        return nullptr;
    }
    // Objects destroyed behind the pool's back (a caller's parent went) are
    // forgotten, also those only marked so far: they vanish at the frame's end.
    m_instance.erase(std::remove_if(m_instance.begin(), m_instance.end(), [](auto& r) { return isGone(r.get()); }),
                     m_instance.end());
    m_pops.erase(std::remove_if(m_pops.begin(), m_pops.end(), [](auto& p) { return isGone(p.second.get()); }),
                 m_pops.end());
    // Runs after the dead entries are gone, so they neither hide an empty stack nor use up the
    // limit. With a limit of 2 and both handed-out objects destroyed, two new ones can be made
    // here.
    if (m_instance.empty()) instantiatePool(reallocatedPoolCount());
    // Still empty when the limit is reached, the template is null or cloning failed.
    if (m_instance.empty()) return nullptr;
    BasePool* object = m_instance.back().get();
    m_instance.pop_back();
    if (m_isUi) setUiVisible(*object, true);
    object->entity()->setActive(true);
    m_pops.emplace_back(object->poolUuid(), engine::Ref<BasePool>(object));
    return object;
}

void ObjectPool::push(BasePool* basePool) {
    Console::assertion(basePool != nullptr, "basePool is null");
    if (!basePool) return;
    if (isGone(basePool)) {
        // Destroyed with its holder: taken back it would sit in the pool
        // marked and never removed, and be handed out dead.
        forget(basePool);
        return;
    }
    if (isDebug) {
        for (auto& free : m_instance)
            if (free && free.get() != basePool && free->poolUuid() == basePool->poolUuid())
                Console::error("Failed push, exist instance pool uuid {0}", basePool->poolUuid());
    }
    engine::Entity* object = basePool->entity();
    object->setParent(entity(), true);
    if (m_isUi) setUiVisible(*basePool, false);
    object->setActive(false);
    // Local values are relative to the parent, so they are reset after the move under the pool's
    // object.
    object->transform()->setLocalPosition({0, 0, 0});
    object->transform()->setLocalScale({1, 1, 1});
    // An object pushed twice keeps a single entry; with two, two callers could be handed the same
    // object.
    bool isFree = std::any_of(m_instance.begin(), m_instance.end(), [&](auto& r) { return r.get() == basePool; });
    if (!isFree) m_instance.emplace_back(basePool);
    // Matches the object itself, not its id. For a new clone, which was never handed out, this
    // finds nothing.
    m_pops.erase(std::remove_if(m_pops.begin(), m_pops.end(), [&](auto& p) { return p.second.get() == basePool; }),
                 m_pops.end());
}

bool ObjectPool::isGone(const BasePool* object) {
    // The order matters: the object is asked for its entity only once it is known not to be null
    // or destroyed.
    return !object || object->isDestroyed() || !object->entity() || object->entity()->isDestroyed();
}

void ObjectPool::forget(const BasePool* object) {
    m_instance.erase(std::remove_if(m_instance.begin(), m_instance.end(), [&](auto& r) { return r.get() == object; }),
                     m_instance.end());
    m_pops.erase(std::remove_if(m_pops.begin(), m_pops.end(), [&](auto& p) { return p.second.get() == object; }),
                 m_pops.end());
}

std::vector<BasePool*> ObjectPool::getPopsList() const {
    std::vector<BasePool*> out;
    for (auto& [id, object] : m_pops)
        if (object) out.push_back(object.get());
    return out;
}

void ObjectPool::Dispose(bool disposing) {
    if (disposing) {
        // Objects destroyed elsewhere cannot come back; forget them first.
        m_pops.erase(std::remove_if(m_pops.begin(), m_pops.end(), [](auto& p) { return isGone(p.second.get()); }),
                     m_pops.end());
        // getPopsList() returns a copy, which is needed here because push() erases from m_pops
        // during the loop.
        for (BasePool* object : getPopsList()) push(object);
        Console::assertion(getPopCount() == 0, "count is {0}", getPopCount());
    }
    // Comes last, since push() still uses the pool's entity as the parent for the returned
    // objects.
    DisposableBehaviour::Dispose(disposing);
}

}  // namespace TLib
