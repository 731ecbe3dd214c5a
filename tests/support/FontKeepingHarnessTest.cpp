// The fixtures of the look tests measure with the font metrics the test
// installed before making them, though the harness's reset puts the
// estimate back: the estimate passes boxes the real fonts overflow.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/testing/Harness.h"
#include "engine/ui/FontMetrics.h"
#include "tests/support/FontKeepingHarness.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/StartedGame.h"

namespace {

// Every letter a hundred units wide: nothing else measures like it.
class WideMetrics : public engine::ui::FontMetrics {
public:
    float advance(const std::string&, int, char32_t) override { return 100.f; }
    float lineHeight(const std::string&, int size) override { return static_cast<float>(size); }
};

float measured() { return engine::ui::FontMetrics::current().advance("", 30, U'a'); }

TEST(FontKeepingHarness, TheFixturesMeasureWithTheMetricsInstalledBeforeThemAPlainHarnessDoesNot) {
    struct Case {
        const char* what;
        std::function<void()> make;  // makes the fixture and measures inside it
        bool kept;
    };
    float inside = 0;
    const Case cases[] = {
        {"a plain harness", [&] { engine::testing::Harness h; inside = measured(); }, false},
        {"the font-keeping harness", [&] { gametest::FontKeepingHarness h; inside = measured(); }, true},
        {"the play fixture", [&] { gametest::PlayFixture f{gametest::kShipped}; inside = measured(); }, true},
        {"the started game", [&] { gametest::StartedGame g; inside = measured(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto wide = std::make_shared<WideMetrics>();
        engine::ui::FontMetrics::install(wide);
        c.make();
        EXPECT_EQ(inside == 100.f, c.kept) << inside;
        engine::ui::FontMetrics::install(nullptr);
    }
}

}  // namespace
