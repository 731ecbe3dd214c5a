/*
 * Holds a set of cases and a pointer to the current one. The owner adds cases first, selects one
 * by key, and then calls the update methods itself, which pass the call on to the current case.
 * Arguments given with a switch reach only the begin function of the new case.
 */
#pragma once
// States as sets of functions under integer keys, for components that keep a
// few small states of their own. Same contract as StateMachine; an absent
// function is skipped.
#include <functional>
#include <map>

#include "framework/core/base/Args.h"

namespace TLib {

class StateFunctionCase {
public:
    using ArgAction = std::function<void(const Args&)>;
    using Action = std::function<void()>;

    StateFunctionCase(ArgAction begin = {}, Action fixedUpdate = {}, Action update = {}, Action lateUpdate = {},
                      Action end = {})
        : m_begin(std::move(begin)),
          m_fixedUpdate(std::move(fixedUpdate)),
          m_update(std::move(update)),
          m_lateUpdate(std::move(lateUpdate)),
          m_end(std::move(end)) {}

    // May be empty, as may the four below; calling an empty std::function throws, so test it
    // first.
    const ArgAction& begin() const { return m_begin; }
    const Action& fixedUpdate() const { return m_fixedUpdate; }
    const Action& update() const { return m_update; }
    const Action& lateUpdate() const { return m_lateUpdate; }
    const Action& end() const { return m_end; }

private:
    ArgAction m_begin;
    Action m_fixedUpdate;
    Action m_update;
    Action m_lateUpdate;
    Action m_end;
};

class StateFunction {
public:
    StateFunction() = default;
    virtual ~StateFunction() = default;
    StateFunction(const StateFunction&) = delete;
    StateFunction& operator=(const StateFunction&) = delete;

    int curType() const { return m_curType; }
    int oldType() const { return m_oldType; }

    virtual void initialize();
    virtual void fixedUpdate();
    virtual void update();
    virtual void lateUpdate();

    void addCase(int type, StateFunctionCase stateCase);
    void setCase(int type, const Args& args = {});

protected:
    std::map<int, StateFunctionCase> m_cases;
    // Points into m_cases, whose elements stay in place when more cases are added; null until a
    // switch finds its key.
    const StateFunctionCase* m_curCase = nullptr;
    // -1 stands for no case; setCase asserts that keys are 0 or above.
    int m_curType = -1;
    int m_oldType = -1;
};

}  // namespace TLib
