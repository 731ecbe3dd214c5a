// The request layer and TimeOutWWW against a loopback server: queue order,
// one request a frame, time-outs on real time, failed parses, the sealed
// envelope, answers on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/platform/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "framework/core/io/Base64.h"
#include "services/net/RealServer.h"
#include "services/net/ServerManager.h"
#include "services/net/TimeOutWWW.h"
#include "tests/engine/platform/LoopbackServer.h"

namespace {

// Deriving from the template with its own name gives these tests a manager type of their own
// behind instance().
class LoopServerManager : public TLib::ServerManager<LoopServerManager> {};

// Set once the loopback server runs and cleared when it goes. The servers below read it whenever
// they build an address, so it must be filled before a request is sent.
std::string g_base;  // the loopback address of the running test

// 32 bytes in Base64. The /sealed route and the client must use the same key, or neither can open
// what the other sealed.
const std::string kKey = TLib::Base64::encode(std::string(32, 'k'));

// Talks to the loopback server over plain http. It has parsers for protocols 7 to 10, so 11 is the
// number to use for a missing parser.
class PlainServer : public TLib::RealServer {
public:
    PlainServer() {
        m_isHttps = false;
        addProtocolParser<TLib::S2C>(7);
        addProtocolParser<TLib::S2C>(8);
        addProtocolParser<TLib::S2C>(9);
        addProtocolParser<TLib::S2C>(10);
    }
    std::string getUrl() const override { return g_base + path; }
    void sealed(bool on) { m_isCrypt = on; }
    // Open to the tests: getUrl() reads it on each call, so a test can switch routes after the
    // server object was created.
    std::string path = "/api";
};

class HttpsServer : public TLib::RealServer {
public:
    std::string getUrl() const override { return g_base + "/api"; }
};

// Starts a loopback server with one route per behaviour and real curl transfers towards it. The
// routes are registered before the server starts, and the address is known only after that.
struct Loop {
    engine::testing::Harness h;
    loopback::Server<> server;
    // The route handlers run on the server's own threads, so they add to the list under this lock.
    std::mutex mutex;
    std::vector<int> arrived;  // pids in the order the server saw them

    Loop() {
        server.routes().Post("/api", [this](const httplib::Request& req, httplib::Response& res) {
            auto j = nlohmann::json::parse(req.body, nullptr, false);
            // With exceptions switched off, a body that is not JSON gives a value that is no
            // object. Such a body is recorded as -100, which no packet here uses.
            const int pid = j.is_object() && j.contains("pid") ? j["pid"].get<int>() : -100;
            {
                std::lock_guard lock(mutex);
                arrived.push_back(pid);
            }
            if (pid == 8) return res.set_content("not json", "application/json");
            if (pid == 9) {
                res.status = 500;
                return res.set_content("{}", "application/json");
            }
            res.set_content(R"({"pid":)" + std::to_string(pid) + R"(,"error":0})", "application/json");
        });
        server.routes().Post("/sealed", [](const httplib::Request& req, httplib::Response& res) {
            auto j = nlohmann::json::parse(req.body, nullptr, false);
            const std::string inner = TLib::Server::open(j.value("data", ""), kKey);
            auto packet = nlohmann::json::parse(inner, nullptr, false);
            const int pid = packet.is_object() ? packet.value("pid", -1) : -1;
            std::string answer = TLib::Server::seal(R"({"pid":)" + std::to_string(pid) + R"(,"error":0})", kKey);
            // Swaps the middle character for one that is certain to differ: an A becomes B,
            // anything else becomes A.
            if (pid == 10) answer[answer.size() / 2] = answer[answer.size() / 2] == 'A' ? 'B' : 'A';  // tampered
            res.set_content(answer, "text/plain");
        });
        // Sleeps longer than the 2 s time-out tested against it, so a late answer cannot be
        // mistaken for one in time.
        server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content("late", "text/plain");
        });
        // 1.5 s lies above both the 0.3 s time-out and the 1.4 s limit of its test, so an answer
        // that meets the limit cannot have come from here.
        server.routes().Post("/hold", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("{}", "application/json");
        });
        server.routes().Get(
            "/quick", [](const httplib::Request&, httplib::Response& res) { res.set_content("page", "text/plain"); });
        // An empty address means that there is no server to talk to, which is why the tests that
        // need one check it first.
        g_base = server.start();
        engine::platform::WebRequests::set(std::make_shared<engine::platform::CurlWebRequests>());
    }
    ~Loop() {
        engine::platform::WebRequests::set(nullptr);
        g_base.clear();
    }

    // Frames with a little real time between them, until done or a few seconds passed.
    bool runUntil(const std::function<bool()>& done) {
        // Measured on the real clock, since the transfers run in real time however many frames
        // pass. On a time-out the result is false, so callers assert it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            h.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

// The numbers tell the cases apart: -2 was never filled in, -3 is an answer without a packet, and
// -1 is the failure reported by the request layer.
struct Answer {
    int pid = -2;
    int error = -2;
    std::thread::id thread;
};

// Holds the vector by reference, so it must outlive the requests. The thread id is taken inside
// the callback, which shows where the answer was delivered.
TLib::Server::Callback recordInto(std::vector<Answer>& answers) {
    return [&answers](std::shared_ptr<TLib::S2C> r) {
        answers.push_back({r ? r->pid : -3, r ? r->error : -3, std::this_thread::get_id()});
    };
}

}  // namespace

