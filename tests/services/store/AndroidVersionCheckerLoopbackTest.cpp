// The store version check against a store page served on loopback.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

#include "engine/Application.h"
#include "engine/core/Entity.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "services/store/AndroidVersionChecker.h"
#include "tests/engine/platform/LoopbackServer.h"

using engine::platform::Preferences;
using TLib::AndroidVersionChecker;

namespace {

// The store page's markup around the version, as the cut expects it.
std::string page(const std::string& version) {
    // The version sits in the inner span. The 200 trailing spaces keep the page long enough for
    // the cut: a case below has the markers but a shorter text, and it yields no version.
    return "<html><div>Updated</div><div class=\"hAyfc\"><div class=\"BgcNfc\">Current Version</div>"
           "<span class=\"htlgb\"><div class=\"IQ1z0d\"><span class=\"htlgb\">" +
           version + "</span></div></span></div>" + std::string(200, ' ') + "</html>";
}

// One checker wired to one loopback page. The body is shared between the test, which replaces it
// through serve(), and the server's handler, so both take the mutex. The constructor changes
// process-wide settings that the destructor puts back.
struct Store {
    engine::testing::Harness h;
    std::mutex mutex;
    std::string body = page("1.0.0");
    loopback::Server<> server;  // after what its handlers read: it stops (joins) first
    std::string base;
    AndroidVersionChecker* checker = nullptr;

