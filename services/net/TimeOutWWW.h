#pragma once
// A web request with a time-out on real time: it keeps running while game
// time is stopped, and once the time-out has passed it reports timedOut and
// aborts the request, so nothing of it arrives later. Waited on once a frame:
//
//     TimeOutWWW www(url, 2.f);
//     while (www.keepWaiting()) co_await engine::nextFrame();
//
// The clock starts at the first wait. A time-out of 0 or less never times out.
#include <memory>
#include <string>

#include "engine/platform/WebRequest.h"

namespace TLib {

class TimeOutWWW {
public:
    TimeOutWWW(const std::string& url, float timeout, engine::platform::WebRequestOptions options = {});
    ~TimeOutWWW();
    TimeOutWWW(const TimeOutWWW&) = delete;
    TimeOutWWW& operator=(const TimeOutWWW&) = delete;

    bool keepWaiting();
    bool timedOut() const { return m_timedOut; }
    bool isDone() const { return m_request && m_request->isDone(); }
    // Finished with an answer of 2xx.
    bool succeeded() const { return isDone() && !m_timedOut && m_request->response().error.empty(); }
    std::string error() const;
    std::string text() const { return isDone() ? m_request->response().text() : std::string(); }
    const std::shared_ptr<engine::platform::WebRequestOperation>& request() const { return m_request; }
    // Stops a request still running (also done by the destructor).
    void dispose();

private:
    std::shared_ptr<engine::platform::WebRequestOperation> m_request;
    engine::platform::WebRequests* m_service = nullptr;
    float m_timeout = 0.f;
    double m_start = -1.0;
    double m_elapsedTime = 0.0;
    bool m_timedOut = false;
};

}  // namespace TLib