TEST(RequestLayerLoopback, RequestsGoOneAFrameInQueueOrderAndAnswerOnTheMainThread) {
    Loop f;
    ASSERT_FALSE(g_base.empty());
    auto* manager = LoopServerManager::instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->createServer<PlainServer>(LoopServerManager::eType::Real), nullptr);
    std::vector<Answer> answers;
    TLib::C2S first(7), second(10);
    manager->request(LoopServerManager::eType::Real, first, recordInto(answers));
    manager->request(LoopServerManager::eType::Real, second, recordInto(answers));
    // Both requests are still waiting: request() queues them, and they leave as frames run.
    EXPECT_EQ(manager->queued(), 2u);

    f.h.runFrame();
    EXPECT_EQ(engine::platform::WebRequests::current().recorded().size(), 1u) << "one request leaves per frame";
    f.h.runFrame();
    EXPECT_EQ(engine::platform::WebRequests::current().recorded().size(), 2u);
    EXPECT_EQ(manager->queued(), 0u);

    ASSERT_TRUE(f.runUntil([&] { return answers.size() == 2; }));
    // Compared once both answers are in, when both handlers have stored their number. Protocol 10
    // gets a normal answer on this route; its tampering belongs to /sealed.
    EXPECT_EQ(f.arrived, (std::vector<int>{7, 10}));
    for (const auto& a : answers) {
        EXPECT_EQ(a.error, 0);
        EXPECT_EQ(a.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(answers[0].pid, 7);
    EXPECT_EQ(answers[1].pid, 10);
}

TEST(RequestLayerLoopback, FailuresAnswerMinusOne) {
    Loop f;
    ASSERT_FALSE(g_base.empty());
    auto* manager = LoopServerManager::instance();
    manager->createServer<PlainServer>(LoopServerManager::eType::Real);
    struct Case {
        const char* name;
        int pid;
    };
    // 8: an answer that does not parse; 9: status 500; 11: no parser for the protocol.
    for (const Case& c : {Case{"unparsable", 8}, Case{"status 500", 9}, Case{"no parser", 11}}) {
        SCOPED_TRACE(c.name);
        std::vector<Answer> answers;
        TLib::C2S packet(c.pid);
        manager->request(LoopServerManager::eType::Real, packet, recordInto(answers));
        ASSERT_TRUE(f.runUntil([&] { return !answers.empty(); }));
        // Runs on after the first answer, so that a second callback for the same failure would
        // show up in the size check.
        f.h.runFrames(3);
        ASSERT_EQ(answers.size(), 1u) << "answered once";
        EXPECT_EQ(answers[0].error, -1);
        EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
    }
}

TEST(RequestLayerLoopback, ProtocolZeroIsNeverQueuedAndAnswersMinusOneOnALaterFrame) {
    Loop f;
    auto* manager = LoopServerManager::instance();
    manager->createServer<PlainServer>(LoopServerManager::eType::Real);
    std::vector<Answer> answers;
    TLib::C2S zero(0);
    engine::testing::LogCapture log;
    manager->request(LoopServerManager::eType::Real, zero, recordInto(answers));
    EXPECT_EQ(manager->queued(), 0u);
    EXPECT_TRUE(answers.empty()) << "never inside request()";
    EXPECT_TRUE(log.contains("Invalid packet, protocol is zero"));
    // The refusal is handed over by the next frame, so a caller is not called back while still
    // inside request().
    f.h.runFrame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, -1);
    EXPECT_TRUE(engine::platform::WebRequests::current().recorded().empty());
}

