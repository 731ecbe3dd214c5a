#pragma once
// The root component of a scene. The engine's start and per-frame calls enter
// the scene's own logic here, and every exception escaping it is logged, so a
// failure never stops the next frame.
//
// The engine hooks start() and update() are final: a scene root's own work
// goes into initialize() and onUpdate(), which run inside the catch.
#include <memory>

#include "engine/core/Object.h"
#include "framework/core/base/Args.h"
#include "framework/core/base/DisposableBehaviour.h"
#include "framework/core/state/StateMachine.h"
#include "framework/core/scene/UIScene.h"

namespace TLib {

class Scene : public DisposableBehaviour {
public:
    using DisposableBehaviour::Dispose;

    // The UI root as a U, or nullptr when there is none or it is not a U.
    template <class U>
    U* getUI() const {
        return dynamic_cast<U*>(m_ui.get());
    }

    void setStateMachineCase(int type, const Args& args = {});
    // -1 when the scene has no state machine.
    int getCurStateMachineCase() const;
    int getOldStateMachineCase() const;

    engine::Ref<UIScene> m_ui;  // assigned by the scene's builder; required
    std::unique_ptr<StateMachine> m_stateMachine;

protected:
    // Asserts the UI root, traces the class, initialises the UI root. Derived roots call it first.
    virtual void initialize();
    // Steps the scene's state machine when it has one. Derived roots call it first.
    virtual void onUpdate();

    void Dispose(bool disposing) override;

    template <class M>
    void initStateMachine(int defaultType, const Args& args = {}) {
        m_stateMachine = std::make_unique<M>();
        m_stateMachine->initialize(args);
        setStateMachineCase(defaultType, {});
    }

    void start() final;
    void update() final;
};

}  // namespace TLib
