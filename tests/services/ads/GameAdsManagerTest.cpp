// The game's advert manager over the simulated network, in a play scene with
// its windows: purposes, answers, sound and toasts, the wait for a rewarded
// advert.
#include "services/ads/GameAdsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Text.h"
#include "framework/core/sound/Speaker.h"
#include "game/data/keys/eString.h"
#include "game/data/tables/AdsIdTable.h"
#include "game/data/tables/AdsSystemTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/ui/window/UIToastWindow.h"
#include "services/ads/ADXAdMobInterstitial.h"
#include "services/ads/ADXRewarded.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/GameFixture.h"

using engine::platform::AdNetwork;
using engine::platform::AdScript;
using engine::platform::NetworkReachability;
using engine::platform::Reachability;
using LoadResult = GameAdsManager::eAdsLoadResult;

namespace {

// The override stays in force until another call replaces it, so the fixture's destructor clears
// it with nullopt. Tests also call this in mid-scenario, to cut the connection after the adverts
// have loaded.
void setOnline(bool online) {
    Reachability::setOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                     : NetworkReachability::NotReachable);
}

// A play scene with music playing, the fixture rows set up for an
// interstitial of unit index 0 and an active interstitial purpose, and the
// advert manager started.
struct AdsFixture {
    // Declared first, so it is built before the row patches below and destroyed after them.
    gametest::PlayFixture f;
    // The fixture tables have no Android interstitial: the duplicate rewarded row stands in.
    gametest::RowPatch<AdsIdRow> interstitialRow{eTable::AdsId, 3};
    gametest::RowPatch<AdsSystemRow> fishingSuccess{eTable::AdsSystem, 2};
    GameAdsManager* ads = nullptr;

