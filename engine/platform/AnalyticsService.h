#pragma once
// The analytics service: events with named, typed parameters and string user
// properties. No analytics network exists here; the desktop service writes
// one JSON line per call to "analytics.jsonl" in the data folder, and tests
// get one that keeps the calls in memory.
//
// The start-up check answers on a worker thread, as a phone SDK's does. It
// can be held (so a test can act before it completes) and told to report a
// failing status.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace engine::platform {

class AnalyticsService {
public:
    enum class DependencyStatus {
        Available = 0,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdateRequired,
        UnavailableUpdating,
        UnavailableOther,
    };
    using Value = std::variant<std::string, int64_t, double>;
    struct Parameter {
        std::string name;
        Value value;
    };
    struct Record {
        enum class Kind { Event, UserProperty } kind = Kind::Event;
        std::string name;
        std::vector<Parameter> parameters;  // events
        std::string value;  // user properties
    };

    virtual ~AnalyticsService();

    // Starts the dependency check; `done` runs on a worker thread with the status.
    void checkDependencies(std::function<void(DependencyStatus)> done);
    // Thread-safe: the revenue event comes from the advert network's thread.
    void logEvent(const std::string& name, std::vector<Parameter> parameters);
    void setUserProperty(const std::string& name, const std::string& value);

    // Tests: the status the next check reports (Available unless set).
    void setCheckStatus(DependencyStatus status);
    // Tests: a held check waits for releaseCheck(), which returns once the
    // completion has run.
    void holdCheck();
    void releaseCheck();
    // Returns once a started check has completed.
    void waitForCheck();

    static std::string statusName(DependencyStatus status);
    // One line of the log: {"kind":"event","name":...,"parameters":{...}}
    static std::string toJsonLine(const Record& record);

    // The service in use: the file one until another is set; nullptr puts a fresh one back.
    // Shared, so that a call from another thread keeps its service alive across a set().
    static std::shared_ptr<AnalyticsService> current();
    static void set(std::shared_ptr<AnalyticsService> service);

protected:
    virtual void write(const Record& record) = 0;

private:
    std::mutex m_checkMutex;
    std::condition_variable m_checkCv;
    bool m_held = false;
    bool m_abandoned = false;
    DependencyStatus m_status = DependencyStatus::Available;
    std::thread m_checkThread;
};

// JSON lines in the data folder, one call a line, appended as it comes.
class FileAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

protected:
    void write(const Record& record) override;

private:
    std::mutex m_mutex;
};

// Keeps every call, for tests.
class MemoryAnalyticsService : public AnalyticsService {
public:
    std::vector<Record> records() const;
    void clear();

protected:
    void write(const Record& record) override;

private:
    mutable std::mutex m_mutex;
    std::vector<Record> m_records;
};

}  // namespace engine::platform
