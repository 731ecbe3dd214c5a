// The library's advert layer (units, packages, manager) and the network
// wrappers over the simulated advert network.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/core/Entity.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Reachability.h"
#include "engine/testing/Harness.h"
#include "services/ads/ADXAdMobInterstitial.h"
#include "services/ads/ADXRewarded.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/FirebaseAnalytics.h"

using engine::platform::AdFormat;
using engine::platform::AdNetwork;
using engine::platform::AdScript;
using engine::platform::NetworkReachability;
using engine::platform::Reachability;
using TLib::eAdsPlayResult;
using TLib::eAdsShowResult;

// Checks how adverts are shown, first with units that the test loads and finishes by hand, then
// with the interstitial and rewarded wrappers over a scripted network, and last on the network
// alone. A package id goes to the manager's show(), the package looks for a loaded unit, and that
// unit keeps the callback until its report ends the show with a show result and a play result.
// initialize(), addPackage() and addUnit() have to come before a show. The reachability override
// and the closed writer outlive a test object, so the fixtures clear them when they end.
class ProbeAdsManager : public TLib::AdsManager<ProbeAdsManager> {};

// A unit whose loaded state the test sets; a show stays open until finish().
class ProbeUnit : public TLib::AdsUnit {
public:
    // Neither a request nor a show changes this, so a unit marked as loaded can be shown again
    // without another load.
    bool loaded = false;
    int requests = 0;
    bool isLoaded() const override { return loaded; }
    // Counts the calls after the base class has done its part. Nothing gets loaded by it, so a
    // test can tell being asked from being ready.
    void request() override {
        AdsUnit::request();
        ++requests;
    }
    // Leaves the callback with the base class and returns true without reporting, which keeps the
    // show open so that isShowing() can be checked in between.
    bool show(TLib::AdsShowCallback callback) override {
        AdsUnit::show(std::move(callback));
        return true;
    }
    // Ends the open show through the base report(), the step that calls the caller's callback and
    // clears the showing flag.
    void finish(eAdsShowResult s, eAdsPlayResult p) { report(s, p); }
};

namespace {

using Result = std::pair<eAdsShowResult, eAdsPlayResult>;

// Offline for as long as it lives.
struct Offline {
    // The override is removed at the end, not set back to what it was. Inside a Layer this also
    // drops the online override, so steps that need a connection belong before it.
    Offline() { Reachability::setOverride(NetworkReachability::NotReachable); }
    ~Offline() { Reachability::setOverride(std::nullopt); }
};

struct Layer {
    engine::testing::Harness h;
    // The harness is a member and so already exists when the override is set. Pretending to be
    // online keeps the results independent of the machine's own connection.
    Layer() { Reachability::setOverride(NetworkReachability::ReachableViaLocalAreaNetwork); }
    ~Layer() { Reachability::setOverride(std::nullopt); }

    ProbeAdsManager* manager() { return ProbeAdsManager::instance(); }
    template <class U>
    U* newUnit() {
        // The unit starts on an entity of its own; addUnit() later renames that entity and moves
        // it under the manager.
        return engine::Entity::create("unit")->addComponent<U>();
    }
};

// At 60 frames a second the load takes about 3 frames and the show about 12, well inside the waits
// of 60 and 120 frames used below.
AdScript quick(AdScript::Outcome outcome) {
    AdScript s;
    s.outcome = outcome;
    s.loadSeconds = 0.05;
    s.showSeconds = 0.2;
    return s;
}

}  // namespace