    // The order counts: the connection, the patched rows and the script are all in place before
    // initialize(), because starting up builds the packages from the rows and sends the first
    // loads by itself. With start false the manager is fetched but left uninitialised, for the
    // test that looks at that state.
    explicit AdsFixture(AdScript script = quick(AdScript::Outcome::Rewarded), bool start = true) {
        setOnline(true);
        interstitialRow->unit = TLib::AdsUnit::eUnit::Interstitial;
        interstitialRow->unitId = "inter-0";
        fishingSuccess->active = true;
        engine::AudioClip::addClip("Sound/Bgm/BgmLand", engine::AudioClip::create("BgmLand", 100'000, 1, 1000));
        auto* sound = GameSoundManager::instance();
        // The sound manager is a shared instance, so its holders and pool are set up only when the
        // pool is still empty.
        if (sound->bgmPool().empty()) {
            sound->setHolders(sound->entity()->createChild("Bgm")->transform(),
                              sound->entity()->createChild("SE")->transform());
            sound->initialize();
        }
        sound->play(eResource::BgmLand, TLib::SoundType::Bgm, 0, 0, true);
        AdNetwork::current().setScript(script);
        ads = GameAdsManager::instance();
        if (!start) return;
        ads->initialize();
        // A constructor cannot use ASSERT_TRUE, since that returns from the function. A failed
        // start is therefore reported here, but the test body still runs.
        EXPECT_TRUE(f.h.runUntil([&] { return ads->initialized(); }, 30));
    }
    // This body runs before the members are destroyed, so the network override and the added clip
    // go while the play fixture still exists.
    ~AdsFixture() {
        Reachability::setOverride(std::nullopt);
        engine::AudioClip::clearOverrides();
    }

    // At 60 frames a second the load takes about 6 frames and the show about 30, which leaves time
    // to look at the state while an advert is up.
    static AdScript quick(AdScript::Outcome outcome) {
        AdScript s;
        s.outcome = outcome;
        s.loadSeconds = 0.1;
        s.showSeconds = 0.5;
        return s;
    }

    // Reads the first source of the pool, where the constructor's track is expected to be. The
    // index is unchecked, so the pool must be filled first.
    bool musicPaused() const { return GameSoundManager::instance()->bgmPool()[0]->sound->isPaused(); }
    // Asked separately from musicPaused(), because a track that was stopped altogether is not
    // paused either.
    bool musicPlaying() const { return GameSoundManager::instance()->bgmPool()[0]->sound->isPlaying(); }
    // Runs frames until both units are ready and returns false if the limit comes first. It goes
    // through the unit pointers, so the manager has to be initialised.
    bool bothLoaded() {
        return f.h.runUntil([&] { return ads->unitAdxInterstitial()->isLoaded() && ads->unitAdxReward()->isLoaded(); },
                            60);
    }
    // The text of the open toast, nullopt when none is open.
    std::optional<std::string> toast() const {
        if (!f.ui()->isOpenedByPath(eWindow::ToastWindow)) return std::nullopt;
        auto* w = engine::findObjectOfType<UIToastWindow>();
        // A missing window or text gives nullopt too, so a test that expects a certain message
        // fails on the comparison instead of crashing.
        return w && w->m_desc ? std::optional<std::string>(w->m_desc->text()) : std::nullopt;
    }
};

}  // namespace

TEST(GameAdsManager, StartUpBuildsBothPackagesFromTheAdsIdRowsAndLoadsBothUnits) {
    AdsFixture a(AdsFixture::quick(AdScript::Outcome::Rewarded), false);
    EXPECT_FALSE(a.ads->initialized());
    // Starts as true, so the check below passes only if the callback has run with false before
    // showAds() returned.
    bool answer = true;
    a.ads->showAds(eAdsSystem::OpenRareChest, [&](bool v) { answer = v; });
    EXPECT_FALSE(answer);  // nothing is built yet
    EXPECT_FALSE(a.musicPaused());

    a.ads->initialize();
    ASSERT_TRUE(a.f.h.runUntil([&] { return a.ads->initialized(); }, 30));
    // The two packages share no id, which is what lets the contain checks below tell them apart: 3
    // belongs to the rewarded package and 1 does not.
    EXPECT_EQ(a.ads->interstitialPkgIds().at(0), 1);
    EXPECT_EQ(a.ads->interstitialUuid(), 2);
    EXPECT_EQ(a.ads->rewardPkgIds().at(0), 3);
    EXPECT_EQ(a.ads->rewardUuid(), 4);
    EXPECT_EQ(a.ads->unitAdxReward()->unitId(), "reward-0");
    EXPECT_EQ(a.ads->unitAdxInterstitial()->unitId(), "inter-0");
    EXPECT_TRUE(a.ads->containRewardPkgId(3));
    EXPECT_FALSE(a.ads->containRewardPkgId(1));
    EXPECT_TRUE(a.ads->containInterstitialPkgId(1));
    EXPECT_EQ(AdNetwork::current().mediationId(), GameAdsManager::kMediationId);
    // No player was asked: consent stays unknown and the requests are non-personalised.
    auto loads = AdNetwork::current().loads();
    // Stops the test before the indexing below could read past the end. The order is checked as
    // well: the interstitial is requested before the rewarded advert.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].unitId, "inter-0");
    EXPECT_EQ(loads[1].unitId, "reward-0");
    for (const auto& l : loads) EXPECT_EQ(l.request.extra("npa"), "1");
    EXPECT_TRUE(a.bothLoaded());
}

// Six scripts times three purposes give 18 rounds, each with a fresh fixture. A round works out
// the expected answer and toast, asks once, checks that sound and state are restored, then shows a
// second advert to prove that the first left nothing blocked.
TEST(GameAdsManager, EachPurposeOverEachScriptIsAnsweredOnceWithSoundPausedUntilThenAndItsToast) {
    // The state at the moment of asking: Loaded has both units ready, Offline has them ready but
    // the connection cut afterwards, and NotLoaded asks without waiting for any load.
    enum class Setup { Loaded, Offline, NotLoaded };
    struct Case {
        const char* name;
        AdScript::Outcome outcome;
        double loadSeconds;
        Setup setup;
    };
    const Case scripts[] = {
        {"rewarded", AdScript::Outcome::Rewarded, 0.1, Setup::Loaded},
        {"skipped", AdScript::Outcome::Skipped, 0.1, Setup::Loaded},
        {"failed to show", AdScript::Outcome::FailToShow, 0.1, Setup::Loaded},
        {"failed to load", AdScript::Outcome::FailToLoad, 0.1, Setup::NotLoaded},
        {"offline", AdScript::Outcome::Rewarded, 0.1, Setup::Offline},
        {"time-out", AdScript::Outcome::Rewarded, 60.0, Setup::NotLoaded},
    };
    struct Purpose {
        eAdsSystem purpose;
        // Has to agree with the unit kind in the purpose's AdsSystem row, because the expected
        // toasts and the Skipped result depend on it.
        bool reward;
    };
    const Purpose purposes[] = {
        {eAdsSystem::OpenRareChest, true}, {eAdsSystem::FishingSuccess, false}, {eAdsSystem::FishFarmFeed, true}};
    for (const Case& c : scripts)
        for (const Purpose& p : purposes) {
            SCOPED_TRACE(std::string(c.name) + " purpose " + std::to_string(static_cast<int>(p.purpose)));
            AdScript script = AdsFixture::quick(c.outcome);
            script.loadSeconds = c.loadSeconds;
            AdsFixture a(script);
            // The offline case waits for its loads too, so its refusal comes from the lost
            // connection and not from a missing advert.
            if (c.setup != Setup::NotLoaded) {
                ASSERT_TRUE(a.bothLoaded());
            }
            if (c.setup == Setup::Offline) setOnline(false);

            // What the purpose should come to.
            bool expected = false;
            std::optional<eString> toast;
            bool answeredAtOnce = false;
            // The setup is looked at before the outcome. The offline and time-out cases carry
            // Outcome::Rewarded, yet nothing is shown, so their expected answer must stay false.
            if (c.setup == Setup::Offline) {
                // Without a connection an interstitial is refused silently inside the call. A
                // rewarded purpose also explains itself with a toast, and its answer is allowed to
                // come a few frames later.
                answeredAtOnce = !p.reward;
                if (p.reward) toast = eString::MsgNotConnectNetWork;
            } else if (c.setup == Setup::NotLoaded) {
                if (p.reward) toast = eString::MsgAdsLoading;
            } else if (c.outcome == AdScript::Outcome::FailToShow) {
                if (p.reward) toast = eString::MsgAdsLoading;
            } else if (c.outcome == AdScript::Outcome::Skipped && p.reward) {
                toast = eString::MsgAdsNoStop;
            } else {
                // Reached by a rewarded show and also by a skipped interstitial: FishingSuccess
                // under "skipped" expects true and no toast, as there is no reward to lose.
                expected = true;
            }

            // A list and not a single flag, so that a second answer to the same request is
            // noticed.
            std::vector<bool> answers;
            a.ads->showAds(p.purpose, [&](bool v) { answers.push_back(v); });
            const bool shows = c.setup == Setup::Loaded;
            if (shows) {
                // No frame has run since showAds(), so the pause and the showing state must be set
                // within the call itself, while the answer must not have come yet.
                EXPECT_TRUE(answers.empty());
                EXPECT_TRUE(a.musicPaused());
                EXPECT_TRUE(a.ads->isShowing());
                ASSERT_TRUE(a.f.h.runUntil([&] { return !answers.empty(); }, 120));
            }
            if (answeredAtOnce) {
                EXPECT_EQ(answers.size(), 1u);
            }
            // Where nothing is shown, the answer has to arrive within these five frames. The
            // time-out case thus proves that a request does not sit out the 60-second load.
            a.f.h.runFrames(5);
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0], expected);
            EXPECT_FALSE(a.musicPaused());
            EXPECT_TRUE(a.musicPlaying());
            EXPECT_FALSE(a.ads->isShowing());
            if (toast) EXPECT_EQ(a.toast(), StringHelper::get(*toast));
            else EXPECT_EQ(a.toast(), std::nullopt);

