// The review window through its stars and its rate button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/platform/UrlOpener.h"
#include "game/ui/side/UIReviewWindow.h"
#include "tests/support/PlayFixture.h"

// Taps stars and reads back how many are lit, then taps the rate button with a single star lit and
// checks that the store address is opened once, after the window has gone.
TEST(ReviewWindow, StarsLightUpToTheTappedOneAndRateItOpensTheStorePageAfterClosing) {
    gametest::PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    auto* w = dynamic_cast<UIReviewWindow*>(WindowHelper::openReviewWindow(std::make_shared<UIGameWindowCreateData>()));
    ASSERT_NE(w, nullptr);
    f.seconds(0.6f);
    auto* stars = w->m_gradeController.get();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getSelectedCount(), 0);
    const std::string star = "RootCanvas/UIReviewWindow/Panel/Stars/Star";
    struct Tap {
        int star;
        int lit;
    };
    // Stars count from 0, so tapping star 4 lights 5. Going back to 2 and then 0 shows that a
    // lower tap puts out the stars above it.
    for (Tap t : {Tap{0, 1}, Tap{4, 5}, Tap{2, 3}, Tap{0, 1}}) {
        ASSERT_TRUE(f.h.tap(star + std::to_string(t.star)));
        f.h.runFrames(2);
        EXPECT_EQ(stars->getSelectedCount(), t.lit) << "star " << t.star;
        EXPECT_EQ(stars->m_uiReviewGrades[0]->m_imgIcon->spriteName(), "icon_star");
        EXPECT_EQ(stars->m_uiReviewGrades[4]->m_imgIcon->spriteName(), t.lit == 5 ? "icon_star" : "icon_star_off");
    }
    // Takes the place of the global opener before the tap, so the address is kept in a list
    // instead of being opened. It is taken out again at the end.
    auto recorder = std::make_shared<engine::platform::RecordingUrlOpener>();
    engine::platform::UrlOpener::set(recorder);
    ASSERT_TRUE(f.h.tap("RootCanvas/UIReviewWindow/Panel/RateButton"));
    EXPECT_TRUE(recorder->opened().empty());  // only once the window has closed
    f.seconds(0.8f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::ReviewWindow));
    EXPECT_EQ(recorder->opened(),
              std::vector<std::string>{"market://details?id=" + engine::Application::settings().identifier});
    engine::platform::UrlOpener::set(nullptr);
}
