/*
 * Sends real requests through the curl-backed service to a server on the loopback address and
 * checks what each operation reports. A request only finishes while frames run, so the tests pump
 * the harness, mostly through runUntilDone, before they read the response. WebFixture ties
 * harness, server and installed service together; the certificate test sets up the same parts by
 * hand around a TLS server. The last two tests leave the server out and look at how libcurl itself
 * gets loaded.
 */
#include "engine/platform/WebRequest.h"

#include <gtest/gtest.h>
#include <link.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "tests/engine/platform/LoopbackServer.h"

using engine::platform::CurlWebRequests;
using engine::platform::WebRequestOptions;
using engine::platform::WebRequests;

namespace {

// Owns the harness and the server, but web is a plain pointer: the shared_ptr made in the
// constructor is handed to WebRequests::set, and the tests count on the service living until the
// destructor clears it.
struct WebFixture {
    engine::testing::Harness h;
    loopback::Server<> server;
    // Atomic because the handlers count on the server's threads while the test reads on its own.
    std::atomic<int> served{0};
    std::string base;
    WebRequests* web = nullptr;

    WebFixture() {
        auto& r = server.routes();
        r.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content("hi", "text/plain");
        });
        r.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        // Sleeps well past the 0.3 s limit of the timeout test. The handler is not cut short when
        // the client gives up, so stopping the server waits for the sleep to end.
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++served;
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        // Leads from http to a local file, which the client must refuse to follow.
        r.Get("/to-file",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // Joins header and body in one answer, so a single comparison shows that both got through.
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Test") + ":" + req.body, "text/plain");
        });
        // Routes go in before this call, since the server's thread reads the route tables once it
        // listens. An empty base means the bind failed, so each test checks it first.
        base = server.start();
        auto service = std::make_shared<CurlWebRequests>();
        web = service.get();
        WebRequests::set(service);
    }
    // Runs before the members are destroyed, so the service is cleared while the server still
    // stands.
    ~WebFixture() { WebRequests::set(nullptr); }
};

}  // namespace

TEST(WebRequests, AnswersArriveOnALaterFrameOnTheMainThreadAndAreRecorded) {
    WebFixture f;
    ASSERT_FALSE(f.base.empty());
    auto op = f.web->send(f.base + "/hello");
    // A default id stands for no thread, so the comparison below also fails if the callback never
    // ran.
    std::thread::id answeredOn;
    op->onCompleted([&](engine::AsyncOperation&) { answeredOn = std::this_thread::get_id(); });
    const uint64_t sent = engine::Time::frameCount();
    // Even if the server has answered by now, the operation may not complete until a frame runs.
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(loopback::runUntilDone(f.h, op));
    EXPECT_GT(engine::Time::frameCount(), sent);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(op->response().status, 200);
    EXPECT_EQ(op->response().error, "");
    EXPECT_EQ(op->response().text(), "hi");
    auto rec = f.web->recorded();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].method, "GET");
    EXPECT_EQ(rec[0].url, f.base + "/hello");

    WebRequestOptions post;
    post.method = "POST";
    post.body = "payload";
    post.headers = {{"X-Test", "yes"}};
    auto echo = f.web->send(f.base + "/echo", post);
    ASSERT_TRUE(loopback::runUntilDone(f.h, echo));
    EXPECT_EQ(echo->response().text(), "yes:payload");
}

