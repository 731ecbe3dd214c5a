// The bot's eyes, hand and rules over small canvases of named windows: what
// it takes as tappable, which button it picks, and that its taps and holds
// arrive through the pointer queue as a person's would.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/AutoplayHand.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/autoplay/AutoplayView.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "services/ads/UIAdsScreen.h"

using engine::Entity;
using engine::Node;
using engine::Vector2;
using namespace engine::ui;

namespace {

struct Screen {
    engine::testing::Harness h;
    std::vector<std::string> clicks;
    Node root;

    Screen() {
        Entity* canvas = Entity::create("RootCanvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<CanvasScaler>();
        root = Node(canvas).fullScreen();
    }

    Node window(const std::string& name, bool backdrop = true) {
        Node w = root.child(name).fullScreen();
        if (backdrop) w.add<Image>()->setColor({0, 0, 0, 0.5f});
        return w;
    }

    Button* button(Node parent, const std::string& name, Vector2 anchor, const std::string& label = "",
                   const std::string& sprite = "") {
        Node n = parent.child(name).rect(anchor, {200, 120});
        n.add<Image>();
        if (!sprite.empty()) {
            auto* icon = n.child("Icon").rect({0.5f, 0.5f}, {64, 64}).add<Image>();
            icon->setSprite(sprite);
            icon->setRaycastTarget(false);
        }
        if (!label.empty()) {
            auto* t = n.child("Label").fullScreen().add<Text>();
            t->setText(label);
            t->setRaycastTarget(false);
        }
        auto* b = n.add<Button>();
        b->onClick([this, name] { clicks.push_back(name); });
        return b;
    }

    // The bot plays frame by frame until the clicks reach a count or the frames run out.
    void playUntilClicks(autoplay::Bot& bot, size_t count, int maxFrames, double& t) {
        for (int i = 0; i < maxFrames && clicks.size() < count; ++i) {
            bot.beforeFrame(t);
            h.runFrame();
            t += engine::testing::Harness::kFrame;
        }
    }
};

}  // namespace

TEST(AutoplayView, SeesWindowsFrontFirstAndOnlyControlsAPressReaches) {
    Screen s;
    Node play = s.window("UIPlayWindow", false);
    s.button(play, "GoButton", {0.9f, 0.1f}, "", "ui_icon_go");
    auto* gold = play.child("Gold").rect({0.1f, 0.9f}, {200, 60}).child("Count").fullScreen().add<Text>();
    gold->setText("1,250");
    Node shop = s.window("UIShopWindow");
    s.button(shop, "BuyButton", {0.5f, 0.5f}, "Buy", "icon_item_gold");
    s.button(shop, "CloseButton", {0.8f, 0.8f});
    s.button(shop, "PickButton", {0.8f, 0.5f}, "Keep");
    s.button(shop, "PriceButton", {0.5f, 0.8f}, "Not on sale");
    s.button(shop, "Covered", {0.2f, 0.5f});
    shop.child("Cover").rect({0.2f, 0.5f}, {300, 300}).add<Image>();  // drawn over it, no handler
    s.button(shop, "Off", {0.2f, 0.2f})->setInteractable(false);
    s.button(shop, "Away", {1.2f, 0.5f});  // past the screen's right edge
    Node faded = shop.child("Faded").fullScreen();
    faded.add<CanvasGroup>()->setAlpha(0);
    s.button(faded, "Hidden", {0.8f, 0.2f});
    auto* gauge = shop.child("Gauge").rect({0.5f, 0.1f}, {200, 40}).add<Image>();
    gauge->setType(ImageType::Filled);
    gauge->setFillAmount(0.75f);
    s.h.runFrame();

    autoplay::View v = autoplay::View::capture();
    ASSERT_EQ(v.windows().size(), 2u);
    EXPECT_EQ(v.windows()[0].name, "UIShopWindow");
    EXPECT_EQ(v.windows()[1].name, "UIPlayWindow");
    EXPECT_EQ(v.topWindowName(), "UIShopWindow");
    EXPECT_EQ(v.windows()[1].controlsOnTop, 0);  // the shop's backdrop covers the bar

    const autoplay::Control* buy = v.tappable("BuyButton");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->path, "RootCanvas/UIShopWindow/BuyButton");
    EXPECT_EQ(buy->window, "UIShopWindow");
    EXPECT_EQ(buy->texts, std::vector<std::string>{"Buy"});
    EXPECT_EQ(buy->icons, std::vector<std::string>{"icon_item_gold"});
    EXPECT_NEAR(buy->center.x, 960, 1);
    EXPECT_NEAR(buy->center.y, 540, 1);

