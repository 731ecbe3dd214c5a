#pragma once
// The schedulers of every kind and the routine that updates them once a
// frame, for the whole run. Creations asked for while a pass runs are
// deferred to its end, in request order.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "game/data/schedule/Scheduler.h"
#include "game/data/keys/eScheduler.h"

template <class T>
class SchedulerManager : public TLib::ComponentSingleton<T> {
public:
    struct Kind {
        eScheduler type;
        std::unique_ptr<Scheduler> scheduler;
    };

    virtual void Initialize() { m_coUpdate = this->startRoutine(CoUpdate()); }

    void CreateScheduler(eScheduler type, int workKey, engine::DateTime start, engine::TimeSpan interval,
                         ScheduleWork::Callback onReachTime, bool loop) {
        auto create = [this, type, workKey, start, interval, cb = std::move(onReachTime), loop]() mutable {
            Scheduler* s = GetScheduler(type);
            if (!s) {
                m_scheduler.push_back({type, std::make_unique<Scheduler>()});
                s = m_scheduler.back().scheduler.get();
            }
            s->CreateScheduleWork(workKey, start, interval, std::move(cb), loop);
        };
        if (m_isUpdating)
            m_createCallback.push_back(std::move(create));
        else
            create();
    }

    Scheduler* GetScheduler(eScheduler type) const {
        for (auto& k : m_scheduler)
            if (k.type == type) return k.scheduler.get();
        return nullptr;
    }
    ScheduleWork* GetScheduleWork(eScheduler type, int workKey) const {
        Scheduler* s = GetScheduler(type);
        return s ? s->GetScheduleWork(workKey) : nullptr;
    }
    int GetSchedulerCount() const { return static_cast<int>(m_scheduler.size()); }
    int GetScheduleWorkCount(eScheduler type) const {
        Scheduler* s = GetScheduler(type);
        return s ? s->GetScheduleWorkCount() : 0;
    }
    int getAllScheduleWorkCount() const {
        int n = 0;
        for (auto& k : m_scheduler) n += k.scheduler->GetScheduleWorkCount();
        return n;
    }
    const std::vector<Kind>& GetSchedulerEnumerator() const { return m_scheduler; }

    void EndScheduleWork(eScheduler type, int workKey) {
        if (Scheduler* s = GetScheduler(type)) s->EndScheduleWork(workKey);
    }
    void RemoveScheduler(eScheduler type) {
        for (auto it = m_scheduler.begin(); it != m_scheduler.end(); ++it) {
            if (it->type != type) continue;
            it->scheduler->Dispose();
            // A pass may be walking the kinds: keep the scheduler until it ends.
            if (m_isUpdating)
                m_retired.push_back(std::move(it->scheduler));
            m_scheduler.erase(it);
            return;
        }
    }
    void RemoveScheduleWork(eScheduler type, int workKey) {
        if (Scheduler* s = GetScheduler(type)) s->RemoveScheduleWork(workKey);
    }

    void SetSpeed(eScheduler type, float speed) {
        Scheduler* s = GetScheduler(type);
        if (!s) return;
        for (auto& e : s->GetScheduleEnumerator()) {
            if (!e.work) continue;
            TLib::Console::trace(std::to_string(e.key));
            e.work->setSpeed(speed);
        }
    }
    void SetSpeed(eScheduler type, int workKey, float speed) {
        if (ScheduleWork* w = GetScheduleWork(type, workKey)) w->setSpeed(speed);
    }
    void SetPause(bool pause, eScheduler type) {
        Scheduler* s = GetScheduler(type);
        if (!s) return;
        for (auto& e : s->GetScheduleEnumerator())
            if (e.work && !e.work->IsEnd()) e.work->setPause(pause);
    }
    void SetPauseAll(bool pause) {
        for (auto& k : m_scheduler) SetPause(pause, k.type);
    }

    void SyncAllSchedulerWorks() {
        for (size_t i = 0; i < m_scheduler.size(); ++i) m_scheduler[i].scheduler->SyncScheduleWorks();
    }
    void SyncSchedulerWorks(eScheduler type) {
        if (Scheduler* s = GetScheduler(type)) s->SyncScheduleWorks();
    }
    void SyncSchedulerWorks(eScheduler type, engine::DateTime syncTime) {
        if (Scheduler* s = GetScheduler(type)) s->SyncScheduleWorks(syncTime);
    }
    void SyncScheduleWork(eScheduler type, int workKey) {
        if (Scheduler* s = GetScheduler(type)) s->SyncScheduleWork(workKey);
    }
    void SyncScheduleWork(eScheduler type, int workKey, engine::DateTime syncTime) {
        if (Scheduler* s = GetScheduler(type)) s->SyncScheduleWork(workKey, syncTime);
    }
    void SyncAllSchedulerTimes() {
        for (auto& k : m_scheduler) k.scheduler->SyncScheduleTimes();
    }
    void SyncSchedulerTimes(eScheduler type) {
        if (Scheduler* s = GetScheduler(type)) s->SyncScheduleTimes();
    }
    void SyncSchedulerTimes(eScheduler type, engine::DateTime syncTime) {
        if (Scheduler* s = GetScheduler(type)) s->SyncScheduleTimes(syncTime);
    }
    void SyncScheduleTime(eScheduler type, int workKey) {
        if (Scheduler* s = GetScheduler(type)) s->SyncScheduleTime(workKey);
    }
    void SyncScheduleTime(eScheduler type, int workKey, engine::DateTime syncTime) {
        if (Scheduler* s = GetScheduler(type)) s->SyncScheduleTime(workKey, syncTime);
    }

    virtual void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing) {
        if (!disposing) return;
        for (auto& k : m_scheduler) k.scheduler->Dispose();
        if (m_isUpdating)
            for (auto& k : m_scheduler) m_retired.push_back(std::move(k.scheduler));
        m_scheduler.clear();
    }

    // Moves every kind out, undisposed, and puts such a set back: a cloud
    // apply tries the new data's works on their own and keeps the device's
    // until it knows which stand.
    std::vector<Kind> takeSchedulers() { return std::exchange(m_scheduler, {}); }
    void restoreSchedulers(std::vector<Kind> kinds) {
        Dispose(true);
        m_scheduler = std::move(kinds);
    }

    bool isUpdating() const { return m_isUpdating; }
    const engine::RoutineHandle& updateRoutine() const { return m_coUpdate; }

protected:
    // One pass over every kind, in the order the kinds were created.
    void updatePass() {
        m_isUpdating = true;
        for (size_t i = 0; i < m_scheduler.size(); ++i)
            if (Scheduler* s = m_scheduler[i].scheduler.get()) s->Update();
        m_isUpdating = false;
        m_retired.clear();
        if (!m_createCallback.empty()) {
            auto pending = std::move(m_createCallback);
            m_createCallback.clear();
            for (auto& fn : pending) fn();
        }
    }

private:
    engine::Routine CoUpdate() {
        for (;;) {
            updatePass();
            co_await engine::nextFrame();
        }
    }

    bool m_isUpdating = false;
    std::vector<std::function<void()>> m_createCallback;
    std::vector<Kind> m_scheduler;
    std::vector<std::unique_ptr<Scheduler>> m_retired;
    engine::RoutineHandle m_coUpdate;
};
