// Two clients of one game-service store served on loopback: two devices
// signed in to one account at the same time, their conflicting saves, the
// cloud save through the game, and what the wire lets through.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/LoopbackGameService.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/WebRequest.h"
#include "engine/testing/Harness.h"
#include "services/social/GameSocialManager.h"
#include "tests/services/social/GameServiceServer.h"

using namespace engine::platform;

namespace {

// Runs game-service clients over real HTTP against a server that the fixture starts on loopback,
// with one store behind it as the shared state. The client calls answer through callbacks, so each
// helper starts a call and then runs frames until the callback has filled an optional. A client
// signs in first, then opens a saved game, and the metadata from that open is what it commits or
// reads with. Other tests send raw requests to see what the server and the client refuse.
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

struct GameServiceLoopback : ::testing::Test {
    // Declared before the server, whose store folder is built from this harness's data folder;
    // members are initialized in the order of declaration.
    engine::testing::Harness h;
    socialtest::GameServiceServer server{h.dataDir() / "served-store"};
    std::string base;

    void SetUp() override {
        base = server.start();
        // A fatal failure here keeps the test body from running without a server.
        ASSERT_FALSE(base.empty());
        // The requests have to leave through a real transport to reach the server.
        WebRequests::set(std::make_shared<CurlWebRequests>());
        // Reports a network whatever the machine's own connection is, so the result does not
        // depend on where the test runs.
        Reachability::setOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        // Both settings are static and would outlast the fixture, so they are undone for the tests
        // that follow.
        Reachability::setOverride(std::nullopt);
        WebRequests::set(nullptr);
    }

    // Frames with a little real time between them, until done (at most 5 s).
    bool runUntil(const std::function<bool()>& done) {
        // A steady clock, so a change of the system time can neither stretch nor cut the limit.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            h.runFrame();
            // The server and the transfer need real time; without the pause the loop would only
            // burn through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so a condition met by the last frame still counts after the time has run
        // out.
        return done();
    }

    // Every call makes a separate client with its own sign-in, all pointing at the one served
    // store.
    std::shared_ptr<LoopbackGameService> client() {
        auto c = std::make_shared<LoopbackGameService>(base);
        GameServiceConfig config;
        config.enableSavedGames = true;
        c->initializeInstance(config);
        return c;
    }
    bool signIn(GameService& c) {
        std::optional<bool> ok;
        c.authenticate([&](bool success, const std::string&) { ok = success; });
        // An unanswered call and a refused one both give false. The order matters: the value is
        // read only once it is known to be there.
        return runUntil([&] { return ok.has_value(); }) && *ok;
    }
    SavedGameMetadata open(GameService& c) {
        std::optional<SavedGameRequestStatus> status;
        SavedGameMetadata m;
        // The strategy is handed over at the open, because that is where two rival commits are
        // settled, not at the commit.
        c.open("WavemoorData_001", DataSource::ReadNetworkOnly, ConflictResolutionStrategy::UseLongestPlaytime,
               [&](SavedGameRequestStatus s, const SavedGameMetadata& opened) {
                   status = s;
                   m = opened;
               });
        EXPECT_TRUE(runUntil([&] { return status.has_value(); }));
        EXPECT_EQ(status, SavedGameRequestStatus::Success);
        return m;
    }
    // The metadata ties the commit to the version that was opened, which is how two devices can
    // come to rival each other.
    SavedGameRequestStatus commit(GameService& c, const SavedGameMetadata& m, int64_t played, const std::string& d) {
        std::optional<SavedGameRequestStatus> status;
        SavedGameMetadataUpdate update;
        update.playedTimeTicks = played;
        // Spaces, colons, a plus and an ampersand have a meaning of their own in addresses and
        // forms. The conflict test checks that they come back unchanged.
        update.description = "saved at 2026-06-01 09:30:00 +01:00 & more";
        c.commitUpdate(m, update, bytes(d), [&](SavedGameRequestStatus s, const SavedGameMetadata&) { status = s; });
        EXPECT_TRUE(runUntil([&] { return status.has_value(); }));
        // If no answer came, InternalError stands in, so the caller's comparison with Success
        // fails as well.
        return status.value_or(SavedGameRequestStatus::InternalError);
    }
    std::vector<uint8_t> read(GameService& c, const SavedGameMetadata& m) {
        std::optional<SavedGameRequestStatus> status;
        std::vector<uint8_t> data;
        c.readBinaryData(m, [&](SavedGameRequestStatus s, const std::vector<uint8_t>& d) {
            status = s;
            data = d;
        });
        // Waits for the status, not for data, since an empty result is a valid answer for a game
        // never saved.
        EXPECT_TRUE(runUntil([&] { return status.has_value(); }));
        EXPECT_EQ(status, SavedGameRequestStatus::Success);
        return data;
    }
};

}  // namespace