    struct Case {
        const char* name;
        bool found, visible, interactable, onTop;
    };
    for (const Case& c : {Case{"GoButton", true, true, true, false}, Case{"Covered", true, true, true, false},
                          Case{"Off", true, true, false, true}, Case{"Hidden", true, false, true, true},
                          Case{"CloseButton", true, true, true, true}, Case{"Away", true, true, true, false}}) {
        SCOPED_TRACE(c.name);
        const autoplay::Control* ctl = v.find(c.name);
        ASSERT_EQ(ctl != nullptr, c.found);
        EXPECT_EQ(ctl->visible, c.visible);
        EXPECT_EQ(ctl->interactable, c.interactable);
        EXPECT_EQ(ctl->onTop, c.onTop);
        EXPECT_EQ(v.tappable(c.name) != nullptr, c.visible && c.interactable && c.onTop);
    }
    // Preference goes by the order of the words, not of the buttons.
    EXPECT_EQ(v.tappableMatching("UIShopWindow", {"close", "buy"})->name, "CloseButton");
    EXPECT_EQ(v.tappableMatching("UIShopWindow", {"covered", "buy"})->name, "BuyButton");
    EXPECT_EQ(v.tappableMatching("UIShopWindow", {"go"}), nullptr);  // another window's
    // A button is also known by what it says, word for word.
    EXPECT_EQ(v.tappableMatching("UIShopWindow", {"keep"})->name, "PickButton");
    EXPECT_EQ(v.tappableMatching("UIShopWindow", {"no"}), nullptr);
    EXPECT_EQ(v.tappableMatching("UIShopWindow", {"sale"})->name, "PriceButton");
    EXPECT_EQ(v.find("UIPlayWindow/GoButton")->name, "GoButton");
    EXPECT_EQ(v.find("PlayWindow/GoButton"), nullptr);  // path parts are whole names
    EXPECT_EQ(v.number("Gold/Count"), 1250);
    EXPECT_FLOAT_EQ(v.fill("UIShopWindow/Gauge"), 0.75f);
    EXPECT_FALSE(v.shows("Faded/Hidden"));

    // The shop closes: the bar is on top again.
    engine::World::instance().findByPath("RootCanvas/UIShopWindow")->setActive(false);
    s.h.runFrame();
    v = autoplay::View::capture();
    EXPECT_EQ(v.topWindowName(), "UIPlayWindow");
    EXPECT_NE(v.tappable("GoButton"), nullptr);
}