            // Nothing more comes, and the next advert can show.
            a.f.h.runFrames(120);
            EXPECT_EQ(answers.size(), 1u);
            setOnline(true);
            // Set before the new requests, so that the second advert loads fast and ends with a
            // reward whatever this round's script was.
            AdNetwork::current().setScript(AdsFixture::quick(AdScript::Outcome::Rewarded));
            if (!a.ads->unitAdxReward()->isLoaded()) a.ads->unitAdxReward()->request();
            if (!a.ads->unitAdxInterstitial()->isLoaded()) a.ads->unitAdxInterstitial()->request();
            if (c.setup == Setup::NotLoaded) {
                // The loads in flight run to their end first.
                a.f.h.runFrames(c.loadSeconds > 1 ? 3700 : 10);
                a.ads->unitAdxReward()->request();
                a.ads->unitAdxInterstitial()->request();
            }
            ASSERT_TRUE(a.bothLoaded());
            std::optional<bool> again;
            a.ads->showAds(p.purpose, [&](bool v) { again = v; });
            ASSERT_TRUE(a.f.h.runUntil([&] { return again.has_value(); }, 120));
            EXPECT_TRUE(*again);
        }
}

// Both units are loaded first, so each refusal must come from the purpose or its row and not from
// an advert that is not ready.
TEST(GameAdsManager, RequestsThatCannotBeServedAnswerFalseAtOnceWithoutSoundOrToast) {
    AdsFixture a;
    ASSERT_TRUE(a.bothLoaded());
    auto askedNow = [&](eAdsSystem purpose) {
        // The list lives only as long as this helper call, so the comparison right after showAds()
        // demands an answer given before it returns.
        std::vector<bool> answers;
        a.ads->showAds(purpose, [&](bool v) { answers.push_back(v); });
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_FALSE(a.musicPaused());
        EXPECT_FALSE(a.ads->isShowing());
    };
    {
        SCOPED_TRACE("no row");
        askedNow(eAdsSystem::MoveLand);
    }
    {
        SCOPED_TRACE("inactive, though loaded");
        // Row 1 is the one behind OpenRareChest. The patch is local to its block, so that each
        // case spoils a single field.
        gametest::RowPatch<AdsSystemRow> row(eTable::AdsSystem, 1);
        row->active = false;
        askedNow(eAdsSystem::OpenRareChest);
    }
    // Kinds that are neither interstitial nor rewarded have no show to lead to, even on an active
    // row.
    for (auto kind : {TLib::AdsUnit::eUnit::None, TLib::AdsUnit::eUnit::Banner, TLib::AdsUnit::eUnit::Native}) {
        SCOPED_TRACE(static_cast<int>(kind));
        gametest::RowPatch<AdsSystemRow> row(eTable::AdsSystem, 1);
        row->adsUnit = kind;
        askedNow(eAdsSystem::OpenRareChest);
    }
    {
        SCOPED_TRACE("no package for the unit index");
        gametest::RowPatch<AdsSystemRow> row(eTable::AdsSystem, 1);
        // The packages are built for unit index 0, so an index of 5 finds none.
        row->adsUnitIndex = 5;
        askedNow(eAdsSystem::OpenRareChest);
    }
    // Gives a toast that opens on a later frame the chance to appear before its absence is
    // checked.
    a.f.h.runFrames(5);
    EXPECT_EQ(a.toast(), std::nullopt);
    // A null callback is fine.
    a.ads->showAds(eAdsSystem::MoveLand, nullptr);
}

