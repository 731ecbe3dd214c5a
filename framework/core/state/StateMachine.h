#pragma once
// States as objects under integer keys (the owner's enumeration values). One
// state is current; switching ends it before the next one begins. The owner
// drives the machine every frame.
#include <map>
#include <memory>

#include "framework/core/base/Args.h"
#include "framework/core/motion/UpdateTimer.h"

namespace TLib {

class StateMachine;

class StateMachineCase {
public:
    explicit StateMachineCase(StateMachine* stateMachine) : m_stateMachine(stateMachine) {}
    virtual ~StateMachineCase() = default;

    virtual void begin(const Args& /*args*/) {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void end() {}

    // Asks the owning machine to switch.
    void setCase(int type, const Args& args = {});
    int getOldCase() const;

protected:
    StateMachine* m_stateMachine;  // the owner, which outlives its states
    UpdateTimer m_updateTimer;  // for the derived states' own intervals
};

class StateMachine {
public:
    StateMachine() = default;
    virtual ~StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    int curType() const { return m_curType; }
    int oldType() const { return m_oldType; }

    // Forgets the current key only; derived machines add their states here after the base.
    virtual void initialize(const Args& args = {});
    virtual void fixedUpdate();
    virtual void update();
    virtual void lateUpdate();

    // A taken key keeps the state already there (and logs).
    void addCase(int type, std::unique_ptr<StateMachineCase> stateCase);
    void setCase(int type, const Args& args = {});

protected:
    std::map<int, std::unique_ptr<StateMachineCase>> m_cases;
    StateMachineCase* m_curCase = nullptr;
    int m_curType = -1;
    int m_oldType = -1;
};

}  // namespace TLib
