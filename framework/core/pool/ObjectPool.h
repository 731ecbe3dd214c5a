#pragma once
// A pool of clones of one template, loaded by resource path. Objects are
// made once and recycled: a free object is inactive, a child of the pool's
// object and on the free stack (the last returned is the first handed out);
// a handed-out object is active and recorded under its id. Pools never
// destroy their objects, and forget those destroyed elsewhere (also while
// only marked for removal); ids are 1, 2, 3, ... and never reused.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/pool/BasePool.h"
#include "framework/core/base/DisposableBehaviour.h"
#include "framework/core/base/UUID.h"

namespace TLib {

class ObjectPool : public DisposableBehaviour {
public:
    // When true, push also checks the free stack for another object with the same id.
    static inline bool isDebug = false;

    // Pool name := the last component of resPath. A negative maxCount means
    // no limit; isUi pools also hide and show their objects through a canvas group.
    void initialize(const std::string& resPath, int initCount, int maxCount, bool isUi, bool isAsync);

    bool isAsyncLoading() const { return m_resourceRequest != nullptr; }
    bool isMaxCount() const;
    const std::string& poolName() const { return m_poolName; }

    // Hands out an object as its component T; null while loading, when full
    // or when the object has no T.
    template <class T>
    T* pop() {
        BasePool* object = popObject();
        return object ? object->getComponent<T>() : nullptr;
    }
    void push(BasePool* basePool);

    int getPopCount() const { return static_cast<int>(m_pops.size()); }
    std::vector<BasePool*> getPopsList() const;
    // Free objects, the next one handed out last (tests, tools).
    int freeCount() const { return static_cast<int>(m_instance.size()); }

    using DisposableBehaviour::Dispose;

protected:
    // Returns every handed-out object; free ones stay where they are.
    void Dispose(bool disposing) override;
    // How many objects an empty pool makes when asked for one.
    virtual int reallocatedPoolCount() const { return 2; }

private:
    BasePool* popObject();
    // Removed, or marked for removal: never handed out or taken back.
    static bool isGone(const BasePool* object);
    void forget(const BasePool* object);
    void instantiatePool(int count);
    void setUiVisible(BasePool& object, bool visible);
    engine::Routine coLoadTemplate(std::shared_ptr<engine::AsyncOperation> request,
                                   std::shared_ptr<std::shared_ptr<engine::Entity>> result, int initCount);

    std::shared_ptr<engine::Entity> m_object;  // the template's prototype, never woken
    std::string m_resPath;
    std::vector<engine::Ref<BasePool>> m_instance;  // free stack
    std::vector<std::pair<int, engine::Ref<BasePool>>> m_pops;  // handed out, in order of handing out
    UUID m_uuid;
    std::string m_poolName;
    int m_maxCount = -1;
    bool m_isUi = false;
    std::shared_ptr<engine::AsyncOperation> m_resourceRequest;
};

}  // namespace TLib
