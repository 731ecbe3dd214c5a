/*
 * Registers named reset callbacks at file scope and checks that a Harness runs them when it is
 * constructed and again when it is destroyed. The callbacks write to a shared log only while a
 * flag is up, so harnesses in other tests leave the log alone. A second test checks that a screen
 * size set under one harness is gone under the next.
 */
#include "engine/testing/ResetRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"

namespace {

// Built on first call, so a reset that runs early still finds a constructed list.
std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}
bool armed = false;

}  // namespace

// Registered the way owners do, from a source file; the second use of a name is ignored.
WM_HARNESS_RESET(ResetRegistryTestFirst, [] {
    if (armed) calls().push_back("first");
});
WM_HARNESS_RESET(ResetRegistryTestSecond, [] {
    if (armed) calls().push_back("second");
});
WM_HARNESS_RESET(ResetRegistryTestFirst, [] {
    if (armed) calls().push_back("first again");
});

TEST(ResetRegistry, AHarnessRunsEveryResetInRegistrationOrderWhenItStartsAndEnds) {
    calls().clear();
    armed = true;
    {
        engine::testing::Harness h;
        EXPECT_EQ(calls(), (std::vector<std::string>{"first", "second"}));
    }
    EXPECT_EQ(calls(), (std::vector<std::string>{"first", "second", "first", "second"}));
    armed = false;
}

TEST(ResetRegistry, StateLeftByOneTestIsGoneInTheNext) {
    {
        engine::testing::Harness h;
        engine::Screen::setSize(640, 480);
    }
    engine::testing::Harness h;
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::height(), 1080);
}
