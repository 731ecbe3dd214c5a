// The intro cartoon panel as the play state Cartoon places it: the skip
// button's show-and-hide cycle (first after five seconds, then whenever the
// screen is held, never twice at once), the skip by button or back key that
// marks the cartoon seen and hands over to the intro, and the letterbox bars
// on tall screens. Driven through the canvas on frames of 1/60 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/db/UserInfoDB.h"
#include "game/flow/msg/MsgSetPlayState.h"
#include "game/ui/intro/UICartoon.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/GameFixture.h"

namespace {

using gametest::PlayFixture;
constexpr const char* kPanel = "RootCanvas/UICartoon";

struct CartoonFixture : PlayFixture {
    UICartoon* cartoon = nullptr;
    explicit CartoonFixture(int screenWidth = 0, int screenHeight = 0) : PlayFixture(gametest::kShipped) {
        if (!tablesLoaded() || !scene) return;
        if (screenWidth > 0) engine::Screen::setSize(screenWidth, screenHeight);
        scene->setStateCase(PlayStateMachine::eCase::Cartoon);
        h.runFrame();
        if (auto* e = engine::World::instance().findByPath(kPanel)) cartoon = e->getComponent<UICartoon>();
    }
    float skipAlpha() const {
        auto* g = cartoon->m_btnSkip->entity()->getComponent<engine::ui::CanvasGroup>();
        return g ? g->alpha() : -1;
    }
    bool skipClickable() const { return cartoon->m_btnSkip->interactable(); }
    bool seen() const { return db<UserInfoDB>(eDB::Info)->isShowCartoon(); }
};

}  // namespace

TEST(CartoonPanel, TheSkipButtonShowsFirstAfterFiveSecondsForAboutThreeAndAgainWhileTheScreenIsHeld) {
    CartoonFixture f;
    ASSERT_NE(f.cartoon, nullptr);
    EXPECT_EQ(f.skipAlpha(), 0.f);
    EXPECT_FALSE(f.skipClickable());
    f.seconds(4.9f);
    EXPECT_EQ(f.skipAlpha(), 0.f);
    EXPECT_FALSE(f.skipClickable());
    f.seconds(0.9f);  // 5.8 s: fading in, and clickable from the fade's start
    EXPECT_GT(f.skipAlpha(), 0.3f);
    EXPECT_LT(f.skipAlpha(), 0.8f);
    EXPECT_TRUE(f.skipClickable());
    f.seconds(1.5f);  // 7.3 s: shown, waiting
    EXPECT_FLOAT_EQ(f.skipAlpha(), 1.f);
    EXPECT_TRUE(f.cartoon->isTweeningSkipButton());
    f.seconds(2.5f);  // 9.8 s: gone again
    EXPECT_EQ(f.skipAlpha(), 0.f);
    EXPECT_FALSE(f.skipClickable());
    EXPECT_FALSE(f.cartoon->isTweeningSkipButton());

    // Holding the screen shows it at once; holding on does not restart the cycle.
    f.h.pointerDown({960, 540});
    f.seconds(1.5f);
    EXPECT_FLOAT_EQ(f.skipAlpha(), 1.f);
    f.seconds(1.4f);
    EXPECT_FLOAT_EQ(f.skipAlpha(), 1.f) << "held the full wait";
    f.seconds(1.4f);  // 4.3 s into the hold: fading out although still held
    EXPECT_GT(f.skipAlpha(), 0.f);
    EXPECT_LT(f.skipAlpha(), 0.2f);
    f.seconds(0.5f);
    EXPECT_GT(f.skipAlpha(), 0.05f) << "the cycle has ended, so the hold shows it again";
    EXPECT_TRUE(f.cartoon->isTweeningSkipButton());
    f.h.pointerUp({960, 540});
    EXPECT_FALSE(f.seen());
}

TEST(CartoonPanel, SkippingMarksTheCartoonSeenFadesOutAndHandsOverToTheIntro) {
    struct Case {
        const char* what;
        bool backKey;
    };
    for (const Case& c : {Case{"the skip button", false}, Case{"the back key", true}}) {
        SCOPED_TRACE(c.what);
        CartoonFixture f;
        ASSERT_NE(f.cartoon, nullptr);
        f.seconds(6.5f);  // the button is up
        flowtest::SentMsgs::clear();
        if (c.backKey) f.h.backKey();
        else ASSERT_TRUE(f.h.tap(std::string(kPanel) + "/SkipButton"));
        EXPECT_TRUE(f.seen());
        EXPECT_TRUE(gametest::savedJson("Info").value("isShowCartoon", false)) << "saved at once";
        EXPECT_FALSE(f.cartoon->m_btnSkip->entity()->activeSelf());
        f.seconds(0.5f);
        EXPECT_GT(f.cartoon->m_imgPanel->color().a, 0.3f) << "fading to black";
        EXPECT_TRUE(f.cartoon->m_objCutContent->activeSelf());
        f.seconds(0.6f);
        EXPECT_FALSE(f.cartoon->m_objCutContent->activeSelf()) << "the pictures go behind the black";
        EXPECT_TRUE(flowtest::SentMsgs::of<MsgSetPlayState>().empty());
        f.seconds(1.1f);
        EXPECT_EQ(flowtest::SentMsgs::of<MsgSetPlayState>().size(), 1u);
        EXPECT_EQ(engine::World::instance().findByPath(kPanel), nullptr) << "the panel is gone";
    }
}

TEST(CartoonPanel, OnceSeenTheBackKeyAndTheHoldNoLongerActAndBeforeThreeSecondsNeitherDoes) {
    CartoonFixture f;
    ASSERT_NE(f.cartoon, nullptr);
    f.h.backKey();  // in the first three seconds nothing listens
    f.h.pointerDown({960, 540});
    f.seconds(1.f);
    f.h.pointerUp({960, 540});
    EXPECT_FALSE(f.seen());
    EXPECT_EQ(f.skipAlpha(), 0.f);
    f.seconds(2.5f);  // 3.5 s
    f.db<UserInfoDB>(eDB::Info)->setIsShowCartoon(true);
    f.h.runFrame();
    flowtest::SentMsgs::clear();
    f.h.backKey();
    f.h.pointerDown({960, 540});
    f.seconds(1.f);
    f.h.pointerUp({960, 540});
    EXPECT_EQ(f.skipAlpha(), 0.f);
    EXPECT_TRUE(f.cartoon->m_objCutContent->activeSelf());
    EXPECT_TRUE(flowtest::SentMsgs::of<MsgSetPlayState>().empty());
}

TEST(CartoonPanel, TheLetterboxBarsMoveInwardsOnTallScreensOnly) {
    struct Case {
        int width, height;
        float shift;
    };
    for (const Case& c : {Case{1920, 1080, 0}, Case{1440, 1080, 60}, Case{1080, 1080, 60}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CartoonFixture f(c.width, c.height);
        ASSERT_NE(f.cartoon, nullptr);
        EXPECT_FLOAT_EQ(f.cartoon->m_rectTopBlock->anchoredPosition().y, -c.shift);
        EXPECT_FLOAT_EQ(f.cartoon->m_rectBottomBlock->anchoredPosition().y, c.shift);
        engine::Screen::reset();
    }
}