TEST(AutoplayView, ReadsNumbersTheWayAPlayerDoes) {
    struct Case {
        const char* text;
        long long value;
    };
    for (const Case& c : {Case{"0", 0}, Case{"1,234", 1234}, Case{"12.5K", 12500}, Case{"3 M", 3000000},
                          Case{"x7", 7}, Case{"12/30", 12}, Case{"Lv. 4", 4}, Case{"", -1}, Case{"none", -1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(autoplay::readNumber(c.text), c.value);
    }
}

// The bot's gold is the bar's count. The bar hides its counts while a building
// window shows its upgrade cost in a label of the same name: the bot keeps what
// it last read on the bar, not the price.
TEST(AutoplayBot, ReadsTheGoldOffTheBarNotOffAPriceInAWindow) {
    Screen s;
    Node play = s.window("UIPlayWindow", false);
    Node panel = play.child("Display").fullScreen().child("Top").fullScreen().child("FishingPanel").fullScreen();
    panel.child("Gold").rect({0.1f, 0.9f}, {200, 60}).child("Count").fullScreen().add<Text>()->setText("1,250");
    s.h.runFrame();
    autoplay::Bot bot(1);
    bot.beforeFrame(0);
    EXPECT_EQ(bot.memory().gold, 1250);

    panel.add<CanvasGroup>()->setAlpha(0);
    Node house = s.window("UIHouseWindow");
    house.child("NeedItemPanel").rect({0.5f, 0.3f}, {400, 300}).child("Gold").fullScreen().child("Count").fullScreen()
        .add<Text>()->setText("410");
    s.button(house, "CloseButton", {0.9f, 0.9f});
    s.h.runFrame();
    bot.beforeFrame(engine::testing::Harness::kFrame);
    EXPECT_EQ(bot.memory().gold, 1250);
}

TEST(AutoplayHand, TapsClickOnceAndHoldsLetGoWhenTold) {
    Screen s;
    Node w = s.window("UITestWindow", false);
    Button* b = s.button(w, "Button", {0.5f, 0.5f});
    s.h.runFrame();
    autoplay::View v = autoplay::View::capture();
    const Vector2 at = v.find("Button")->center;

    autoplay::Hand hand;
    hand.start(autoplay::Gesture::tap(at, "tap"));
    int frames = 0;
    while (hand.busy() && frames < 10) {
        hand.step(v);
        s.h.runFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 2);  // down in one frame, up in the next
    EXPECT_EQ(s.clicks, std::vector<std::string>{"Button"});

    // A hold stays down until its condition holds, then the release clicks.
    int checks = 0;
    hand.start(autoplay::Gesture::hold(at, 100, [&checks](const autoplay::View&) { return ++checks >= 5; }, "hold"));
    frames = 0;
    bool pressedMidway = false;
    while (hand.busy() && frames < 200) {
        hand.step(v);
        s.h.runFrame();
        if (frames == 3) pressedMidway = b->isPressed();
        ++frames;
    }
    EXPECT_TRUE(pressedMidway);
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(s.clicks.size(), 2u);

    // A hold that is never told lets go at its most.
    hand.start(autoplay::Gesture::hold(at, 30, nullptr, "hold"));
    frames = 0;
    while (hand.busy() && frames < 200) {
        hand.step(v);
        s.h.runFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    EXPECT_FALSE(b->isPressed());
}

TEST(AutoplayRules, PicksTheButtonEachWindowCallsFor) {
    struct Case {
        const char* window;
        std::vector<const char*> buttons;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // The move asks; the bot says yes.
        {"UIMessageWindow", {"NoButton", "YesButton", "CloseButton"}, "YesButton"},
        {"UIPauseWindow", {"QuitButton", "ResumeButton"}, "ResumeButton"},
        // Any other window: what it offers first, then the close cross.
        {"UIQuestWindow", {"CloseButton", "ClaimButton"}, "ClaimButton"},
        {"UIStrangeWindow", {"Decoy", "CloseButton"}, "CloseButton"},
        {"UIStrangeWindow", {"Decoy", "NoButton"}, "NoButton"},
        // The bar: sail out; a chest brought in from the sea is opened first.
        {"UIPlayWindow", {"QuestDecoy", "GoButton"}, "GoButton"},
        {"UIPlayWindow", {"GoButton", "UIPlayChestNotificatorItem"}, "UIPlayChestNotificatorItem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " -> " + c.expected);
        Screen s;
        Node w = s.window(c.window, std::string(c.window) != "UIPlayWindow");
        float x = 0.2f;
        for (const char* name : c.buttons) {
            s.button(w, name, {x, 0.5f});
            x += 0.25f;
        }
        s.h.runFrame();
        autoplay::Bot bot(1);
        double t = 0;
        // On the island the bar's errands come first, each waited for a few seconds.
        const int errandFrames = static_cast<int>(autoplay::islandErrands().size()) * 60 * 4;
        s.playUntilClicks(bot, 1, errandFrames + 60 * 5, t);
        ASSERT_FALSE(s.clicks.empty());
        EXPECT_EQ(s.clicks.front(), c.expected);
    }
}

// A tutorial step's ring around a button the bot has no errand for: the
// button is pressed before any errand. A window drawn over the ring is played
// by its own rule, whatever lies under the ring's centre.
TEST(AutoplayRules, TheButtonATutorialRingsIsPressedFirstUnlessAWindowCoversTheRing) {
    struct Case {
        const char* name;
        bool windowOver;
        const char* expected;
    };
    for (const Case& c : {Case{"ring in front", false, "RungButton"}, Case{"window over it", true, "YesButton"}}) {
        SCOPED_TRACE(c.name);
        Screen s;
        Node play = s.window("UIPlayWindow", false);
        s.button(play, "GoButton", {0.9f, 0.1f});
        s.button(play, "QuestButton", {0.1f, 0.1f});
        s.button(play, "RungButton", {0.3f, 0.5f});
        Node step = s.root.child("TutorialClickFarm").fullScreen();
        step.child("BlockCircle").rect({0.3f, 0.5f}, {300, 180}).add<Image>()->setRaycastTarget(false);
        if (c.windowOver) {
            Node ask = s.window("UIMessageWindow");
            s.button(ask, "NoButton", {0.3f, 0.5f});
            s.button(ask, "YesButton", {0.7f, 0.5f});
        }
        s.h.runFrame();
        autoplay::Bot bot(1);
        double t = 0;
        s.playUntilClicks(bot, 1, 60 * 10, t);
        ASSERT_FALSE(s.clicks.empty());
        EXPECT_EQ(s.clicks.front(), c.expected);
    }
}

TEST(AutoplayRules, AWindowIsPlayedInStepsEachOpeningItsPageFirst) {
    Screen s;
    Node w = s.window("UIHouseWindow");
    s.button(w, "CloseButton", {0.95f, 0.95f});
    Node tabs = w.child("Tabs").fullScreen();
    Node pages = w.child("Pages").fullScreen();
    // Three tabs, each showing its page; the window opens on the first.
    std::vector<Node> page;
    for (int i = 0; i < 3; ++i) {
        page.push_back(pages.child("Page" + std::to_string(i)).fullScreen());
        page.back().active(i == 0);
    }
    for (int i = 0; i < 3; ++i) {
        Button* tab = s.button(tabs, "Tab" + std::to_string(i), {0.05f, 0.8f - 0.2f * static_cast<float>(i)});
        tab->onClick([&page, i] {
            for (int j = 0; j < 3; ++j) page[static_cast<size_t>(j)].active(j == i);
        });
    }
    s.button(page[2], "UpgradeButton", {0.8f, 0.2f});
    // Grids of cells of one name; which one is tapped is told by what it says.
    auto cells = [&s](Node on, const std::string& name, float y) {
        for (int i = 0; i < 3; ++i)
            s.button(on, name, {0.3f + 0.15f * static_cast<float>(i), y}, "cell " + std::to_string(i))
                ->onClick([&s, i] { s.clicks.back() += " " + std::to_string(i); });
    };
    cells(page[0], "UIFoodItemLayoutGroupItem", 0.6f);
    s.button(page[0], "EatButton", {0.8f, 0.2f});
    cells(page[1], "UIHouseCostumeLayoutGroupItem", 0.6f);
    s.button(page[1], "BuyPanel", {0.8f, 0.2f});
    s.h.runFrame();

    autoplay::Bot bot(1);
    double t = 0;
    s.playUntilClicks(bot, 9, 60 * 30, t);
    // The page first, then its buttons; a grid's cell past the one the window chose itself.
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"Tab2", "UpgradeButton", "Tab0", "UIFoodItemLayoutGroupItem 1",
                                                  "EatButton", "Tab1", "UIHouseCostumeLayoutGroupItem 1", "BuyPanel",
                                                  "CloseButton"}));
}

// A rare chest's window offers its reward only for an advert; the window's own
// row would tap it (its name holds "GetButton"), but the choice is the advert
// rule's: taken or left by the seeded random, and when left the window is closed.
TEST(AutoplayRules, TakesOrLeavesAnAdvertOfferByItsSeededRandom) {
    auto firstTap = [](uint32_t seed, int* taken) {
        Screen s;
        Node w = s.window("UIChestWindow");
        s.button(w, "AdsGetButton", {0.6f, 0.3f}, "Watch", "ui_icon_ads");
        s.button(w, "CloseButton", {0.9f, 0.9f});
        s.h.runFrame();
        autoplay::Bot bot(seed);
        double t = 0;
        s.playUntilClicks(bot, 1, 60 * 5, t);
        *taken = bot.memory().advertOffersTaken;
        return s.clicks.empty() ? std::string("nothing") : s.clicks.front();
    };
    const int seeds = 40;
    int watched = 0;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        int taken = -1;
        const std::string first = firstTap(seed, &taken);
        ASSERT_TRUE(first == "AdsGetButton" || first == "CloseButton") << first;
        EXPECT_EQ(taken, first == "AdsGetButton" ? 1 : 0);
        watched += first == "AdsGetButton";
        // The same seed makes the same choice.
        if (seed <= 3) {
            int again = -1;
            EXPECT_EQ(firstTap(seed, &again), first);
        }
    }
    // About half the offers are taken, and never all or none.
    EXPECT_GT(watched, seeds * autoplay::kAdvertChance / 2);
    EXPECT_LT(watched, seeds - seeds * (1 - autoplay::kAdvertChance) / 2);

    // A button without the advert icon is no offer: the row takes it as its own.
    Screen s;
    Node w = s.window("UIChestWindow");
    s.button(w, "GetButton", {0.6f, 0.3f}, "Get");
    s.button(w, "CloseButton", {0.9f, 0.9f});
    s.h.runFrame();
    autoplay::Bot bot(1);
    double t = 0;
    s.playUntilClicks(bot, 2, 60 * 5, t);
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"GetButton", "CloseButton"}));
    EXPECT_EQ(bot.memory().advertOffersTaken, 0);
}

