#include "services/net/TimeOutWWW.h"

#include "engine/time/Time.h"

namespace TLib {

TimeOutWWW::TimeOutWWW(const std::string& url, float timeout, engine::platform::WebRequestOptions options)
    : m_timeout(timeout) {
    // The transfer itself gives up a little later, should nobody wait on it.
    if (timeout > 0.f) options.timeoutSeconds = std::min(options.timeoutSeconds, static_cast<double>(timeout) + 1.0);
    m_service = &engine::platform::WebRequests::current();
    m_request = m_service->send(url, std::move(options));
}

TimeOutWWW::~TimeOutWWW() { dispose(); }

bool TimeOutWWW::keepWaiting() {
    if (m_timedOut) return false;
    // Real time of the frames (unscaled, from the frame source): game time may stand still.
    const double now = engine::Time::realtimeSinceStartup();
    if (m_start < 0) m_start = now;
    m_elapsedTime = now - m_start;
    if (isDone()) return false;
    if (m_timeout > 0.f && m_elapsedTime > m_timeout) {
        m_timedOut = true;
        dispose();
        return false;
    }
    return true;
}

std::string TimeOutWWW::error() const {
    if (m_timedOut) return "timed out";
    if (!isDone()) return "";
    return m_request->response().error;
}

void TimeOutWWW::dispose() {
    if (!m_request || m_request->isDone()) return;
    // Only the service that sent it knows the transfer; a replaced service has dropped it already.
    if (m_service == &engine::platform::WebRequests::current()) m_service->abort(m_request);
}

}  // namespace TLib