TEST(RequestLayerLoopback, HttpsIsRequiredByDefault) {
    Loop f;
    ASSERT_FALSE(g_base.empty());  // an http:// address
    auto* manager = LoopServerManager::instance();
    manager->createServer<HttpsServer>(LoopServerManager::eType::Real);
    std::vector<Answer> answers;
    TLib::C2S packet(7);
    manager->request(LoopServerManager::eType::Real, packet, recordInto(answers));
    // Two frames without waiting are enough, because the refusal does not depend on any network
    // traffic.
    f.h.runFrames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, -1);
    EXPECT_TRUE(engine::platform::WebRequests::current().recorded().empty()) << "nothing went out in the clear";
}

TEST(RequestLayerLoopback, SealedEnvelopeTravelsBothWaysAndATamperedAnswerFails) {
    Loop f;
    ASSERT_FALSE(g_base.empty());
    auto* manager = LoopServerManager::instance();
    TLib::Server::Crypt crypt{"", kKey};
    auto* server = manager->createServer<PlainServer>(LoopServerManager::eType::Real, &crypt);
    // Sealing and the route have to be set before the requests go out, as the /sealed route
    // answers with pid -1 to a body it cannot open.
    server->sealed(true);
    server->path = "/sealed";
    std::vector<Answer> answers;
    TLib::C2S good(7), tampered(10);
    engine::testing::LogCapture log;
    manager->request(LoopServerManager::eType::Real, good, recordInto(answers));
    manager->request(LoopServerManager::eType::Real, tampered, recordInto(answers));
    ASSERT_TRUE(f.runUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0].pid, 7);
    EXPECT_EQ(answers[0].error, 0);
    EXPECT_EQ(answers[1].error, -1);
    // The text is part of both opened answers, so finding it in the log would mean that decrypted
    // content had been written there.
    EXPECT_FALSE(log.contains(R"("error":0)")) << "no opened body in the log";
}

TEST(RequestLayerLoopback, RealServerTimesOutOnRealTime) {
    Loop f;
    ASSERT_FALSE(g_base.empty());
    auto* manager = LoopServerManager::instance();
    auto* server = manager->createServer<PlainServer>(LoopServerManager::eType::Real);
    server->setTimeout(0.3);
    server->path = "/hold";
    std::vector<Answer> answers;
    TLib::C2S packet(7);
    const auto start = std::chrono::steady_clock::now();
    manager->request(LoopServerManager::eType::Real, packet, recordInto(answers));
    ASSERT_TRUE(f.runUntil([&] { return !answers.empty(); }));
    // Below the 1.5 s that /hold sleeps, so the failure must come from the client's 0.3 s
    // time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));
    EXPECT_EQ(answers[0].error, -1);
}

TEST(TimeOutWWW, TimesOutOnRealTimeWhileGameTimeStandsStillAndAbortsTheRequest) {
    Loop f;
    ASSERT_FALSE(g_base.empty());
    // Stops game time, so a time-out counted on scaled time would not be reached and the loop
    // below would end at its limit of 200 frames.
    engine::Time::setTimeScale(0);
    TLib::TimeOutWWW www(g_base + "/slow", 2.f);
    int frames = 0;
    while (www.keepWaiting() && frames < 200) {
        f.h.runFrame();  // 1/60 s of real frame time each
        ++frames;
    }
    engine::Time::setTimeScale(1);
    EXPECT_TRUE(www.timedOut());
    // 2 s at 1/60 s a frame is 120 frames; the upper bound of 122 leaves room for rounding and for
    // the frame that notices it.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 122);
    EXPECT_FALSE(www.succeeded());
    EXPECT_TRUE(www.request()->isDone());
    EXPECT_EQ(www.request()->response().error, "aborted");
    EXPECT_EQ(engine::platform::WebRequests::current().inFlight(), 0u) << "the transfer is stopped";
}

TEST(TimeOutWWW, AnAnswerInTimeIsKeptAndZeroNeverTimesOut) {
    Loop f;
    ASSERT_FALSE(g_base.empty());
    // The same page is fetched with a 2 s limit and with 0, which means no limit; read as "expired
    // at once", 0 would fail the second round.
    for (float timeout : {2.f, 0.f}) {
        TLib::TimeOutWWW www(g_base + "/quick", timeout);
        ASSERT_TRUE(f.runUntil([&] { return !www.keepWaiting(); }));
        EXPECT_FALSE(www.timedOut());
        EXPECT_TRUE(www.succeeded());
        EXPECT_EQ(www.text(), "page");
    }
}
