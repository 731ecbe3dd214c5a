#pragma once
// A harness that keeps the font metrics installed before it was made. Its
// reset puts the estimate back, and a look test that installed the real
// fonts before making its fixture would have the windows measured with the
// estimate while they are drawn with the fonts.
#include <memory>

#include "engine/testing/Harness.h"
#include "engine/ui/FontMetrics.h"

namespace gametest {

namespace detail {
// A base of its own, so that the metrics are taken before the harness's reset runs.
struct InstalledFontMetrics {
    std::shared_ptr<engine::ui::FontMetrics> metrics = engine::ui::FontMetrics::installedMetrics();
};
}  // namespace detail

class FontKeepingHarness : private detail::InstalledFontMetrics, public engine::testing::Harness {
public:
    FontKeepingHarness() {
        if (metrics) engine::ui::FontMetrics::install(metrics);
    }
};

}  // namespace gametest