TEST(AdsManager, PackagesAndUnitsDrawTheirIdsFromOneCounterAndUnitsLiveUnderTheManager) {
    Layer l;
    auto* m = l.manager();
    m->initialize();
    // The package takes id 1 and the unit id 2 from the same counter, so a package and a unit do
    // not share a number within one run of initialize().
    const int pkg = m->addPackage<TLib::AdsPackage>();
    ProbeUnit* unit = l.newUnit<ProbeUnit>();
    const int id = m->addUnit(unit, pkg, "app", "unit-a");
    EXPECT_EQ(pkg, 1);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(unit->uuid(), 2);
    EXPECT_EQ(unit->unitId(), "unit-a");
    // The entity was created as "unit"; being added gives it the name of its class.
    EXPECT_EQ(unit->entity()->name(), "ProbeUnit");
    EXPECT_EQ(unit->entity()->parent(), m->entity());
    EXPECT_EQ(m->getPackage(pkg)->units(), std::vector<int>{2});
    EXPECT_EQ(m->getUnit(2), unit);
    EXPECT_EQ(m->getUnit<ProbeUnit>(TLib::AdsUnit::eCom::None, TLib::AdsUnit::eUnit::None), unit);

    // A second run of initialize starts the counter again.
    m->initialize();
    EXPECT_EQ(m->addPackage<TLib::AdsPackage>(), 1);

    // Requests for ids nobody holds do nothing.
    m->request(0);
    m->request(99);
    // The unit is still found under id 2 after the second initialize(), so that call restarts the
    // counter without dropping the units already added.
    m->request(id);
    EXPECT_EQ(unit->requests, 1);
}

TEST(AdsManager, APackageTriesEachUnitOnceFromWhereItStoppedAndAsksTheUnloadedToLoad) {
    Layer l;
    auto* m = l.manager();
    m->initialize();
    const int pkg = m->addPackage<TLib::AdsPackage>();
    ProbeUnit* u[3];
    // The loop variable is a reference to the array slot, so the new units are stored in u and can
    // be reached by index below.
    for (auto*& x : u) {
        x = l.newUnit<ProbeUnit>();
        m->addUnit(x, pkg, "app", "u");
    }
    u[2]->loaded = true;
    std::vector<Result> results;
    // The search starts at index 0. Units 0 and 1 are not loaded, so each is asked to load and
    // passed over; unit 2 is loaded and shows.
    m->show(pkg, [&](eAdsShowResult s, eAdsPlayResult p) { results.emplace_back(s, p); });
    EXPECT_TRUE(results.empty());  // the third unit shows and reports later
    EXPECT_TRUE(u[2]->isShowing());
    EXPECT_TRUE(m->isShowing());
    EXPECT_EQ(u[0]->requests, 1);
    EXPECT_EQ(u[1]->requests, 1);
    EXPECT_EQ(u[2]->requests, 0);
    // The next search starts after the unit that showed: index 2 + 1 in a package of three goes
    // back to 0.
    EXPECT_EQ(m->getPackage(pkg)->curShowIndex(), 0);  // wrapped

    // The report reaches the caller through the callback given to the manager, and both the unit
    // and the manager stop counting as showing.
    u[2]->finish(eAdsShowResult::Show, eAdsPlayResult::Done);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], Result(eAdsShowResult::Show, eAdsPlayResult::Done));
    EXPECT_FALSE(u[2]->isShowing());
    EXPECT_FALSE(m->isShowing());
}

// Four shows that cannot start, each answered through the callback before show() returns, since no
// frame runs in this test.
TEST(AdsManager, AShowThatCannotStartReportsWhyAtOnce) {
    Layer l;
    auto* m = l.manager();
    m->initialize();
    const int single = m->addPackage<TLib::AdsPackage>();
    ProbeUnit* unit = l.newUnit<ProbeUnit>();
    m->addUnit(unit, single, "app", "u");
    const int empty = m->addPackage<TLib::AdsPackage>();

    std::vector<Result> r;
    auto record = [&](eAdsShowResult s, eAdsPlayResult p) { r.emplace_back(s, p); };
    m->show(single, record);  // not loaded
    m->show(77, record);  // no such package
    {
        engine::testing::LogCapture log;
        // An empty package gives the same Exhausted as one with nothing loaded, but logs failed
        // assertions too. The capture is kept to this block so that it covers this one call.
        m->show(empty, record);  // logs its failed assertions
        EXPECT_TRUE(log.contains("Assertion failed"));
    }
    {
        Offline off;
        // The unit is loaded now, so the result can only come from being offline and not from an
        // exhausted package.
        unit->loaded = true;
        m->show(single, record);
    }
    const std::vector<Result> expected = {{eAdsShowResult::Exhausted, eAdsPlayResult::None},
                                          {eAdsShowResult::InvalidPackage, eAdsPlayResult::None},
                                          {eAdsShowResult::Exhausted, eAdsPlayResult::None},
                                          {eAdsShowResult::InternetNotRechable, eAdsPlayResult::None}};
    EXPECT_EQ(r, expected);
    // The single request comes from the first show. The offline show asked for nothing.
    EXPECT_EQ(unit->requests, 1);
    // With one unit, the step after index 0 leads back to 0.
    EXPECT_EQ(m->getPackage(single)->curShowIndex(), 0);
    EXPECT_FALSE(unit->isShowing());
    m->show(single, nullptr);  // a null callback is allowed
}