TEST(WebRequests, FailuresCarryAnErrorText) {
    WebFixture f;
    ASSERT_FALSE(f.base.empty());
    // A port nobody listens on: bind one and let it go.
    std::string closed;
    {
        // The inner scope stops this server before any case runs, while closed keeps its address.
        loopback::Server<> gone;
        closed = gone.start();
    }
    WebRequestOptions small;
    small.maxResponseBytes = 100;
    WebRequestOptions badHeader;
    // Sent as it stands, the CR LF would end the X-Test header and start a second one. The request
    // has to fail before it goes out, hence status 0 in its case.
    badHeader.headers = {{"X-Test", "a\r\nInjected: 1"}};
    // A status of 0 means no HTTP answer was had, and -1 means the status is not checked. The
    // oversized answer keeps its 200 because the status line arrives before the body outgrows the
    // limit.
    const struct {
        const char* name;
        std::string url;
        WebRequestOptions options;
        long status;
        const char* errorHas;
    } cases[] = {
        {"an HTTP error status", f.base + "/missing", {}, 404, "404"},
        {"nobody listening", closed + "/hello", {}, 0, ""},
        {"a file address", "file:///etc/hostname", {}, 0, ""},
        {"a redirect to a file", f.base + "/to-file", {}, -1, ""},
        {"an answer above the size limit", f.base + "/big", small, 200, "larger than 100 bytes"},
        {"a header that carries another line", f.base + "/hello", badHeader, 0, "bad header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto op = f.web->send(c.url, c.options);
        ASSERT_TRUE(loopback::runUntilDone(f.h, op));
        EXPECT_TRUE(op->failed());
        EXPECT_NE(op->response().error.find(c.errorHas), std::string::npos) << op->response().error;
        if (c.status >= 0) {
            EXPECT_EQ(op->response().status, c.status);
        }
    }
}

TEST(WebRequests, TimeOutCountsRealTimeWhileGameTimeStands) {
    WebFixture f;
    ASSERT_FALSE(f.base.empty());
    // With game time standing still, a limit counted in game seconds would never run out.
    engine::Time::setTimeScale(0.f);
    WebRequestOptions o;
    o.timeoutSeconds = 0.3;
    const auto start = std::chrono::steady_clock::now();
    auto op = f.web->send(f.base + "/slow", o);
    // The helper's own 5 s limit uses the steady clock, so the time scale does not touch it.
    ASSERT_TRUE(loopback::runUntilDone(f.h, op, 5.0));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(op->failed());
    // Leaves out the first letter to match both "Timed out" and "timed out".
    EXPECT_NE(op->response().error.find("imed out"), std::string::npos) << op->response().error;
    // Allows 10 ms below the 0.3 s limit for clock rounding; the upper bound stays under the
    // handler's 1.5 s sleep.
    EXPECT_GE(took, 0.29);
    EXPECT_LT(took, 1.4);  // before the server would have answered
    engine::Time::setTimeScale(1.f);
}

TEST(WebRequests, ConfiguredToFailNothingGoesOutAndTheAnswerStillComesLater) {
    WebFixture f;
    ASSERT_FALSE(f.base.empty());
    f.web->setFailure("offline");
    auto op = f.web->send(f.base + "/hello");
    EXPECT_FALSE(op->isDone());
    // One frame must be enough here, as there is no transfer to wait for.
    f.h.runFrame();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->response().error, "offline");
    // The server saw nothing, yet the attempt is still recorded.
    EXPECT_EQ(f.served.load(), 0);
    EXPECT_EQ(f.web->recorded().size(), 1u);
    // Clearing the failure makes the same service send for real again.
    f.web->setFailure(std::nullopt);
    auto again = f.web->send(f.base + "/hello");
    ASSERT_TRUE(loopback::runUntilDone(f.h, again));
    EXPECT_EQ(again->response().text(), "hi");
}

namespace {
// A throw-away self-signed certificate for 127.0.0.1.
bool writeSelfSigned(const std::filesystem::path& cert, const std::filesystem::path& key) {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x = X509_new();
    if (!pkey || !x) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, pkey);
    X509_NAME* name = X509_get_subject_name(x);
    // A length of -1 has OpenSSL measure the string itself; the final -1 and 0 append the entry as
    // a new one at the end.
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer equal to subject makes the certificate its own authority, one that no trust store
    // lists.
    X509_set_issuer_name(x, name);
    // Signing comes last because the signature covers the fields set above. X509_sign returns the
    // signature's size, or 0 on failure.
    bool ok = X509_sign(x, pkey, EVP_sha256()) > 0;
    FILE* c = std::fopen(cert.c_str(), "w");
    FILE* k = std::fopen(key.c_str(), "w");
    // No cipher and no passphrase: the key is written unencrypted, so the server can load it
    // without asking.
    ok = ok && c && k && PEM_write_X509(c, x) && PEM_write_PrivateKey(k, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(x);
    EVP_PKEY_free(pkey);
    return ok;
}
}  // namespace