namespace {
// The network is there while it lives (a load fails offline).
struct Online {
    Online() {
        engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~Online() { engine::platform::Reachability::setOverride(std::nullopt); }
};
}  // namespace

// The advert network's screen over the game: the bot waits out its count and
// closes it by its button; a rewarded advert has paid by then, an interstitial
// shows its close only when the count is over.
TEST(AutoplayRules, WatchesAnAdvertScreenToItsEndThenClosesIt) {
    struct Case {
        engine::platform::AdFormat format;
        bool rewarded;
        double countSeconds;
    };
    for (const Case& c : {Case{engine::platform::AdFormat::Rewarded, true, 5.0},
                          Case{engine::platform::AdFormat::Interstitial, false, 3.0}}) {
        SCOPED_TRACE(c.rewarded ? "rewarded" : "interstitial");
        Screen s;
        Node play = s.window("UIPlayWindow", false);
        s.button(play, "GoButton", {0.9f, 0.1f});
        Online online;
        auto& network = engine::platform::AdNetwork::current();
        network.setPresenter(std::make_shared<AdsScreenPresenter>());
        bool rewarded = false, closed = false;
        auto ad = network.createAd(c.format, "unit");
        engine::platform::NetworkAd::Handlers handlers;
        handlers.rewarded = [&rewarded](double, const std::string&) { rewarded = true; };
        handlers.closed = [&closed] { closed = true; };
        ad->setHandlers(handlers);
        ad->load({});
        ASSERT_TRUE(s.h.runUntil([&] { return ad->isLoaded(); }, 120));
        ad->show();
        s.h.runFrame();

        autoplay::Bot bot(1);
        double t = 0;
        double closedAt = -1;
        for (int i = 0; i < 60 * 15 && closedAt < 0; ++i) {
            bot.beforeFrame(t);
            s.h.runFrame();
            t += engine::testing::Harness::kFrame;
            if (closed) closedAt = t;
        }
        EXPECT_TRUE(closed);
        EXPECT_EQ(rewarded, c.rewarded);
        EXPECT_GE(closedAt, c.countSeconds - 0.1);
        EXPECT_LT(closedAt, c.countSeconds + 1.5);
        // Nothing behind the advert was pressed while it showed.
        EXPECT_TRUE(s.clicks.empty());
        EXPECT_EQ(bot.memory().adverts, 1);
        EXPECT_EQ(bot.memory().rewardedAdverts, c.rewarded ? 1 : 0);
        EXPECT_FALSE(autoplay::View::capture().shows(autoplay::hud::kAdvertScreen));
    }
}

// The network's consent question is answered with one of its two buttons, and the answer kept.
TEST(AutoplayRules, AnswersTheAdvertConsentQuestion) {
    Screen s;
    auto& network = engine::platform::AdNetwork::current();
    network.setPresenter(std::make_shared<AdsScreenPresenter>());
    bool completed = false;
    network.startConsent("mediation", std::nullopt, [&completed](const std::string&) { completed = true; });
    s.h.runFrame();
    ASSERT_TRUE(autoplay::View::capture().tappable(autoplay::hud::kConsentNo));
    autoplay::Bot bot(1);
    double t = 0;
    for (int i = 0; i < 60 * 3 && !completed; ++i) {
        bot.beforeFrame(t);
        s.h.runFrame();
        t += engine::testing::Harness::kFrame;
    }
    EXPECT_TRUE(completed);
    EXPECT_TRUE(network.consentState() == 1 || network.consentState() == 2) << network.consentState();
    EXPECT_TRUE(engine::platform::Files::exists(s.h.dataDir() / engine::platform::AdNetwork::kConsentFile));
}

TEST(AutoplayRules, TheRodIsPressedOnlyOnceItsCastFaceHasShownAWhile) {
    Screen s;
    Node play = s.window("UIPlayWindow", false);
    Button* rod = s.button(play, "FishingButton", {0.9f, 0.15f});
    // The faces are buttons of their own, as on the play window.
    Node castFace = Node(rod->entity()).child("Casting").fullScreen();
    castFace.add<Image>()->setRaycastTarget(false);
    castFace.add<Button>();
    Node reelFace = Node(rod->entity()).child("Reeling").fullScreen();
    reelFace.add<Image>()->setRaycastTarget(false);
    reelFace.add<Button>();
    castFace->setActive(false);
    reelFace->setActive(false);
    s.h.runFrame();

    autoplay::Bot bot(1);
    double t = 0;
    auto play_ = [&](double seconds) {
        double firstPress = -1;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            bot.beforeFrame(t);
            s.h.runFrame();
            if (firstPress < 0 && rod->isPressed()) firstPress = t;
            t += engine::testing::Harness::kFrame;
        }
        return firstPress;
    };
    // Neither face: the hook is in the air, and a press would reel it in as it lands.
    EXPECT_LT(play_(3), 0);
    // The casting face comes back; the bot lets the rod settle before it charges a cast.
    castFace->setActive(true);
    const double shown = t;
    const double pressed = play_(2);
    ASSERT_GE(pressed, 0);
    EXPECT_GE(pressed - shown, 0.5 - 1e-6);
    EXPECT_LT(pressed - shown, 1.0);
}