// Both devices open the same version and both commit; the next open on
// either keeps the longer played time, whichever committed last.
TEST_F(GameServiceLoopback, TwoClientsOfOneStoreResolveTheirConflictByPlayedTime) {
    auto one = client();
    auto two = client();
    ASSERT_TRUE(signIn(*one));
    ASSERT_TRUE(signIn(*two));
    EXPECT_EQ(one->player()->id, two->player()->id) << "one account";
    const auto openedByOne = open(*one);
    // Opened before either commit, so both devices start from the same version. Had the second
    // opened after the first commit, there would be no conflict.
    const auto openedByTwo = open(*two);
    // Version 0 means nothing has been committed yet, and reading it succeeds with no bytes.
    EXPECT_EQ(openedByOne.version, 0);
    EXPECT_EQ(read(*one, openedByOne), std::vector<uint8_t>{});
    EXPECT_EQ(commit(*one, openedByOne, 2000, "from one"), SavedGameRequestStatus::Success);
    // Accepted although the first device has already committed. It comes last with the shorter
    // time, 1000 against 2000, so a rule of the last write winning would show up below.
    EXPECT_EQ(commit(*two, openedByTwo, 1000, "from two"), SavedGameRequestStatus::Success);

    // Opened by the device whose save loses, so it must receive the other one's time, description
    // and data.
    const auto resolved = open(*two);
    EXPECT_EQ(resolved.totalTimePlayedTicks, 2000);
    EXPECT_EQ(resolved.description, "saved at 2026-06-01 09:30:00 +01:00 & more");
    EXPECT_EQ(read(*two, resolved), bytes("from one"));
    // The other device sees the same version, so the settled result was stored and not worked out
    // anew at each open.
    EXPECT_EQ(open(*one).version, resolved.version);
}