// Three requests overlap: the first shows, the second is refused while it is up, and the inner one
// is refused because the first still counts as busy while its callback runs. The callback then
// throws, which must end in the log and still release the manager and the music.
TEST(GameAdsManager, OneAdvertAtATimeAndACallbackThatAsksAgainOrThrowsIsRefusedNotStuck) {
    AdsFixture a;
    ASSERT_TRUE(a.bothLoaded());
    std::vector<bool> first, second, inner;
    a.ads->showAds(eAdsSystem::OpenRareChest, [&](bool v) {
        first.push_back(v);
        a.ads->showAds(eAdsSystem::FishingSuccess, [&](bool w) { inner.push_back(w); });
        throw std::runtime_error("the window went away");
    });
    a.ads->showAds(eAdsSystem::FishingSuccess, [&](bool v) { second.push_back(v); });
    EXPECT_EQ(second, std::vector<bool>{false});
    // Set up before the frames run, since the exception is thrown and logged during them.
    engine::testing::LogCapture log;
    ASSERT_TRUE(a.f.h.runUntil([&] { return !first.empty(); }, 120));
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(inner, std::vector<bool>{false});
    EXPECT_TRUE(log.contains("the window went away"));
    EXPECT_FALSE(a.ads->isShowing());
    EXPECT_FALSE(a.musicPaused());

    // Afterwards adverts show again.
    ASSERT_TRUE(a.bothLoaded());
    std::optional<bool> later;
    a.ads->showAds(eAdsSystem::FishingSuccess, [&](bool v) { later = v; });
    ASSERT_TRUE(a.f.h.runUntil([&] { return later.has_value(); }, 120));
    EXPECT_TRUE(*later);
}