TEST(AdsUnit, ANullOrThrowingCallbackStillEndsTheShow) {
    Layer l;
    auto* m = l.manager();
    m->initialize();
    const int pkg = m->addPackage<TLib::AdsPackage>();
    ProbeUnit* unit = l.newUnit<ProbeUnit>();
    m->addUnit(unit, pkg, "app", "u");
    unit->loaded = true;

    // The null callback matters when the show ends, not when it starts, so the unit is opened and
    // then finished.
    m->show(pkg, nullptr);
    ASSERT_TRUE(unit->isShowing());
    unit->finish(eAdsShowResult::Show, eAdsPlayResult::Done);
    EXPECT_FALSE(unit->isShowing());

    engine::testing::LogCapture log;
    // This second show works because the unit is still marked as loaded and the first show has
    // ended.
    m->show(pkg, [](eAdsShowResult, eAdsPlayResult) { throw std::runtime_error("caller broke"); });
    ASSERT_TRUE(unit->isShowing());
    // The exception has to stop inside the report and be logged with its message. If it got
    // through, the unit could be left marked as showing.
    EXPECT_NO_THROW(unit->finish(eAdsShowResult::Show, eAdsPlayResult::Done));
    EXPECT_FALSE(unit->isShowing());
    EXPECT_TRUE(log.contains("caller broke"));
}

// --- wrappers over the simulated network ------------------------------------

namespace {
// A Layer with one real interstitial and one real rewarded unit, each in its own package. The
// shared counter makes the ids 1 and 2 for the interstitial's package and unit, and 3 and 4 for
// the rewarded ones.
struct Wrappers : Layer {
    ADXAdMobInterstitial* interstitial = nullptr;
    TLib::ADXRewarded* rewarded = nullptr;
    int interstitialPkg = 0, rewardPkg = 0;
    std::vector<bool> closedWrites;

    Wrappers() {
        // The writer holds a pointer to this fixture, so the destructor must take it out again
        // before the fixture goes.
        TLib::ADX::closedWriter() = [this](bool v) { closedWrites.push_back(v); };
        auto* m = manager();
        m->initialize();
        interstitialPkg = m->addPackage<TLib::AdsPackage>();
        interstitial = newUnit<ADXAdMobInterstitial>();
        m->addUnit(interstitial, interstitialPkg, "app", "sim-interstitial-0");
        rewardPkg = m->addPackage<TLib::AdsPackage>();
        rewarded = newUnit<TLib::ADXRewarded>();
        m->addUnit(rewarded, rewardPkg, "app", "sim-rewarded-0");
    }
    ~Wrappers() { TLib::ADX::closedWriter() = nullptr; }

    // Loads and waits for the network's answer.
    bool load(TLib::AdsUnit* unit) {
        // False means that no advert was ready within 60 frames, which is how a failed load shows
        // up here.
        unit->request();
        return h.runUntil([&] { return unit->isLoaded(); }, 60);
    }
    // Shows a package and returns its result, or nothing if no callback came in time. The callback
    // writes to local variables by reference, so it must not arrive after the return; the 30 extra
    // frames also bring out a second call.
    std::optional<Result> showAndWait(int pkg, int maxFrames = 120) {
        std::optional<Result> result;
        int calls = 0;
        manager()->show(pkg, [&](eAdsShowResult s, eAdsPlayResult p) {
            result = Result(s, p);
            ++calls;
        });
        h.runUntil([&] { return result.has_value(); }, maxFrames);
        h.runFrames(30);  // nothing comes twice
        EXPECT_LE(calls, 1);
        return result;
    }
};
}  // namespace

