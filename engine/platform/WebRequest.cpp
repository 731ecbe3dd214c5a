/*
 * Sends web requests and hands their answers back on later frames. send() records the request,
 * then either queues the set failure or starts a libcurl transfer; poll() drives the transfers,
 * turns ended ones into queued answers and finishes the operations whose send lies in an earlier
 * frame. abort() bypasses that queue and completes an operation at once. The mutex guards the
 * record and the failure text only; answers and transfers rely on being touched from the main
 * thread.
 */
#include "engine/platform/WebRequest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/time/Time.h"

namespace engine::platform {

namespace {

std::shared_ptr<WebRequests>& slot() {
    static auto* s = new std::shared_ptr<WebRequests>;
    return *s;
}

}  // namespace

std::shared_ptr<WebRequestOperation> WebRequests::send(const std::string& url, WebRequestOptions options) {
    auto op = std::make_shared<WebRequestOperation>(url);
    op->m_sentFrame = Time::frameCount();
    std::optional<std::string> failure;
    {
        std::lock_guard lock(m_mutex);
        m_recorded.push_back({options.method, url});
        failure = m_failure;
    }
    if (failure) {
        WebResponse r;
        r.error = *failure;
        answer(op, std::move(r));
        return op;
    }
    start(op, options);
    return op;
}

void WebRequests::answer(const std::shared_ptr<WebRequestOperation>& op, WebResponse response) {
    m_answers.push_back({op, std::move(response)});
}

void WebRequests::poll() {
    // Runs first, so a transfer that ends now can be answered in this same poll.
    pollTransfers();
    // Answers made in the frame of their send wait for the next one.
    const uint64_t frame = Time::frameCount();
    // Due answers move out of m_answers before finish() runs, because code reacting to a
    // completion may send again and change that list. For a send in frame 10, 10 < 10 holds the
    // answer back in that frame's poll and 10 < 11 releases it in the next.
    std::vector<Answer> due;
    for (auto it = m_answers.begin(); it != m_answers.end();) {
        if (it->op->sentFrame() < frame) {
            due.push_back(std::move(*it));
            it = m_answers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& a : due) a.op->finish(std::move(a.response));
}

void WebRequests::abort(const std::shared_ptr<WebRequestOperation>& op) {
    if (!op || op->isDone()) return;
    stopTransfer(*op);
    // The transfer may have ended already, with its answer still waiting here.
    std::erase_if(m_answers, [&](const Answer& a) { return a.op == op; });
    WebResponse r;
    r.error = "aborted";
    op->finish(std::move(r));
}

size_t WebRequests::inFlight() const { return transfers() + m_answers.size(); }

void WebRequests::setFailure(std::optional<std::string> error) {
    std::lock_guard lock(m_mutex);
    m_failure = std::move(error);
}

std::vector<WebRequests::Record> WebRequests::recorded() const {
    std::lock_guard lock(m_mutex);
    return m_recorded;
}

void WebRequests::clearRecorded() {
    std::lock_guard lock(m_mutex);
    m_recorded.clear();
}

WebRequests& WebRequests::current() {
    if (!slot()) slot() = std::make_shared<CurlWebRequests>();
    return *slot();
}

// An empty pointer only clears the slot; the next current() makes the new libcurl service.
void WebRequests::set(std::shared_ptr<WebRequests> service) { slot() = std::move(service); }

void WebRequests::pollCurrent() {
    if (slot()) slot()->poll();
}

// --- libcurl ----------------------------------------------------------------

struct CurlWebRequests::Transfer {
    const CurlLibrary* curl = nullptr;
    std::shared_ptr<WebRequestOperation> op;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;  // curl reads it in place while the transfer runs
    std::vector<uint8_t> body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. It must be out of the
    // multi handle by then.
    ~Transfer() {
        if (easy) curl->easyCleanup(easy);
        if (headers) curl->slistFreeAll(headers);
    }

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // With a limit of 100 and 90 bytes held, a chunk of 20 makes 110 and is refused whole;
        // reaching exactly 100 still passes.
        if (t->body.size() + n > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        t->body.insert(t->body.end(), data, data + n);
        return n;
    }
};

CurlWebRequests::CurlWebRequests(std::string libraryFile) : m_libraryFile(std::move(libraryFile)) {}

// Each easy handle leaves the multi handle before its Transfer frees it, and the multi handle is
// closed last, the order libcurl asks for. Operations still running are dropped without an answer.
CurlWebRequests::~CurlWebRequests() {
    auto* multi = static_cast<CURLM*>(m_multi);
    for (auto& t : m_transfers)
        if (multi) m_curl->multiRemoveHandle(multi, t->easy);
    m_transfers.clear();
    if (multi) m_curl->multiCleanup(multi);
}

bool CurlWebRequests::ready() {
    // Set before the attempt, so a failed load is not retried and later requests fail at once.
    if (!m_tried) {
        m_tried = true;
        m_curl = CurlLibrary::get(m_libraryFile);
        if (m_curl) {
            m_multi = m_curl->multiInit();
            if (!m_multi) Log::error("libcurl could not make a multi handle: web requests fail");
        }
    }
    return m_multi != nullptr;
}

void CurlWebRequests::start(const std::shared_ptr<WebRequestOperation>& op, const WebRequestOptions& options) {
    // Early failures queue an answer like any other, and t's destructor frees the handle and
    // headers made so far.
    auto fail = [&](std::string error) {
        WebResponse r;
        r.error = std::move(error);
        answer(op, std::move(r));
    };
    if (!ready()) return fail("web requests are not available");
    auto* multi = static_cast<CURLM*>(m_multi);
    const CurlLibrary& c = *m_curl;
    auto t = std::make_unique<Transfer>();
    t->curl = m_curl;
    t->op = op;
    t->maxBytes = options.maxResponseBytes;
    t->easy = c.easyInit();
    if (!t->easy) return fail("web request could not be made");
    CURL* e = t->easy;
    c.easySetopt(e, CURLOPT_URL, op->url().c_str());
    // Only the web: an address from data must not reach files or other protocols, also by redirect.
    c.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    c.easySetopt(e, CURLOPT_MAXREDIRS, 5L);
    c.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    c.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    // Zero means no limit to libcurl, so 0 becomes 1 ms; the top of 24 hours is 86400000 ms, which
    // fits a 32-bit long.
    const double timeout = std::clamp(options.timeoutSeconds, 0.001, 24.0 * 3600.0);
    c.easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0));
    c.easySetopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    // curl keeps this raw pointer and the error buffer's; the Transfer lives on the heap, so both
    // hold when m_transfers moves its unique_ptrs.
    c.easySetopt(e, CURLOPT_WRITEDATA, t.get());
    c.easySetopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    c.easySetopt(e, CURLOPT_USERAGENT, "Wavemoor");
    if (options.method != "GET") {
        c.easySetopt(e, CURLOPT_CUSTOMREQUEST, options.method.c_str());
        // CUSTOMREQUEST changes only the method word; without NOBODY curl would wait for a body
        // that a HEAD answer lacks.
        if (options.method == "HEAD") c.easySetopt(e, CURLOPT_NOBODY, 1L);
    }
    if (!options.body.empty() || options.method == "POST" || options.method == "PUT") {
        // The copy is needed because the caller's options may be gone while curl still sends. The
        // explicit size lets the body hold zero bytes, and an empty POST or PUT goes out with
        // length 0.
        t->requestBody = options.body;
        c.easySetopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
        c.easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    }
    for (const auto& [name, value] : options.headers) {
        // A header line may not carry another line with it.
        if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            return fail("bad header " + name);
        t->headers = c.slistAppend(t->headers, (name + ": " + value).c_str());
    }
    if (t->headers) c.easySetopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (c.multiAddHandle(multi, e) != CURLM_OK) return fail("web request could not be started");
    m_transfers.push_back(std::move(t));
}