TEST(WebRequests, AServerWhoseCertificateNobodyVouchesForIsRefused) {
    engine::testing::Harness h;
    // The process id keeps test processes running side by side out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("wm-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(writeSelfSigned(dir / "cert.pem", dir / "key.pem"));
    // Declared outside the block so that it outlives the server whose handler counts in it.
    std::atomic<int> served{0};
    {
        loopback::Server<httplib::SSLServer> server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
        server.routes().Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content("hi", "text/plain");
        });
        const std::string base = server.start("https");
        ASSERT_FALSE(base.empty());
        auto service = std::make_shared<CurlWebRequests>();
        WebRequests::set(service);
        auto op = service->send(base + "/hello");
        ASSERT_TRUE(loopback::runUntilDone(h, op));
        EXPECT_TRUE(op->failed());
        EXPECT_NE(op->response().error.find("certificate"), std::string::npos) << op->response().error;
        // The refusal has to come during the handshake, before the request itself is sent.
        EXPECT_EQ(served.load(), 0);
        WebRequests::set(nullptr);
    }
    std::filesystem::remove_all(dir);
}

namespace {

// Walks the objects loaded in this process. dl_iterate_phdr stops at the first visit that returns
// nonzero and passes that value on, so 1 means found and 0 means every object was seen. The
// leading slash ties the match to a file name: "/usr/lib/libcurl.so.4" counts.
bool libcurlMapped() {
    auto visit = [](dl_phdr_info* info, size_t, void*) -> int {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        return name.find("/libcurl.so") != std::string::npos ? 1 : 0;
    };
    return dl_iterate_phdr(visit, nullptr) != 0;
}

}  // namespace

// libcurl and what it pulls in cost every process start when linked in: it
// is mapped at the first request. Checked in a fresh child process, since an
// earlier test in this one may have made requests already.
TEST(CurlWebRequests, LibcurlIsMappedAtTheFirstRequestAndNotBefore) {
    // In this style the child runs the test binary anew instead of going on from a bare fork, so
    // it does not inherit libraries mapped by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each exit code names the step that failed: 2 at start, 3 after making the services, 4 after
    // the request, 5 when send() answered at once. _Exit leaves without running destructors or
    // exit handlers.
    EXPECT_EXIT(
        {
            if (libcurlMapped()) {
                std::fputs("libcurl mapped at process start\n", stderr);
                std::_Exit(2);
            }
            CurlWebRequests web;
            WebRequests::current();  // the default service, made at its first use
            if (libcurlMapped()) {
                std::fputs("libcurl mapped by making the services\n", stderr);
                std::_Exit(3);
            }
            auto op = web.send("http://127.0.0.1:9/");
            if (!libcurlMapped()) {
                std::fputs("libcurl not mapped after a request\n", stderr);
                std::_Exit(4);
            }
            std::_Exit(op->isDone() ? 5 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CurlWebRequests, WithoutALoadableLibraryEveryRequestFailsAndTheReasonIsLoggedOnce) {
    // The first attempt at a file name logs; a repeated run of this test in one process sees it done.
    static int runs = 0;
    const bool first = ++runs == 1;
    // The first file cannot be opened at all; the second opens but lacks curl_global_init, so the
    // lookup of functions fails instead.
    const struct {
        const char* name;
        const char* file;
        const char* reasonHas;
    } cases[] = {
        {"no such library", "libwavemoor-absent.so.4", "libwavemoor-absent.so.4"},
        {"a library without libcurl's functions", "libz.so.1", "curl_global_init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        std::vector<std::string> errors;
        const uint64_t listener = engine::Log::addListener([&](engine::LogType type, std::string_view line) {
            if (type == engine::LogType::Error) errors.emplace_back(line);
        });
        // Two services with two requests each make four failures per file name, against a single
        // logged error: the failed load is remembered across services, not just within one.
        for (int service = 0; service < 2; ++service) {
            auto web = std::make_shared<CurlWebRequests>(c.file);
            WebRequests::set(web);
            for (int request = 0; request < 2; ++request) {
                auto op = web->send("http://127.0.0.1:9/");
                EXPECT_FALSE(op->isDone()) << "answered inside send()";
                ASSERT_TRUE(loopback::runUntilDone(h, op));
                EXPECT_TRUE(op->failed());
                EXPECT_EQ(op->response().error, "web requests are not available");
                EXPECT_EQ(op->response().status, 0);
            }
            // Failed requests must not linger in the count of running ones.
            EXPECT_EQ(web->inFlight(), 0u);
        }
        WebRequests::set(nullptr);
        // The listener writes to errors, a local of this loop pass, so it has to go before errors
        // does.
        engine::Log::removeListener(listener);
        if (first) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("libcurl could not be loaded"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.reasonHas), std::string::npos) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
}