TEST(AdsWrappers, EachScriptEndsTheShowWithItsResultAndTheNextLoadStarts) {
    struct Case {
        bool rewardedUnit;
        AdScript::Outcome outcome;
        Result expected;
    };
    // Only the rewarded unit tells a skipped advert apart, as Stop; for the interstitial, skipping
    // still counts as Done. A failure to show is Fail for both, and the show result stays Show in
    // all six rows.
    const Case cases[] = {
        {true, AdScript::Outcome::Rewarded, {eAdsShowResult::Show, eAdsPlayResult::Done}},
        {true, AdScript::Outcome::Skipped, {eAdsShowResult::Show, eAdsPlayResult::Stop}},
        {true, AdScript::Outcome::FailToShow, {eAdsShowResult::Show, eAdsPlayResult::Fail}},
        {false, AdScript::Outcome::Rewarded, {eAdsShowResult::Show, eAdsPlayResult::Done}},
        {false, AdScript::Outcome::Skipped, {eAdsShowResult::Show, eAdsPlayResult::Done}},
        {false, AdScript::Outcome::FailToShow, {eAdsShowResult::Show, eAdsPlayResult::Fail}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rewardedUnit ? "rewarded " : "interstitial ") +
                     std::to_string(static_cast<int>(c.outcome)));
        // A new fixture for each case, so that the recorded writes of one case do not show up in
        // the next.
        Wrappers w;
        AdNetwork::current().setScript(quick(c.outcome));
        // The two pointers have different types, so one is cast to the base class to give the
        // conditional a common type.
        TLib::AdsUnit* unit = c.rewardedUnit ? static_cast<TLib::AdsUnit*>(w.rewarded) : w.interstitial;
        ASSERT_TRUE(w.load(unit));
        // Taken after the first load, so the one extra load counted below can only be the one that
        // the end of the show started.
        const size_t loadsBefore = AdNetwork::current().loads().size();
        auto result = w.showAndWait(c.rewardedUnit ? w.rewardPkg : w.interstitialPkg);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, c.expected);
        EXPECT_FALSE(unit->isShowing());
        // The end of a show asks for the next advert.
        EXPECT_EQ(AdNetwork::current().loads().size(), loadsBefore + 1);
        // An advert that opens and closes writes false and then true. One that fails to show
        // writes nothing, so nothing is left waiting for a closing true.
        if (c.outcome != AdScript::Outcome::FailToShow) EXPECT_EQ(w.closedWrites, (std::vector<bool>{false, true}));
        else EXPECT_TRUE(w.closedWrites.empty());

        // The unit can show again.
        AdNetwork::current().setScript(quick(AdScript::Outcome::Rewarded));
        // No request is made here: the advert was already asked for at the end of the last show.
        // The new script still decides how it ends, so the outcome is taken when it is shown, not
        // when it is loaded.
        ASSERT_TRUE(w.h.runUntil([&] { return unit->isLoaded(); }, 60));
        auto again = w.showAndWait(c.rewardedUnit ? w.rewardPkg : w.interstitialPkg);
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, Result(eAdsShowResult::Show, eAdsPlayResult::Done));
    }
}

TEST(AdsWrappers, AFailedLoadOnlyClearsLoadingAndASecondRequestWhileLoadingAsksNothing) {
    Wrappers w;
    AdScript s = quick(AdScript::Outcome::FailToLoad);
    AdNetwork::current().setScript(s);
    w.rewarded->request();
    // The first request is still under way, so this one must not reach the network. Two requests
    // give one load.
    w.rewarded->request();
    EXPECT_TRUE(w.rewarded->isLoading());
    EXPECT_EQ(AdNetwork::current().loads().size(), 1u);
    EXPECT_TRUE(w.h.runUntil([&] { return !w.rewarded->isLoading(); }, 60));
    EXPECT_FALSE(w.rewarded->isLoaded());
    // The failed load left the unit without an advert, so the package finds nothing to show and
    // reports Exhausted.
    auto r = w.showAndWait(w.rewardPkg);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, Result(eAdsShowResult::Exhausted, eAdsPlayResult::None));

    // A fill rate of nothing fails the same way.
    s.outcome = AdScript::Outcome::Rewarded;
    s.fillRate = 0;
    AdNetwork::current().setScript(s);
    EXPECT_FALSE(w.load(w.interstitial));
}

