/*
 * Checks that two kinds of state machine, one built from state objects and one from sets of
 * functions, follow the same switching rules. ObjectMachine and FunctionMachine wrap them behind
 * the same add() and initialize(), and a typed suite runs the contract tests on both. The test
 * states append their calls to a journal, so comparing strings shows what ran and in which order.
 * The remaining tests cover states with absent functions, and a component that drives its machine
 * once a frame while the states switch themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "framework/core/state/StateFunction.h"
#include "framework/core/state/StateMachine.h"

using engine::testing::Harness;
using engine::testing::LogCapture;
using TLib::Args;

namespace {

// Both machine families behind one face, so the shared contract is tested once.
// Every state writes "<call><key>" into the journal; begin adds its first int argument.
// A state's begin may carry a redirect: switch to that key from inside begin.
struct Journal {
    // One list shared by the states of a machine, so calls of different states keep their relative
    // order, such as "end3" before "begin4".
    std::vector<std::string> calls;
};

// getArg gives null when there is no int at index 0, and the bracket is then left out: key 3 with
// {7} gives "begin3(7)", without arguments "begin3".
std::string beginEntry(int key, const Args& args) {
    std::string s = "begin" + std::to_string(key);
    if (auto* v = TLib::getArg<int>(args, 0)) s += "(" + std::to_string(*v) + ")";
    return s;
}

class ObjectCase : public TLib::StateMachineCase {
public:
    ObjectCase(TLib::StateMachine* m, Journal& j, int key, int redirect)
        : StateMachineCase(m), m_journal(j), m_key(key), m_redirect(redirect) {}
    void begin(const Args& args) override {
        m_journal.calls.push_back(beginEntry(m_key, args));
        // Re-enters the machine: this state's end and the next state's begin run before this begin
        // returns. It comes last, after the journal entry, so "begin1" is written before "end1". A
        // negative redirect means none.
        if (m_redirect >= 0) setCase(m_redirect, {});
    }
    void fixedUpdate() override { m_journal.calls.push_back("fixed" + std::to_string(m_key)); }
    void update() override { m_journal.calls.push_back("update" + std::to_string(m_key)); }
    void lateUpdate() override { m_journal.calls.push_back("late" + std::to_string(m_key)); }
    void end() override { m_journal.calls.push_back("end" + std::to_string(m_key)); }

private:
    Journal& m_journal;
    int m_key;
    int m_redirect;
};

// The states keep a reference to j and a pointer to m, so this struct must stay where it is once
// add() has been called. j is destroyed before m, so a state must not write to the journal from
// its destructor.
struct ObjectMachine {
    TLib::StateMachine m;
    Journal j;
    void add(int key, int redirect = -1) { m.addCase(key, std::make_unique<ObjectCase>(&m, j, key, redirect)); }
    void initialize() { m.initialize({}); }
};

struct FunctionMachine {
    TLib::StateFunction m;
    Journal j;
    void add(int key, int redirect = -1) {
        // The lambdas copy these plain pointers, not the objects. A copied FunctionMachine would
        // still write to the journal of the first one.
        auto* jr = &j;
        auto* mr = &m;
        m.addCase(key, TLib::StateFunctionCase(
                           [jr, mr, key, redirect](const Args& args) {
                               jr->calls.push_back(beginEntry(key, args));
                               if (redirect >= 0) mr->setCase(redirect, {});
                           },
                           [jr, key] { jr->calls.push_back("fixed" + std::to_string(key)); },
                           [jr, key] { jr->calls.push_back("update" + std::to_string(key)); },
                           [jr, key] { jr->calls.push_back("late" + std::to_string(key)); },
                           [jr, key] { jr->calls.push_back("end" + std::to_string(key)); }));
    }
    // This machine takes no arguments here while the other takes a list; the wrappers hide the
    // difference from the typed tests.
    void initialize() { m.initialize(); }
};

template <class M>
class StateMachineContract : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so a test starts with no states and an
    // empty journal.
    M sm;
    std::vector<std::string>& calls() { return sm.j.calls; }
};
using Machines = ::testing::Types<ObjectMachine, FunctionMachine>;
// Gives googletest readable suite names instead of type indices.
class MachineNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, ObjectMachine> ? "StateMachine" : "StateFunction";
    }
};
TYPED_TEST_SUITE(StateMachineContract, Machines, MachineNames);

using Calls = std::vector<std::string>;

}  // namespace

TYPED_TEST(StateMachineContract, SwitchOrderAndKeys) {
    // The base class depends on the template parameter, so its members are found only through
    // this->. The local reference saves repeating it.
    auto& sm = this->sm;
    sm.add(3);
    sm.add(4);
    EXPECT_EQ(sm.m.curType(), -1);
    EXPECT_EQ(sm.m.oldType(), -1);

    sm.m.setCase(3, {7});  // first switch: no end
    EXPECT_EQ(this->calls(), (Calls{"begin3(7)"}));
    EXPECT_EQ(sm.m.curType(), 3);
    EXPECT_EQ(sm.m.oldType(), -1);

    this->calls().clear();
    sm.m.setCase(3, {8});  // the current key again: end, then begin of the same state
    EXPECT_EQ(this->calls(), (Calls{"end3", "begin3(8)"}));
    EXPECT_EQ(sm.m.oldType(), 3);

    this->calls().clear();
    sm.m.setCase(4);
    sm.m.fixedUpdate();
    sm.m.update();
    sm.m.lateUpdate();
    EXPECT_EQ(this->calls(), (Calls{"end3", "begin4", "fixed4", "update4", "late4"}));
    EXPECT_EQ(sm.m.curType(), 4);
    EXPECT_EQ(sm.m.oldType(), 3);
}

TYPED_TEST(StateMachineContract, MissingKeyEndsTheCurrentStateAndLogs) {
    auto& sm = this->sm;
    sm.add(3);
    sm.m.setCase(3);
    this->calls().clear();
    LogCapture cap;
    // The switch goes ahead although the key is unknown: state 3 ends, the current key becomes 9
    // and the old one 3, with no state behind the current key.
    sm.m.setCase(9);
    EXPECT_EQ(cap.texts(), (Calls{"Failed setCase(), 9 type is not found"}));
    EXPECT_EQ(cap.lines()[0].type, engine::LogType::Error);
    EXPECT_EQ(sm.m.curType(), 9);
    EXPECT_EQ(sm.m.oldType(), 3);
    sm.m.update();
    sm.m.fixedUpdate();
    sm.m.lateUpdate();
    EXPECT_EQ(this->calls(), (Calls{"end3"}));  // and nothing runs meanwhile
    this->calls().clear();
    sm.m.setCase(3);  // the next good switch: no end of a state that is not there
    EXPECT_EQ(this->calls(), (Calls{"begin3"}));
    // The missing key counts as the previous one, even though no state ever ran under it.
    EXPECT_EQ(sm.m.oldType(), 9);
}

TYPED_TEST(StateMachineContract, DuplicateKeyKeepsTheFirstState) {
    auto& sm = this->sm;
    sm.add(3);
    LogCapture cap;
    sm.add(3, 4);  // would redirect if it replaced the first
    // Gives the redirect a target. Had the second add won, the journal would read begin3, end3,
    // begin4 and the current key would be 4.
    sm.add(4);
    EXPECT_EQ(cap.texts(), (Calls{"Failed addCase(), 3 type is already exist"}));
    sm.m.setCase(3);
    EXPECT_EQ(this->calls(), (Calls{"begin3"}));
    EXPECT_EQ(sm.m.curType(), 3);
}

TYPED_TEST(StateMachineContract, NegativeKeyAssertsAndStillSwitches) {
    auto& sm = this->sm;
    sm.add(3);
    sm.m.setCase(3);
    LogCapture cap;
    sm.m.setCase(-2);
    // The assertion does not stop the call. -2 is then handled like an unknown key, with the same
    // log line and the same change of keys.
    EXPECT_EQ(cap.texts(), (Calls{"Assertion failed:", "Failed setCase(), -2 type is not found"}));
    EXPECT_EQ(sm.m.curType(), -2);
    EXPECT_EQ(sm.m.oldType(), 3);
}

TYPED_TEST(StateMachineContract, SwitchFromInsideBeginStands) {
    auto& sm = this->sm;
    sm.add(1, 2);  // 1 goes straight on to 2
    sm.add(2);
    sm.m.setCase(1);
    EXPECT_EQ(this->calls(), (Calls{"begin1", "end1", "begin2"}));
    // The inner switch must have the last word. If the outer setCase(1) stored its key after begin
    // returned, this would read 1 while state 2 was the one running.
    EXPECT_EQ(sm.m.curType(), 2);
    EXPECT_EQ(sm.m.oldType(), 1);
    this->calls().clear();
    sm.m.update();
    EXPECT_EQ(this->calls(), (Calls{"update2"}));
}

TYPED_TEST(StateMachineContract, InitializeForgetsOnlyTheCurrentKey) {
    auto& sm = this->sm;
    sm.add(3);
    sm.add(4);
    sm.m.setCase(3);
    sm.m.setCase(4);
    // Before this call the keys are 4 and 3. Afterwards the current key is -1, but the old key and
    // the state object are kept.
    sm.initialize();
    EXPECT_EQ(sm.m.curType(), -1);
    EXPECT_EQ(sm.m.oldType(), 3);
    this->calls().clear();
    sm.m.update();  // the current state is still there
    EXPECT_EQ(this->calls(), (Calls{"update4"}));
}

TEST(StateFunction, AbsentFunctionsAreSkipped) {
    TLib::StateFunction sf;
    std::vector<int> begun;
    // An empty argument list is recorded as -1. The check comes first because getArg's result is
    // dereferenced straight away.
    sf.addCase(
        1, TLib::StateFunctionCase([&](const Args& a) { begun.push_back(a.empty() ? -1 : *TLib::getArg<int>(a, 0)); }));
    sf.addCase(2, TLib::StateFunctionCase());
    sf.setCase(1, {5});
    sf.update();
    sf.fixedUpdate();
    sf.lateUpdate();
    sf.setCase(2);  // the end of state 1 is absent too
    sf.update();
    sf.setCase(1);
    // 5 from the first switch, -1 from the later one without arguments. State 2, which has no
    // functions, still counts as the old key.
    EXPECT_EQ(begun, (std::vector<int>{5, -1}));
    EXPECT_EQ(sf.curType(), 1);
    EXPECT_EQ(sf.oldType(), 2);
}

namespace {
// A state that switches itself from its own update once its timer fires.
class TimedState : public TLib::StateMachineCase {
public:
    TimedState(TLib::StateMachine* m, int next) : StateMachineCase(m), m_next(next) {}
    // Restarting the timer in begin lets the state be entered again with its full 0.05 s.
    void begin(const Args&) override { m_updateTimer.initialize(0.05f, false); }
    void update() override {
        // Switching from inside update ends this state while its own update is still running, so
        // nothing may follow the call.
        if (m_updateTimer.update(1.0f / 60)) setCase(m_next);
    }
    // -2 is neither a key used here nor the -1 that means no state, so it shows when end has not
    // run.
    int oldSeen = -2;
    void end() override { oldSeen = getOldCase(); }

private:
    int m_next;
};

class MachineOwner : public engine::Component {
public:
    TLib::StateMachine machine;
    void update() override { machine.update(); }
};
}  // namespace

TEST(StateMachine, OwnerDrivesStatesThatSwitchThemselvesOverFrames) {
    Harness h;
    auto* owner = engine::Entity::create("Owner")->addComponent<MachineOwner>();
    auto first = std::make_unique<TimedState>(&owner->machine, 1);
    // Ownership moves to the machine on the next line. This pointer stays usable for as long as
    // the machine keeps the state.
    TimedState* firstRaw = first.get();
    owner->machine.addCase(0, std::move(first));
    owner->machine.addCase(1, std::make_unique<TimedState>(&owner->machine, 0));
    owner->machine.setCase(0);
    h.runFrames(2);
    EXPECT_EQ(owner->machine.curType(), 0);
    h.runFrame();  // the third 1/60 s step passes 0.05 s
    EXPECT_EQ(owner->machine.curType(), 1);
    EXPECT_EQ(owner->machine.oldType(), 0);
    // The keys change after end: had they changed before it, the state would have seen 0 here.
    EXPECT_EQ(firstRaw->oldSeen, -1);  // its end saw the keys before the switch
    // State 1 began in the frame of the switch and gets its own three updates before it hands back
    // to state 0.
    h.runFrames(3);
    EXPECT_EQ(owner->machine.curType(), 0);
    EXPECT_EQ(owner->machine.oldType(), 1);
}
