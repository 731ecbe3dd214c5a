#pragma once
// The schedulers of every kind and the routine that updates them once a
// frame, for the whole run. Creations asked for while a pass runs are
// deferred to its end, in request order.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "framework/core/base/ComponentSingleton.h"
#include "game/data/schedule/Scheduler.h"
#include "game/data/keys/eScheduler.h"

// The part of SchedulerManager<T> that does not depend on the manager's type.
class SchedulerManagerCore {
public:
    struct Kind {
        eScheduler type;
        std::unique_ptr<Scheduler> scheduler;
    };

    SchedulerManagerCore();
    virtual ~SchedulerManagerCore();
    SchedulerManagerCore(const SchedulerManagerCore&) = delete;
    SchedulerManagerCore& operator=(const SchedulerManagerCore&) = delete;

    void CreateScheduler(eScheduler type, int workKey, engine::DateTime start, engine::TimeSpan interval,
                         ScheduleWork::Callback onReachTime, bool loop);

    Scheduler* GetScheduler(eScheduler type) const;
    ScheduleWork* GetScheduleWork(eScheduler type, int workKey) const;
    int GetSchedulerCount() const { return static_cast<int>(m_scheduler.size()); }
    int GetScheduleWorkCount(eScheduler type) const;
    int getAllScheduleWorkCount() const;
    const std::vector<Kind>& GetSchedulerEnumerator() const { return m_scheduler; }

    void EndScheduleWork(eScheduler type, int workKey);
    void RemoveScheduler(eScheduler type);
    void RemoveScheduleWork(eScheduler type, int workKey);

    void SetSpeed(eScheduler type, float speed);
    void SetSpeed(eScheduler type, int workKey, float speed);
    void SetPause(bool pause, eScheduler type);
    void SetPauseAll(bool pause);

    void SyncAllSchedulerWorks();
    void SyncSchedulerWorks(eScheduler type);
    void SyncSchedulerWorks(eScheduler type, engine::DateTime syncTime);
    void SyncScheduleWork(eScheduler type, int workKey);
    void SyncScheduleWork(eScheduler type, int workKey, engine::DateTime syncTime);
    void SyncAllSchedulerTimes();
    void SyncSchedulerTimes(eScheduler type);
    void SyncSchedulerTimes(eScheduler type, engine::DateTime syncTime);
    void SyncScheduleTime(eScheduler type, int workKey);
    void SyncScheduleTime(eScheduler type, int workKey, engine::DateTime syncTime);

    virtual void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing);

    // Moves every kind out, undisposed, and puts such a set back: a cloud
    // apply tries the new data's works on their own and keeps the device's
    // until it knows which stand.
    std::vector<Kind> takeSchedulers() { return std::exchange(m_scheduler, {}); }
    void restoreSchedulers(std::vector<Kind> kinds) {
        Dispose(true);
        m_scheduler = std::move(kinds);
    }

    bool isUpdating() const { return m_isUpdating; }

protected:
    // One pass over every kind, in the order the kinds were created.
    void updatePass();

private:
    bool m_isUpdating = false;
    std::vector<std::function<void()>> m_createCallback;
    std::vector<Kind> m_scheduler;
    std::vector<std::unique_ptr<Scheduler>> m_retired;
};

template <class T>
class SchedulerManager : public TLib::ComponentSingleton<T>, public SchedulerManagerCore {
public:
    virtual void Initialize() { m_coUpdate = this->startRoutine(CoUpdate()); }

    const engine::RoutineHandle& updateRoutine() const { return m_coUpdate; }

private:
    engine::Routine CoUpdate() {
        for (;;) {
            updatePass();
            co_await engine::nextFrame();
        }
    }

    engine::RoutineHandle m_coUpdate;
};
