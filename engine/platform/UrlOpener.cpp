/*
 * Routes address requests to one shared opener, which is a recording one until set() replaces it.
 */
#include "engine/platform/UrlOpener.h"

namespace engine::platform {
namespace {
std::shared_ptr<UrlOpener>& slot() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    return opener;
}
}  // namespace

UrlOpener& UrlOpener::current() { return *slot(); }

void UrlOpener::set(std::shared_ptr<UrlOpener> opener) {
    slot() = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

void RecordingUrlOpener::open(const std::string& url) {
    std::lock_guard lock(m_mutex);
    m_opened.push_back(url);
}

std::vector<std::string> RecordingUrlOpener::opened() const {
    // Returns a copy made under the lock, so a caller can walk it while open() adds more.
    std::lock_guard lock(m_mutex);
    return m_opened;
}

void RecordingUrlOpener::clear() {
    std::lock_guard lock(m_mutex);
    m_opened.clear();
}

}  // namespace engine::platform