TEST(AdsWrappers, AShowOfAnAdvertThatIsNotLoadedReportsFailAndReturnsFalse) {
    Wrappers w;
    std::optional<Result> r;
    // Called on the unit directly, past the package. The callback has run by the time show()
    // returns, and the result is Show with Fail, where a package would have reported Exhausted.
    EXPECT_FALSE(w.rewarded->show([&](eAdsShowResult s, eAdsPlayResult p) { r = Result(s, p); }));
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, Result(eAdsShowResult::Show, eAdsPlayResult::Fail));
    EXPECT_FALSE(w.rewarded->isShowing());
}

TEST(AdsWrappers, TheRequestAsksForNonPersonalisedAdvertsUnlessConsentWasGiven) {
    // Only state 1 counts as consent and leaves "npa" empty. The unknown state 0 and the state 2
    // both send "1".
    const std::pair<int, std::string> cases[] = {{0, "1"}, {1, ""}, {2, "1"}};
    for (const auto& [state, npa] : cases) {
        SCOPED_TRACE(state);
        Wrappers w;
        // The consent state has to be set before the request, which reads it while the load is
        // being put together. No frame runs in between, so a preset state must count at once.
        AdNetwork::current().startConsent("med", state, nullptr);
        w.interstitial->request();
        auto loads = AdNetwork::current().loads();
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].request.extra("npa"), npa);
        EXPECT_EQ(loads[0].unitId, "sim-interstitial-0");
        EXPECT_EQ(loads[0].format, AdFormat::Interstitial);
    }
}

TEST(AdsWrappers, APaidImpressionSendsTheRevenueEventWithItsFiveParameters) {
    Wrappers w;
    auto analytics = std::make_shared<engine::platform::MemoryAnalyticsService>();
    // The service has to be in place before initialize(), and the check has to finish before the
    // advert is shown, so that the event is sent to this recording service.
    engine::platform::AnalyticsService::set(analytics);
    FirebaseAnalytics::initialize(nullptr);
    analytics->waitForCheck();
    AdScript s = quick(AdScript::Outcome::Rewarded);
    // The amount is in millionths of the currency, so 4200 stands for 0.0042 EUR. It is passed on
    // as the whole number, without conversion.
    s.valueMicros = 4200;
    s.currencyCode = "EUR";
    AdNetwork::current().setScript(s);
    ASSERT_TRUE(w.load(w.rewarded));
    ASSERT_TRUE(w.showAndWait(w.rewardPkg));
    auto records = analytics->records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "paid_ad_impression");
    ASSERT_EQ(records[0].parameters.size(), 5u);
    // The parameters are checked by position, so their order matters. std::get throws if the value
    // has another type than the one named.
    EXPECT_EQ(std::get<int64_t>(records[0].parameters[0].value), 4200);
    EXPECT_EQ(std::get<std::string>(records[0].parameters[1].value), "EUR");
    EXPECT_EQ(std::get<std::string>(records[0].parameters[2].value), "Precise");
    EXPECT_EQ(std::get<std::string>(records[0].parameters[3].value), "sim-rewarded-0");
    EXPECT_EQ(std::get<std::string>(records[0].parameters[4].value), "WavemoorSimulatedAdapter");
}

// --- the simulated network itself --------------------------------------------

