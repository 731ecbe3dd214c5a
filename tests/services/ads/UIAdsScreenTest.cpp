// The simulated network's screens in the window, through the real canvas: the
// placeholder advert the player has to close, and the consent dialog.
#include "services/ads/UIAdsScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/Reachability.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eString.h"
#include "game/data/tables/AdsIdTable.h"
#include "game/data/tables/AdsSystemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/window/UIToastWindow.h"
#include "services/ads/ADXAdMobInterstitial.h"
#include "services/ads/ADXRewarded.h"
#include "services/ads/GameAdsManager.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/GameFixture.h"

using engine::platform::AdNetwork;
using engine::platform::AdScript;

namespace {

// Differs from the manager test's fixture in that a presenter puts the adverts on the canvas,
// where they end by a tap. The constructor does not wait for the start-up, because a consent
// dialog may be holding it; tests call started() for that.
struct ScreenFixture {
    gametest::PlayFixture f{{.menuButton = true}};
    gametest::RowPatch<AdsIdRow> interstitialRow{eTable::AdsId, 3};
    gametest::RowPatch<AdsSystemRow> fishingSuccess{eTable::AdsSystem, 2};
    GameAdsManager* ads = nullptr;

    // The consent is written before initialize() so that start-up finds it: the default 2 is
    // stored as {"state":2} and no dialog appears. With nullopt no file is written and the player
    // is asked.
    explicit ScreenFixture(std::optional<int> storedConsent = 2) {
        engine::platform::Reachability::setOverride(
            engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        interstitialRow->unit = TLib::AdsUnit::eUnit::Interstitial;
        interstitialRow->unitId = "inter-0";
        fishingSuccess->active = true;
        AdScript s;
        s.loadSeconds = 0.1;
        s.showSeconds = 5.0;  // the rewarded count
        AdNetwork::current().setScript(s);
        // Must be installed before initialize(), as the consent dialog can already be needed
        // during start-up.
        AdNetwork::current().setPresenter(std::make_shared<AdsScreenPresenter>());
        if (storedConsent)
            engine::platform::Files::writeAtomic(engine::platform::DataFolder::path() / AdNetwork::kConsentFile,
                                                 "{\"state\":" + std::to_string(*storedConsent) + "}", false);
        ads = GameAdsManager::instance();
        ads->initialize();
    }
    ~ScreenFixture() { engine::platform::Reachability::setOverride(std::nullopt); }

    bool started() {
        return f.h.runUntil(
            [&] {
                // initialized() is tested first, so the units are not touched before the manager
                // has built them.
                return ads->initialized() && ads->unitAdxReward()->isLoaded() && ads->unitAdxInterstitial()->isLoaded();
            },
            60);
    }
    static engine::Entity* find(const std::string& path) { return engine::World::instance().findByPath(path); }
    // False both for a missing object and for an inactive one. A test that needs the object gone
    // compares find() with nullptr instead.
    static bool shown(const std::string& path) {
        engine::Entity* e = find(path);
        return e && e->activeInHierarchy();
    }
    // "?" stands for a missing text object, which keeps it apart from the empty string of a count
    // that has run out.
    std::string countText() const {
        auto* t = find("UIAdsScreen/Corner/Count/Text");
        return t ? t->getComponent<engine::ui::Text>()->text() : "?";
    }
    std::optional<std::string> toast() const {
        if (!f.ui()->isOpenedByPath(eWindow::ToastWindow)) return std::nullopt;
        auto* w = engine::findObjectOfType<UIToastWindow>();
        return w ? std::optional<std::string>(w->m_desc->text()) : std::nullopt;
    }
};

}  // namespace

TEST(UIAdsScreen, ARewardedAdvertCountsDownToItsRewardAndWaitsForThePlayerToClose) {
    ScreenFixture s;
    ASSERT_TRUE(s.started());
    std::optional<bool> answer;
    s.ads->showAds(eAdsSystem::OpenRareChest, [&](bool v) { answer = v; });
    s.f.h.runFrames(2);
    ASSERT_TRUE(ScreenFixture::shown("UIAdsScreen"));
    // Two frames are far less than a second, so the five-second count still shows its first
    // number.
    EXPECT_EQ(s.countText(), "5");
    EXPECT_TRUE(ScreenFixture::shown("UIAdsScreen/Corner/CloseButton"));
    EXPECT_TRUE(ScreenFixture::shown("UIAdsScreen/Corner/RewardPending"));
    EXPECT_FALSE(ScreenFixture::shown("UIAdsScreen/Corner/RewardDone"));

    // The screen covers the game: a tap on the play window's menu does not get through.
    int menu = 0;
    // The counter is what decides here. The result of the tap is left unchecked, since the point
    // is only that the menu's handler does not run.
    s.f.onMenu = [&] { ++menu; };
    s.f.h.tap("RootCanvas/MenuButton");
    EXPECT_EQ(menu, 0);

    // It runs on real time, with game time stopped as well.
    engine::Time::setTimeScale(0);
    s.f.h.runFrames(60 * 3);
    EXPECT_EQ(s.countText(), "2");
    s.f.h.runFrames(60 * 3);
    EXPECT_EQ(s.countText(), "");
    EXPECT_TRUE(ScreenFixture::shown("UIAdsScreen/Corner/RewardDone"));
    s.f.h.runFrames(60 * 5);
    EXPECT_FALSE(answer.has_value());  // nothing ends it but the player

    // The count is over by now, so closing gives the reward and the answer is true.
    ASSERT_TRUE(s.f.h.tap("UIAdsScreen/Corner/CloseButton"));
    ASSERT_TRUE(s.f.h.runUntil([&] { return answer.has_value(); }, 10));
    EXPECT_TRUE(*answer);
    // The answer can come before the screen's objects are removed, so one more frame runs before
    // looking for them.
    s.f.h.runFrame();
    EXPECT_EQ(ScreenFixture::find("UIAdsScreen"), nullptr);
    EXPECT_EQ(s.toast(), std::nullopt);
}

TEST(UIAdsScreen, ClosingARewardedAdvertEarlySkipsTheRewardAndTellsThePlayer) {
    ScreenFixture s;
    ASSERT_TRUE(s.started());
    std::optional<bool> answer;
    s.ads->showAds(eAdsSystem::FishFarmFeed, [&](bool v) { answer = v; });
    // One second into a count of five, so the close button is tapped while the reward is still
    // pending.
    s.f.h.runFrames(60);
    ASSERT_TRUE(s.f.h.tap("UIAdsScreen/Corner/CloseButton"));
    ASSERT_TRUE(s.f.h.runUntil([&] { return answer.has_value(); }, 10));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(s.toast(), StringHelper::get(eString::MsgAdsNoStop));
}

TEST(UIAdsScreen, AnInterstitialShowsItsCloseButtonOnlyOnceTheCountIsOver) {
    ScreenFixture s;
    ASSERT_TRUE(s.started());
    std::optional<bool> answer;
    s.ads->showAds(eAdsSystem::FishingSuccess, [&](bool v) { answer = v; });
    s.f.h.runFrames(2);
    ASSERT_TRUE(ScreenFixture::shown("UIAdsScreen"));
    // The interstitial counts from 3, not from the 5 seconds set in the script for the rewarded
    // advert.
    EXPECT_EQ(s.countText(), "3");
    EXPECT_FALSE(ScreenFixture::shown("UIAdsScreen/Corner/CloseButton"));
    EXPECT_FALSE(ScreenFixture::shown("UIAdsScreen/Corner/RewardPending"));
    // Together with the two frames above this makes 184, just past the 180 frames of a
    // three-second count. Its end only reveals the button; the answer still waits for the tap.
    s.f.h.runFrames(60 * 3 + 2);
    EXPECT_TRUE(ScreenFixture::shown("UIAdsScreen/Corner/CloseButton"));
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(s.f.h.tap("UIAdsScreen/Corner/CloseButton"));
    ASSERT_TRUE(s.f.h.runUntil([&] { return answer.has_value(); }, 10));
    EXPECT_TRUE(*answer);
}

TEST(UIAdsScreen, AHeadlessCaptureShowsTheAdvertOverTheGame) {
    ScreenFixture s;
    ASSERT_TRUE(s.started());
    // Kept alive to the end of the test, so that it is there for the frame that makes the picture.
    engine::platform::HeadlessFrontEnd fe;
    s.ads->showAds(eAdsSystem::OpenRareChest, nullptr);
    s.f.h.runFrames(60);
    const auto file = s.f.h.dataDir() / "advert.png";
    // This only asks for the picture. The frame that follows writes the file, so checking for it
    // any earlier would fail.
    engine::ScreenCapture::captureScreenshot(file);
    s.f.h.runFrame();
    ASSERT_TRUE(std::filesystem::exists(file));
    // A rough guard against a blank picture, since a PNG of one flat colour compresses to very
    // little.
    EXPECT_GT(std::filesystem::file_size(file), 10'000u);
    // For a look at it: WM_KEEP_CAPTURE=/some/file.png
    if (const char* keep = std::getenv("WM_KEEP_CAPTURE"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST(UIAdsConsentDialog, TheFirstStartAsksThePlayerAndTheAnswerSetsTheRequests) {
    struct Case {
        // The button's name is the last part of the path that gets tapped. An empty npa means that
        // the requests carry no such extra at all.
        const char* button;
        int state;
        const char* npa;
    };
    for (const Case& c : {Case{"NotPersonalisedButton", 2, "1"}, Case{"PersonalisedButton", 1, ""}}) {
        SCOPED_TRACE(c.button);
        // A new fixture for each button, started without a stored answer, so that the dialog has
        // to come up both times.
        ScreenFixture s(std::nullopt);
        s.f.h.runFrames(5);
        ASSERT_TRUE(ScreenFixture::shown("UIAdsConsentDialog"));
        EXPECT_FALSE(s.ads->initialized());  // adverts wait for the answer
        ASSERT_TRUE(s.f.h.tap(std::string("UIAdsConsentDialog/Panel/") + c.button));
        ASSERT_TRUE(s.started());
        s.f.h.runFrame();
        EXPECT_EQ(ScreenFixture::find("UIAdsConsentDialog"), nullptr);
        EXPECT_EQ(AdNetwork::current().consentState(), c.state);
        // started() has already seen both units load, so this list is not empty and the loop
        // really checks something.
        for (const auto& l : AdNetwork::current().loads()) EXPECT_EQ(l.request.extra("npa"), c.npa);
        // The answer has to reach the disk, since a stored one is what lets a later start go ahead
        // without the dialog.
        EXPECT_TRUE(engine::platform::Files::exists(engine::platform::DataFolder::path() / AdNetwork::kConsentFile));
    }
}
