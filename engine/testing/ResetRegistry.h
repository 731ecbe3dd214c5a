#pragma once
// Process-wide state (static tables, installed back ends, caches, plain
// singletons) that a fresh test harness puts back as a new process would have
// it, so tests pass in any order within one process. Each owner registers its
// reset once, in its own source file:
//
//     WM_HARNESS_RESET(Screen, [] { Screen::reset(); });
//
// The harness runs every reset when it starts and when it ends, in the order
// they were registered (the order of static initialisation, so a reset must
// not depend on another one having run). The game never calls resetAll.
// State kept on purpose for a whole run (the loaded tables) registers nothing.
#include <cstddef>

namespace engine::testing {

class ResetRegistry {
public:
    using Fn = void (*)();
    // A second registration under the same name is ignored.
    static void add(const char* name, Fn fn);
    static void resetAll();
    static size_t count();
};

struct ResetRegistration {
    ResetRegistration(const char* name, ResetRegistry::Fn fn) { ResetRegistry::add(name, fn); }
};

}  // namespace engine::testing

#define WM_HARNESS_RESET_CAT2(a, b) a##b
#define WM_HARNESS_RESET_CAT(a, b) WM_HARNESS_RESET_CAT2(a, b)
#define WM_HARNESS_RESET(name, fn) \
    static const ::engine::testing::ResetRegistration WM_HARNESS_RESET_CAT(wmHarnessReset_, __LINE__) { #name, fn }
