#pragma once
// A component singleton that is only adopted when a T component wakes; Instance()
// never finds or creates one. The adopted object is kept across scene loads.
// Deriving classes that override the hooks call the base first.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

namespace TLib {

template <class T>
class SimpleComponentSingleton : public engine::Component {
public:
    static T* Instance() { return m_Instance.get(); }

protected:
    void awake() override {
        if (m_Instance) return;
        m_Instance = static_cast<T*>(this);
        engine::dontDestroyOnLoad(entity());
    }
    void onDestroy() override {
        // A destroyed duplicate leaves the live instance alone.
        if (m_Instance.get() == static_cast<T*>(this)) m_Instance.reset();
    }
    void onApplicationQuit() override { m_Instance.reset(); }

private:
    static inline engine::Ref<T> m_Instance;
};

}  // namespace TLib