TEST(AdNetwork, EventsComeOnTheNetworkThreadAfterTheirLatencyInOrder) {
    engine::testing::Harness h;
    Reachability::setOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    AdScript s;
    // At 60 frames a second the load takes 30 frames. Nothing may be heard after 29, and "loaded"
    // must have come after 31.
    s.loadSeconds = 0.5;
    s.showSeconds = 1.0;
    AdNetwork::current().setScript(s);
    auto ad = AdNetwork::current().createAd(AdFormat::Rewarded, "u");
    std::vector<std::string> seen;
    std::vector<bool> onMain;
    // Notes each event together with whether it came on the main thread, so that order and thread
    // can be checked from one run.
    auto note = [&](std::string what) {
        seen.push_back(std::move(what));
        onMain.push_back(engine::Application::isMainThread());
    };
    engine::platform::NetworkAd::Handlers handlers;
    handlers.loaded = [&] { note("loaded"); };
    handlers.opening = [&] { note("opening"); };
    handlers.paid = [&](const engine::platform::AdValue&) { note("paid"); };
    handlers.rewarded = [&](double, const std::string&) { note("rewarded"); };
    handlers.closed = [&] { note("closed"); };
    ad->setHandlers(handlers);
    ad->load({});
    h.runFrames(29);  // 0.48 s
    EXPECT_TRUE(seen.empty());
    h.runFrames(2);
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->isLoaded());
    ad->show();
    EXPECT_FALSE(ad->isLoaded());  // used up
    // The show lasts 1 s, or 60 frames. One more frame lets the closing event come in.
    h.runFrames(61);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening", "paid", "rewarded", "closed"}));
    // None of the handlers may run on the main thread, so code that listens to the network has to
    // bring its work over to the main thread itself.
    for (bool m : onMain) EXPECT_FALSE(m);
    EXPECT_EQ(AdNetwork::current().shows(), std::vector<std::string>{"u"});

    // Offline every load fails; a destroyed advert hears nothing more.
    std::string error;
    handlers.failedToLoad = [&](const std::string& e) { error = e; };
    // The handlers are passed again because failedToLoad was added after the first time.
    ad->setHandlers(handlers);
    Reachability::setOverride(NetworkReachability::NotReachable);
    ad->load({});
    h.runFrames(40);
    EXPECT_EQ(error, "Network error");
    Reachability::setOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    ad->load({});
    // Destroyed while the load is still under way. The 40 frames after it are longer than the 30
    // the load would take, so a late event would be noticed.
    ad->destroy();
    seen.clear();
    h.runFrames(40);
    EXPECT_TRUE(seen.empty());
    Reachability::setOverride(std::nullopt);
}

TEST(AdNetwork, ConsentComesFromThePresetTheStoredAnswerOrThePlayer) {
    // Stands in for the consent dialog. It keeps the answer function instead of calling it, so the
    // test decides when the player answers.
    struct Asker : engine::platform::AdPresenter {
        std::function<void(int)> pending;
        int asked = 0;
        void present(std::shared_ptr<engine::platform::AdShowSession>) override {}
        void askConsent(std::function<void(int)> answer) override {
            ++asked;
            pending = std::move(answer);
        }
    };
    engine::testing::Harness h;
    auto& net = AdNetwork::current();
    int completed = 0;
    auto done = [&](const std::string&) { ++completed; };

    // Nobody to ask: unknown.
    net.startConsent("med", std::nullopt, done);
    h.runFrame();
    // With no preset, no stored answer and no presenter, the state stays at 0, but the completion
    // is still called so that the caller can go on.
    EXPECT_EQ(net.consentState(), 0);
    EXPECT_EQ(completed, 1);

    // The player answers; the answer is kept for the next run.
    auto asker = std::make_shared<Asker>();
    net.setPresenter(asker);
    net.startConsent("med", std::nullopt, done);
    h.runFrames(3);
    EXPECT_EQ(asker->asked, 1);
    EXPECT_EQ(completed, 1);  // waits for the player
    // Calling the kept function is the player's answer. The completion follows within a frame, and
    // the answer is written to the consent file.
    asker->pending(2);
    h.runFrame();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(net.consentState(), 2);
    EXPECT_TRUE(engine::platform::Files::exists(engine::platform::DataFolder::path() / AdNetwork::kConsentFile));

    net.startConsent("med", std::nullopt, done);
    h.runFrame();
    // The stored answer is used this time, so the dialog does not come up again, while the
    // completion is called as before.
    EXPECT_EQ(asker->asked, 1);  // not asked again
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(net.mediationId(), "med");

    // A preset state asks nobody.
    net.startConsent("med", 1, done);
    h.runFrame();
    // The preset 1 goes before the stored answer 2.
    EXPECT_EQ(net.consentState(), 1);
    EXPECT_EQ(asker->asked, 1);
}