TEST(AutoplayRules, AWindowWithNothingToTapGetsTheBackKeyThenTheBotReportsItStuck) {
    Screen s;
    Node w = s.window("UILockedWindow");
    auto* t = w.child("Desc").rect({0.5f, 0.5f}, {400, 80}).add<Text>();
    t->setText("Please wait");
    s.h.runFrame();
    int backs = 0;
    auto id = engine::ui::Input::backKeyPressed().subscribe([&backs] { ++backs; });
    autoplay::Bot bot(1);
    bot.setFrozenSeconds(12);
    double time = 0;
    for (int i = 0; i < 60 * 20 && bot.stuckReason().empty(); ++i) {
        bot.beforeFrame(time);
        s.h.runFrame();
        time += engine::testing::Harness::kFrame;
    }
    engine::ui::Input::backKeyPressed().unsubscribe(id);
    EXPECT_EQ(backs, 2);  // after 5 s in front, and 5 s later; then it gives up at 12 s
    EXPECT_GT(time, 12);
    EXPECT_NE(bot.stuckReason().find("nothing to tap"), std::string::npos);
    const std::string report = bot.report();
    EXPECT_NE(report.find("top window: none"), std::string::npos) << report;
    EXPECT_NE(report.find("UILockedWindow[0]"), std::string::npos) << report;
    EXPECT_NE(report.find("tappable: none"), std::string::npos) << report;
}