    Store() {
        server.routes().Get("/details", [this](const httplib::Request& req, httplib::Response& res) {
            // The wait comes before the lock, so a slow request does not hold up serve(). Three
            // seconds outlast the 2 s timeout the tests pass.
            if (req.get_param_value("id") == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(3000));
            std::lock_guard lock(mutex);
            res.set_content(body, "text/html");
        });
        base = server.start();
        engine::platform::WebRequests::set(std::make_shared<engine::platform::CurlWebRequests>());
        // Pins the network state so that the outcome does not depend on the machine running the
        // test.
        engine::platform::Reachability::setOverride(
            engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The prefix ends at "id=" because the checker appends the application identifier itself.
        AndroidVersionChecker::setStorePagePrefix(base + "/details?id=");
        checker = engine::Entity::create("Checker")->addComponent<AndroidVersionChecker>();
    }
    // Runs before the members go, so the web requests are dropped while the server is still up.
    // The identifier is put back because the slow-store test changes it.
    ~Store() {
        engine::Application::settings().identifier = "com.wavemoor.game";
        engine::platform::Reachability::setOverride(std::nullopt);
        engine::platform::WebRequests::set(nullptr);
    }
    void serve(const std::string& b) {
        std::lock_guard lock(mutex);
        body = b;
    }
    struct Result {
        int calls = 0;
        bool need = false;
        std::optional<std::string> version;
    };
    // Starts one check and runs frames until the callback answers. Without an answer the loop
    // gives up after 5 s of wall time and calls stays 0.
    Result check(int maxCheckCount) {
        Result r;
        checker->check(maxCheckCount, 2.f, [&r](bool need, std::optional<std::string> v) {
            ++r.calls;
            r.need = need;
            r.version = v;
        });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (r.calls == 0 && std::chrono::steady_clock::now() < end) {
            h.runFrame();
            // Gives the server thread and the transfer real time between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A few frames past the answer, so that a second callback would show up in calls.
        h.runFrames(3);
        return r;
    }
};

}  // namespace

TEST(AndroidVersionCheckerLoopback, ComparesTheStoreVersionNumberWithTheApps) {
    Store s;
    ASSERT_FALSE(s.base.empty());
    // The expected results below hold only against this app version.
    ASSERT_EQ(engine::Application::settings().version, "1.0.0");
    struct Case {
        const char* name;
        std::string body;
        bool need;
        // The key is the version text just as cut from the page, so "1.0.0 " keeps its trailing
        // space.
        std::optional<std::string> storedKey;  // the counter written, if any
    };
    const Case cases[] = {
        {"equal", page("1.0.0"), false, "1.0.0"},
        {"older", page("0.9.9"), false, "0.9.9"},
        {"newer", page("1.2.0"), true, "1.2.0"},
        {"newer by number, not by text", page("1.0.10"), true, "1.0.10"},
        {"equal with a trailing space", page("1.0.0 "), false, "1.0.0 "},
        {"no markers", "<html>maintenance</html>", false, std::nullopt},
        {"too short for the cut", "Current Version<span class=\"htlgb\">1.2.0</span>", false, std::nullopt},
        {"not a version", page("<b>x</b>"), false, std::nullopt},
        {"words", page("Varies with device"), false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.serve(c.body);
        Preferences::reset();
        // The cases without a key look at the whole file, so a counter left by an earlier case
        // would fail them.
        std::filesystem::remove(s.h.dataDir() / "prefs.json");
        auto r = s.check(3);
        EXPECT_EQ(r.calls, 1) << "answers exactly once";
        EXPECT_EQ(r.need, c.need);
        // The version is handed over only with a prompt; an equal or older one arrives as nullopt.
        EXPECT_EQ(r.version.has_value(), c.need);
        if (c.need) {
            EXPECT_EQ(r.version, c.storedKey);
        }
        // The counter is written even when no prompt is needed: 0.9.9 answers false and still
        // counts 1.
        if (c.storedKey) {
            EXPECT_EQ(Preferences::getInt(*c.storedKey), 1);
        } else {
            // A wrongly written key could have any name, so the whole file is checked instead of
            // one key.
            auto file = engine::platform::Files::read(s.h.dataDir() / "prefs.json");
            EXPECT_TRUE(!file || *file == "{}") << "page text never becomes a key: " << file.value_or("");
        }
    }
    const auto recorded = engine::platform::WebRequests::current().recorded();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded[0].url, s.base + "/details?id=com.wavemoor.game&hl=en");
}

TEST(AndroidVersionCheckerLoopback, CountsPromptsPerStoreVersion) {
    Store s;
    ASSERT_FALSE(s.base.empty());
    s.serve(page("1.1.0"));
    std::vector<bool> answers;
    for (int i = 0; i < 5; ++i) answers.push_back(s.check(3).need);
    // With a limit of 3 the counter goes 1, 2, 3 over the prompted checks; the last two answer
    // false and leave it at 3.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Preferences::getInt("1.1.0"), 3);

    s.serve(page("1.2.0"));  // a new version starts its own count; the old one stays
    EXPECT_TRUE(s.check(3).need);
    EXPECT_EQ(Preferences::getInt("1.2.0"), 1);
    EXPECT_EQ(Preferences::getInt("1.1.0"), 3);

    s.serve(page("1.3.0"));  // a limit of 0 still lets the first read through once
    EXPECT_TRUE(s.check(0).need);
    EXPECT_FALSE(s.check(0).need);
}

TEST(AndroidVersionCheckerLoopback, ASlowStoreTimesOutAfterTwoSecondsOfRealTimeWithGameTimeStopped) {
    Store s;
    ASSERT_FALSE(s.base.empty());
    // The identifier becomes the id in the request, which sends the handler into its 3 s wait.
    engine::Application::settings().identifier = "slow";
    Store::Result r;
    s.checker->check(3, 2.f, [&r](bool need, std::optional<std::string> v) {
        ++r.calls;
        r.need = need;
        r.version = v;
    });
    // Stopping scaled time shows that the timeout does not run on it.
    engine::Time::setTimeScale(0);
    s.h.runFrames(115);  // 1.92 s
    EXPECT_EQ(r.calls, 0);
    // 125 frames in all, about 2.08 s at 60 per second, just past the 2 s limit.
    s.h.runFrames(10);
    engine::Time::setTimeScale(1);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.need);
    EXPECT_FALSE(r.version);
    EXPECT_EQ(engine::platform::WebRequests::current().inFlight(), 0u) << "the page request is aborted";
    // The delayed page carries 1.0.0, so this key would exist had its text been processed.
    EXPECT_FALSE(Preferences::hasKey("1.0.0"));
}

TEST(AndroidVersionChecker, OfflineAnswersAtOnceWithoutARequest) {
    engine::testing::Harness h;
    auto web = std::make_shared<engine::platform::CurlWebRequests>();
    engine::platform::WebRequests::set(web);
    engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::NotReachable);
    auto* checker = engine::Entity::create("Checker")->addComponent<AndroidVersionChecker>();
    int calls = 0;
    // No frame runs before the count is read, so the callback has to come from inside check()
    // itself.
    checker->check(3, 2.f, [&](bool need, std::optional<std::string>) {
        ++calls;
        EXPECT_FALSE(need);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(web->recorded().empty());
    // Both overrides are process-wide and would otherwise reach later tests.
    engine::platform::Reachability::setOverride(std::nullopt);
    engine::platform::WebRequests::set(nullptr);
}
