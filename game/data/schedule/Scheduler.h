#pragma once
// The timed works of one kind, by key, in the order they were created.
#include <memory>
#include <vector>

#include "game/data/schedule/ScheduleWork.h"

class Scheduler {
public:
    struct Entry {
        int key;
        std::unique_ptr<ScheduleWork> work;
    };

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    virtual ~Scheduler() = default;

    // An existing key keeps its work, callback and times.
    void CreateScheduleWork(int key, engine::DateTime start, engine::TimeSpan interval,
                            ScheduleWork::Callback onReachTime);
    void CreateScheduleWork(int key, engine::DateTime start, engine::TimeSpan interval,
                            ScheduleWork::Callback onReachTime, bool loop);
    ScheduleWork* GetScheduleWork(int key) const;
    int GetScheduleWorkCount() const;
    // The works by key, in creation order; entries removed during a pass are skipped by GetScheduleWork.
    const std::vector<Entry>& GetScheduleEnumerator() const { return m_scheduleWorks; }

    void EndScheduleWork(int key);
    void RemoveScheduleWork(int key);

    void SyncScheduleWorks();
    void SyncScheduleWorks(engine::DateTime syncTime);
    void SyncScheduleWork(int key);
    void SyncScheduleWork(int key, engine::DateTime syncTime);
    void SyncScheduleTimes();
    void SyncScheduleTimes(engine::DateTime syncTime);
    void SyncScheduleTime(int key);
    void SyncScheduleTime(int key, engine::DateTime syncTime);

    // One pass. A work whose update or callback throws is logged and
    // removed, the pass stops there and the exception goes on to the caller.
    void Update();

    void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing);

private:
    Entry* find(int key);
    const Entry* find(int key) const;
    void eraseRemoved();

    std::vector<Entry> m_scheduleWorks;
    std::vector<int> endScheduleWorkKey;
    // A removal asked for from inside a pass: the work is dropped at the end of the pass.
    std::vector<std::unique_ptr<ScheduleWork>> m_removedDuringPass;
    bool m_updating = false;
};
