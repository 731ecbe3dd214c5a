#pragma once
// Web requests: the platform service behind every download and request.
//
// A request is sent from the main thread and answered there: the service is
// polled once a frame (platform-events phase) and an operation never
// completes inside send(), only on a later frame. The desktop service drives
// libcurl's multi interface without blocking (the library is loaded at the
// first request, see CurlLibrary.h): TLS peers and host names are
// verified, only http and https are spoken (redirects included), and the
// time-out counts real time from the send, so it runs on while game time is
// stopped.
//
// For tests a service can be told to fail every request with an error text,
// and it records every request it was asked for.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine::platform {

struct CurlLibrary;

struct WebRequestOptions {
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 30.0;  // real time, from the send to the last byte
    size_t maxResponseBytes = 32u << 20;  // a larger answer fails instead of filling memory
};

struct WebResponse {
    long status = 0;  // the HTTP status; 0 when no answer came
    std::string error;  // empty when the request succeeded (an answer with status 2xx)
    std::vector<uint8_t> body;

    std::string text() const { return std::string(body.begin(), body.end()); }
};

class WebRequestOperation : public AsyncOperation {
public:
    explicit WebRequestOperation(std::string url) : m_url(std::move(url)) {}
    const std::string& url() const { return m_url; }
    const WebResponse& response() const { return m_response; }
    bool failed() const { return isDone() && !m_response.error.empty(); }
    uint64_t sentFrame() const { return m_sentFrame; }

    // For the service that answers it.
    void finish(WebResponse response) {
        m_response = std::move(response);
        complete();
    }

private:
    friend class WebRequests;
    std::string m_url;
    WebResponse m_response;
    uint64_t m_sentFrame = 0;
};

class WebRequests {
public:
    struct Record {
        std::string method;
        std::string url;
    };

    virtual ~WebRequests() = default;

    std::shared_ptr<WebRequestOperation> send(const std::string& url, WebRequestOptions options = {});
    // Moves the requests on and answers the finished ones (main thread, once a frame).
    void poll();
    size_t inFlight() const;
    // Gives up on a request that has not been answered: its transfer stops
    // and it completes at once with the error "aborted". An answered one is left alone.
    void abort(const std::shared_ptr<WebRequestOperation>& op);

    // Every request fails with this error text (nullopt: requests go out again).
    void setFailure(std::optional<std::string> error);
    std::vector<Record> recorded() const;
    void clearRecorded();

    // The service in use: the libcurl one until another is set; nullptr puts a fresh one back.
    static WebRequests& current();
    static void set(std::shared_ptr<WebRequests> service);
    // The frame's poll of the service in use (none made yet: nothing to do).
    static void pollCurrent();

protected:
    // Starts the transfer; the answer is handed to `finish` by pollTransfers.
    virtual void start(const std::shared_ptr<WebRequestOperation>& op, const WebRequestOptions& options) = 0;
    virtual void pollTransfers() = 0;
    virtual size_t transfers() const = 0;
    // Stops the transfer of op, when one runs (nothing to stop by default).
    virtual void stopTransfer(const WebRequestOperation& /*op*/) {}
    // Queues the answer for the next poll, so that nothing completes inside send().
    void answer(const std::shared_ptr<WebRequestOperation>& op, WebResponse response);

private:
    struct Answer {
        std::shared_ptr<WebRequestOperation> op;
        WebResponse response;
    };
    mutable std::mutex m_mutex;  // the record may be read from a test's server thread
    std::vector<Record> m_recorded;
    std::optional<std::string> m_failure;
    std::vector<Answer> m_answers;
};

// The desktop service over libcurl's multi interface. Nothing of libcurl is
// touched before the first request; where it cannot be loaded, every request
// fails with "web requests are not available".
class CurlWebRequests : public WebRequests {
public:
    // libraryFile: the shared library to load ("libcurl.so.4"; tests name others).
    explicit CurlWebRequests(std::string libraryFile = "libcurl.so.4");
    ~CurlWebRequests() override;
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

protected:
    void start(const std::shared_ptr<WebRequestOperation>& op, const WebRequestOptions& options) override;
    void pollTransfers() override;
    size_t transfers() const override;
    void stopTransfer(const WebRequestOperation& op) override;

private:
    struct Transfer;
    // Loads the library and makes the multi handle at the first call; false when either failed.
    bool ready();
    std::string m_libraryFile;
    bool m_tried = false;
    const CurlLibrary* m_curl = nullptr;
    void* m_multi = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace engine::platform