namespace {

// A scene of one window: a button that logs an error when tapped, or nothing to tap at all.
void buildRunScene(engine::Scene& scene, bool withButton) {
    Entity* canvas = scene.createRoot("RootCanvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<CanvasScaler>();
    Node w = Node(canvas).fullScreen().child("UITrapWindow").fullScreen();
    w.add<Image>()->setColor({0, 0, 0, 0.5f});
    if (!withButton) return;
    Node b = w.child("OkButton").rect({0.5f, 0.5f}, {200, 120});
    b.add<Image>();
    b.add<Button>()->onClick([] { engine::Log::error("trap sprung"); });
}

struct RunScene {
    std::string name;
    RunScene(std::string n, bool withButton) : name(std::move(n)) {
        engine::SceneLoader::registerScene(name, [withButton](engine::Scene& s) { buildRunScene(s, withButton); });
    }
    ~RunScene() { engine::SceneLoader::unregisterScene(name); }
};

}  // namespace

TEST(AutoplayRun, AnErrorFailsTheRunAtItsEndAndNothingToTapStopsItAsStuck) {
    {
        engine::testing::Harness h;
        RunScene scene("AutoplayTrap", true);
        engine::platform::HeadlessFrontEnd fe;
        autoplay::RunOptions o;
        o.minutes = 0.1;
        o.firstScene = scene.name;
        std::ostringstream out;
        autoplay::RunResult r = autoplay::runAutoplay(o, fe, out);
        EXPECT_EQ(r.exitCode, autoplay::kExitError) << out.str();
        EXPECT_EQ(r.frames, 360) << "the bot plays on after the error";
        EXPECT_EQ(r.errors, std::vector<std::string>{"trap sprung"});
        EXPECT_NE(out.str().find("autoplay: error logged: trap sprung"), std::string::npos) << out.str();
        EXPECT_TRUE(engine::platform::Files::exists(h.dataDir() / autoplay::kClockFile));
    }
    {
        engine::testing::Harness h;
        RunScene scene("AutoplayLocked", false);
        engine::platform::HeadlessFrontEnd fe;
        autoplay::RunOptions o;
        o.minutes = 5;
        o.firstScene = scene.name;
        o.frozenSeconds = 10;
        std::ostringstream out;
        autoplay::RunResult r = autoplay::runAutoplay(o, fe, out);
        EXPECT_EQ(r.exitCode, autoplay::kExitStuck) << out.str();
        EXPECT_NEAR(r.seconds, 10, 0.1);
        const std::string text = out.str();
        EXPECT_NE(text.find("autoplay: FAILED, stuck: nothing to tap for 10 s"), std::string::npos) << text;
        EXPECT_NE(text.find("windows (front first): UITrapWindow[0]"), std::string::npos) << text;
        EXPECT_NE(text.find("back key on UITrapWindow"), std::string::npos) << text;
    }
}
