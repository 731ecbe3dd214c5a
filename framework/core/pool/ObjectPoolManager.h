#pragma once
// Pools by name, one manager per deriving class T; POOL is ObjectPool or a
// class derived from it. Each pool lives on its own child object of the
// manager's object.
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "framework/core/pool/BasePool.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/pool/ObjectPool.h"
#include "framework/core/pool/ResourceLoader.h"
#include "framework/core/console/StringFormat.h"

namespace TLib {

template <class T, class POOL = ObjectPool>
class ObjectPoolManager : public ComponentSingleton<T> {
public:
    virtual void Dispose() { Dispose(true); }
    virtual void initialize() {}

    POOL* getPool(const std::string& poolName) const {
        auto it = m_index.find(poolName);
        return it == m_index.end() ? nullptr : it->second.get();
    }
    bool existPool(const std::string& poolName) const { return m_index.count(poolName) != 0; }

    template <class U>
    U* pop(const std::string& poolName) {
        POOL* pool = getPool(poolName);
        return pool ? pool->template pop<U>() : nullptr;
    }
    void push(BasePool* basePool) {
        if (!basePool) return;
        if (POOL* pool = getPool(basePool->poolName())) pool->push(basePool);
    }

    // 0 for a name with no pool.
    int getPoolPopCount(const std::string& poolName) const {
        POOL* pool = getPool(poolName);
        return pool ? pool->getPopCount() : 0;
    }
    bool isAsyncLoading(const std::string& poolName) const {
        POOL* pool = getPool(poolName);
        return pool && pool->isAsyncLoading();
    }
    bool isMaxCount(const std::string& poolName) const {
        POOL* pool = getPool(poolName);
        return !pool || pool->isMaxCount();
    }

    void DisposePool(const std::string& poolName) {
        if (POOL* pool = getPool(poolName)) pool->Dispose();
    }

protected:
    // Every handed-out object goes back to its pool; pools and objects stay.
    virtual void Dispose(bool disposing) {
        if (!disposing) return;
        for (auto& [name, pool] : m_pools)
            if (pool) pool->Dispose();
    }

    // A name registered already throws std::invalid_argument after the new
    // pool has been made; each pool is created once.
    void createPool(const std::string& resPath, int initCount, int maxCount, bool isUi, bool isAsync) {
        engine::Entity* holder = this->entity()->createChild(resPath);
        holder->transform()->setLocalPosition({0, 0, 0});
        POOL* pool = holder->template addComponent<POOL>();
        pool->initialize(resPath, initCount, maxCount, isUi, isAsync);
        const std::string name = detail::lastPathComponent(resPath);
        if (m_index.count(name)) throw std::invalid_argument(format("pool {0} is registered already", name));
        m_index.emplace(name, engine::Ref<POOL>(pool));
        m_pools.emplace_back(name, engine::Ref<POOL>(pool));
    }

private:
    std::vector<std::pair<std::string, engine::Ref<POOL>>> m_pools;  // creation order
    std::unordered_map<std::string, engine::Ref<POOL>> m_index;
};

}  // namespace TLib