void CurlWebRequests::pollTransfers() {
    auto* multi = static_cast<CURLM*>(m_multi);
    if (!multi || m_transfers.empty()) return;
    int running = 0;
    m_curl->multiPerform(multi, &running);  // never blocks
    int left = 0;
    while (CURLMsg* msg = m_curl->multiInfoRead(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                               [&](const auto& t) { return t->easy == msg->easy_handle; });
        if (it == m_transfers.end()) continue;
        std::unique_ptr<Transfer> t = std::move(*it);
        m_transfers.erase(it);
        // Read before multiRemoveHandle, which makes msg invalid.
        const CURLcode code = msg->data.result;
        m_curl->multiRemoveHandle(multi, t->easy);
        WebResponse r;
        m_curl->easyGetinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Checked before code, since a refused chunk also shows up as a curl write error and the
        // size is the clearer reason.
        if (t->tooLarge) {
            r.error = "response larger than " + std::to_string(t->maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = t->errorText[0] ? t->errorText : m_curl->easyStrerror(code);
        } else if (r.status < 200 || r.status >= 300) {
            r.error = "HTTP/1.1 " + std::to_string(r.status);
        }
        // An HTTP error such as 404 keeps its body beside the error text.
        if (!t->tooLarge) r.body = std::move(t->body);
        answer(t->op, std::move(r));
    }
}

void CurlWebRequests::stopTransfer(const WebRequestOperation& op) {
    auto it = std::find_if(m_transfers.begin(), m_transfers.end(), [&](const auto& t) { return t->op.get() == &op; });
    if (it == m_transfers.end()) return;
    if (auto* multi = static_cast<CURLM*>(m_multi)) m_curl->multiRemoveHandle(multi, (*it)->easy);
    m_transfers.erase(it);
}

size_t CurlWebRequests::transfers() const { return m_transfers.size(); }

}  // namespace engine::platform
