#pragma once
// The component every pooled object carries. Whoever is done with a pooled
// object disposes it; pushPool() of the concrete class returns it to its pool.
#include <string>

#include "engine/core/Component.h"

namespace TLib {

class BasePool : public engine::Component {
public:
    const std::string& poolName() const { return m_poolName; }
    int poolUuid() const { return m_poolUuid; }

    virtual void Dispose() { Dispose(true); }
    // The pool calls it once, when it makes the object.
    virtual void initializePool(int uuid, std::string poolName) {
        m_poolUuid = uuid;
        m_poolName = std::move(poolName);
    }

protected:
    // Exceptions of pushPool() reach the caller.
    virtual void Dispose(bool disposing) {
        if (disposing) pushPool();
    }
    virtual void pushPool() = 0;

private:
    std::string m_poolName;
    int m_poolUuid = 0;
};

}  // namespace TLib
