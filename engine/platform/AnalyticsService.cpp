/*
 * Records analytics events and user properties, and answers a dependency check on a thread of its
 * own. logEvent() and setUserProperty() build a Record and pass it to write(), which appends a
 * JSON line to a file in one service and keeps the record in memory in the other. The current
 * service is shared and can be replaced through set(). A check can be held back and released;
 * starting another check, releasing one and destroying the service all wait for the check thread.
 */
#include "engine/platform/AnalyticsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/ResetRegistry.h"

namespace engine::platform {
namespace {
// Guards the pointer in held(), not the service it points to.
std::mutex g_currentMutex;
std::shared_ptr<AnalyticsService>& held() {
    static auto* s = new std::shared_ptr<AnalyticsService>();
    return *s;
}
}  // namespace

AnalyticsService::~AnalyticsService() {
    // A check still pending when the service goes is abandoned: its answer would reach a caller of another run.
    {
        std::lock_guard lock(m_checkMutex);
        // Clearing m_held alone would let the waiting thread go on and answer; m_abandoned makes
        // it return without calling `done`.
        m_abandoned = true;
        m_held = false;
    }
    m_checkCv.notify_all();
    waitForCheck();
}

void AnalyticsService::checkDependencies(std::function<void(DependencyStatus)> done) {
    // Assigning to a std::thread that is still joinable ends the process, so the earlier check is
    // joined first. While that one is held, this call blocks until another thread releases it.
    waitForCheck();
    m_checkThread = std::thread([this, done = std::move(done)] {
        DependencyStatus status;
        {
            std::unique_lock lock(m_checkMutex);
            m_checkCv.wait(lock, [this] { return !m_held; });
            if (m_abandoned) return;
            // Read only once the check is released, so a setCheckStatus() made during the hold
            // decides the answer.
            status = m_status;
        }
        // Called without m_checkMutex, so `done` may itself call setCheckStatus() or holdCheck().
        if (done) done(status);
    });
}

void AnalyticsService::logEvent(const std::string& name, std::vector<Parameter> parameters) {
    Record r;
    r.kind = Record::Kind::Event;
    r.name = name;
    r.parameters = std::move(parameters);
    write(r);
}

void AnalyticsService::setUserProperty(const std::string& name, const std::string& value) {
    Record r;
    r.kind = Record::Kind::UserProperty;
    r.name = name;
    r.value = value;
    write(r);
}

void AnalyticsService::setCheckStatus(DependencyStatus status) {
    std::lock_guard lock(m_checkMutex);
    m_status = status;
}

void AnalyticsService::holdCheck() {
    std::lock_guard lock(m_checkMutex);
    m_held = true;
}

// The lock is dropped before the join because the check thread needs it to wake. On return `done`
// has run, unless the caller is the check thread itself.
void AnalyticsService::releaseCheck() {
    {
        std::lock_guard lock(m_checkMutex);
        m_held = false;
    }
    m_checkCv.notify_all();
    waitForCheck();
}

void AnalyticsService::waitForCheck() {
    // A thread cannot join itself, so a call made from within `done` passes straight through.
    if (m_checkThread.joinable() && m_checkThread.get_id() != std::this_thread::get_id()) m_checkThread.join();
}

std::string AnalyticsService::statusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

// The ordered type keeps keys in insertion order, where the plain one would sort them. The dump is
// compact and escapes line breaks inside values, so a record always fills exactly one line.
std::string AnalyticsService::toJsonLine(const Record& record) {
    nlohmann::ordered_json j;
    if (record.kind == Record::Kind::Event) {
        j["kind"] = "event";
        j["name"] = record.name;
        // Starts as an object so that an event without parameters gives {} and not null.
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        // Each value keeps its own JSON type. When a name repeats, the last value wins.
        for (const Parameter& p : record.parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        j["parameters"] = std::move(params);
    } else {
        j["kind"] = "userProperty";
        j["name"] = record.name;
        j["value"] = record.value;
    }
    // Names come from the game, but a value may carry any byte: replace what is not UTF-8.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The returned pointer keeps the service alive for its caller even if set() replaces it meanwhile.
// After set() with null, the next call makes a file service.
std::shared_ptr<AnalyticsService> AnalyticsService::current() {
    std::lock_guard lock(g_currentMutex);
    if (!held()) held() = std::make_shared<FileAnalyticsService>();
    return held();
}

void AnalyticsService::set(std::shared_ptr<AnalyticsService> service) {
    // Declared outside the block so that it outlives the lock: a check still running may call
    // current() from `done`, and joining it under the lock would deadlock.
    std::shared_ptr<AnalyticsService> old;
    {
        std::lock_guard lock(g_currentMutex);
        old = std::exchange(held(), std::move(service));
    }
    // The old one joins its check thread outside the lock.
}

void FileAnalyticsService::write(const Record& record) {
    const std::string line = toJsonLine(record) + "\n";
    // Held over the whole write, so lines from two threads cannot mix when one needs several write
    // calls.
    std::lock_guard lock(m_mutex);
    const std::filesystem::path file = DataFolder::path() / kFileName;
    std::error_code ec;
    // An error here is not reported by itself; without the folder the open below fails and logs
    // it.
    std::filesystem::create_directories(file.parent_path(), ec);
    // One write of the whole line in append mode: a kill leaves whole lines before it.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::warning("analytics: cannot open " + file.string());
        return;
    }
    const char* p = line.data();
    size_t left = line.size();
    // write() may take only part: if 60 of 100 bytes go out, the next pass starts at byte 60 with
    // 40 left. An interrupted call is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::warning("analytics: cannot write " + file.string());
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
}

// Returns a copy, so later writes do not change what the caller holds.
std::vector<AnalyticsService::Record> MemoryAnalyticsService::records() const {
    std::lock_guard lock(m_mutex);
    return m_records;
}

void MemoryAnalyticsService::clear() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
}

void MemoryAnalyticsService::write(const Record& record) {
    std::lock_guard lock(m_mutex);
    m_records.push_back(record);
}

// Tests keep their analytics in memory.
WM_HARNESS_RESET(AnalyticsService, [] { AnalyticsService::set(std::make_shared<MemoryAnalyticsService>()); });

}  // namespace engine::platform