// The game's cloud save on one client, its load on the other.
TEST_F(GameServiceLoopback, TheCloudSaveOfOneClientLoadsOnTheOther) {
    GameService::set(client());
    GameSocialManager* social = GameSocialManager::instance();
    social->initActivePlatforms();
    std::optional<eSocialResult> saved;
    social->saveData([&](eSocialResult r) { saved = r; }, bytes("the whole blob"));
    ASSERT_TRUE(runUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(saved, eSocialResult::Success);

    // Removes the first manager, so that instance() builds a new one for the second client, as on
    // another device.
    engine::destroyImmediate(social->entity());
    GameService::set(client());
    social = GameSocialManager::instance();
    social->initActivePlatforms();
    std::optional<eSocialResult> loaded;
    std::vector<uint8_t> blob;
    social->loadData([&](eSocialResult r, const std::vector<uint8_t>& d) {
        loaded = r;
        blob = d;
    });
    ASSERT_TRUE(runUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(loaded, eSocialResult::Success);
    EXPECT_EQ(blob, bytes("the whole blob"));

    // The session token went in a header only: in no address and no log line.
    const std::string token = server.lastToken();
    // Checks that there is a full token first; the search below would mean little with a partial
    // one.
    ASSERT_EQ(token.size(), 32u);
    for (const auto& r : WebRequests::current().recorded()) EXPECT_EQ(r.url.find(token), std::string::npos) << r.url;
}

TEST_F(GameServiceLoopback, TheWireRefusesUnknownTokensAndNamesThatLeaveTheStore) {
    auto one = client();
    // Starts before the sign-in, so whatever is logged while the token is handed out is captured
    // too.
    engine::testing::LogCapture log;
    ASSERT_TRUE(signIn(*one));
    EXPECT_FALSE(log.contains(server.lastToken()));
    struct Case {
        std::string path;
        bool withToken;
        long status;  // 0: refused as a bad request or an unknown address, whichever the server sees first
    };
    // The first two rows share a path, so the token alone decides between 401 and 200. In the
    // others %2F stands for a slash and %2E for a dot: the third name decodes to ../../escape, and
    // the fourth to two dots.
    const std::vector<Case> cases = {
        {"/games/WavemoorData_001", false, 401},
        {"/games/WavemoorData_001", true, 200},
        {"/games/..%2F..%2Fescape", true, 0},
        {"/games/%2E%2E", true, 400},
        {"/games/%2Ehidden/data?version=1", true, 400},
        {"/games/WavemoorData_001/data?version=..%2Fx", true, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WebRequestOptions options;
        options.headers.push_back({"Authorization", "Bearer " + (c.withToken ? server.lastToken() : "bogus")});
        auto op = WebRequests::current().send(base + c.path, options);
        ASSERT_TRUE(runUntil([&] { return op->isDone(); }));
        // A status of 0 selects the looser check, where either 400 or 404 will do.
        if (c.status) {
            EXPECT_EQ(op->response().status, c.status);
        } else {
            EXPECT_TRUE(op->response().status == 400 || op->response().status == 404) << op->response().status;
        }
    }
    WebRequestOptions options;
    options.method = "POST";
    options.headers.push_back({"Authorization", "Bearer " + server.lastToken()});
    options.body = "x";
    // Repeats the attempt with a write, where the name decodes to ../escape.
    auto op = WebRequests::current().send(base + "/games/..%2Fescape/commit?version=0", options);
    ASSERT_TRUE(runUntil([&] { return op->isDone(); }));
    EXPECT_TRUE(op->response().status == 400 || op->response().status == 404) << op->response().status;
    // The status would not reveal something written before the refusal, so the disk is looked at
    // as well.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "escape"));
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "served-store" / "players" / "escape"));
}

// The token crosses the wire in the clear, so only this machine is spoken to.
TEST_F(GameServiceLoopback, OnlyLoopbackAddressesAreSpokenTo) {
    struct Case {
        const char* url;
        bool loopback;
    };
    // A loopback host without a port is refused. Text before an @ is user information, so the host
    // is what follows it, and a longer name that merely begins with the loopback address is a
    // different host. Comparing only the start of the address would let both through.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080", true},         {"http://localhost:1/", true},
        {"http://[::1]:65535", true},            {"http://127.0.0.1", false},
        {"http://127.0.0.1:80@evil.test", false}, {"http://127.0.0.1.evil.test:80", false},
        {"https://example.com", false},          {"http://10.0.0.2:80", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LoopbackGameService::isLoopbackUrl(c.url), c.loopback) << c.url;
    // Plain HTTP with a port, so only the host sets it apart from the accepted addresses.
    auto remote = std::make_shared<LoopbackGameService>("http://example.com:80");
    remote->initializeInstance({true});
    // Emptied just before the call, so an empty record afterwards shows that nothing was sent.
    WebRequests::current().clearRecorded();
    std::optional<bool> ok;
    remote->authenticate([&](bool success, const std::string&) { ok = success; });
    ASSERT_TRUE(runUntil([&] { return ok.has_value(); }));
    // The refusal still arrives through the callback, so a caller is not left waiting.
    EXPECT_FALSE(*ok);
    EXPECT_TRUE(WebRequests::current().recorded().empty());
}