TEST(GameAdsManager, TheDirectShowsUseTheUnitIndexWithoutAPurposeRow) {
    AdsFixture a;
    ASSERT_TRUE(a.bothLoaded());
    std::optional<bool> r;
    a.ads->showInterstitial(0, [&](bool v) { r = v; });
    ASSERT_TRUE(a.f.h.runUntil([&] { return r.has_value(); }, 120));
    EXPECT_TRUE(*r);
    // Cleared so that the answer of the first show cannot pass for the answer of the next.
    r.reset();
    a.ads->showReward(3, [&](bool v) { r = v; });
    // There is no rewarded package at index 3. An empty optional would not equal false, so this
    // also shows that the refusal came within the call.
    EXPECT_EQ(r, std::optional<bool>(false));
}

// The 3-second load leaves a stretch in which a wait is pending. The test goes through the three
// states in turn: offline, loading and loaded.
TEST(GameAdsManager, AWaitForARewardedAdvertAnswersOnceAndIsDroppedOnceAnswered) {
    AdScript slow = AdsFixture::quick(AdScript::Outcome::Rewarded);
    slow.loadSeconds = 3.0;
    AdsFixture a(slow);
    engine::Component* panel = a.f.playWindow;
    std::vector<LoadResult> answers;
    auto record = [&](LoadResult r) { answers.push_back(r); };

    // Offline: answered before the call returns, and again for a second call of the same owner.
    setOnline(false);
    a.ads->asyncRewardLoaded(panel, record);
    a.ads->asyncRewardLoaded(panel, record);
    // Offline no wait is registered, so the second call is not merged with the first and each gets
    // its own answer.
    EXPECT_EQ(answers, (std::vector<LoadResult>{LoadResult::InternetReachable, LoadResult::InternetReachable}));
    EXPECT_EQ(a.ads->rewardWaitCount(), 0u);
    setOnline(true);

    // Loading: one wait per owner, answered Done once the load lands.
    answers.clear();
    a.ads->asyncRewardLoaded(panel, record);
    a.ads->asyncRewardLoaded(panel, record);
    // A second call by an owner that is already waiting adds nothing, which is why a single Done
    // arrives below and not two.
    EXPECT_EQ(a.ads->rewardWaitCount(), 1u);
    ASSERT_TRUE(a.f.h.runUntil([&] { return !answers.empty(); }, 400));
    EXPECT_EQ(answers, std::vector<LoadResult>{LoadResult::Done});
    EXPECT_EQ(a.ads->rewardWaitCount(), 0u);
    // Loaded: Done at once.
    a.ads->asyncRewardLoaded(panel, record);
    // The list was not cleared after the load landed: one Done from the wait plus one from this
    // call make two.
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.back(), LoadResult::Done);
}

TEST(GameAdsManager, AWaitTimesOutAfterTenSecondsAndAStoppedOrGoneOwnerHearsNothing) {
    AdScript never = AdsFixture::quick(AdScript::Outcome::Rewarded);
    never.loadSeconds = 600;
    AdsFixture a(never);
    std::vector<LoadResult> answers;
    a.ads->asyncRewardLoaded(a.f.playWindow, [&](LoadResult r) { answers.push_back(r); });
    // Nine seconds of frames stay short of the ten-second limit, and the two seconds after them
    // bring the total to eleven, past it.
    a.f.h.runFrames(9 * 60);
    EXPECT_TRUE(answers.empty());
    a.f.h.runFrames(2 * 60);
    EXPECT_EQ(answers, std::vector<LoadResult>{LoadResult::TimeOut});

    // Stopped: no answer, and the owner may wait afresh.
    engine::Entity* owner = a.f.playWindow->entity()->createChild("Panel");
    auto* comp = owner->addComponent<engine::Component>();
    std::vector<LoadResult> other;
    a.ads->asyncRewardLoaded(comp, [&](LoadResult r) { other.push_back(r); });
    a.ads->stopRewardLoaded(comp);
    a.ads->stopRewardLoaded(comp);  // nothing to stop
    EXPECT_EQ(a.ads->rewardWaitCount(), 0u);
    a.ads->asyncRewardLoaded(comp, [&](LoadResult r) { other.push_back(r); });
    EXPECT_EQ(a.ads->rewardWaitCount(), 1u);
    // The owner goes with a wait pending. Twelve seconds would be enough for a time-out to be
    // heard, so the empty list shows that the wait was dropped with its owner.
    engine::destroy(owner);
    a.f.h.runFrames(12 * 60);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(a.ads->rewardWaitCount(), 0u);
}
