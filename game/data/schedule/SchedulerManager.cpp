/*
 * Directs calls by kind and key to one Scheduler per kind and updates them all in one pass. A kind
 * comes into being with its first creation; for an unknown kind the other calls do nothing or
 * return null or 0. While the pass runs, creations wait in a queue and removed schedulers are
 * parked in m_retired, because the pass holds raw pointers to them. Removing a single work needs
 * no such delay here, as Scheduler protects its own walk.
 */
#include "game/data/schedule/SchedulerManager.h"

#include <string>

#include "framework/core/console/Console.h"

SchedulerManagerCore::SchedulerManagerCore() = default;
SchedulerManagerCore::~SchedulerManagerCore() = default;

// A creation requested from a callback during a pass can't be found by GetScheduleWork until that
// pass has ended.
void SchedulerManagerCore::CreateScheduler(eScheduler type, int workKey, engine::DateTime start,
                                           engine::TimeSpan interval, ScheduleWork::Callback onReachTime, bool loop) {
    // The kind is looked up when the closure runs, since it may be removed or created after the
    // request. The callback is moved out of the closure, so it may run only once.
    auto create = [this, type, workKey, start, interval, cb = std::move(onReachTime), loop]() mutable {
        Scheduler* s = GetScheduler(type);
        if (!s) {
            m_scheduler.push_back({type, std::make_unique<Scheduler>()});
            s = m_scheduler.back().scheduler.get();
        }
        s->CreateScheduleWork(workKey, start, interval, std::move(cb), loop);
    };
    // For two queued requests with the same kind and key the first wins, because an existing key
    // keeps its work.
    if (m_isUpdating) m_createCallback.push_back(std::move(create));
    else create();
}

// The pointer survives growth of m_scheduler, as each scheduler is allocated on its own. It ends
// with the removal of the kind, or with the current pass if one is running.
Scheduler* SchedulerManagerCore::GetScheduler(eScheduler type) const {
    for (auto& k : m_scheduler)
        if (k.type == type) return k.scheduler.get();
    return nullptr;
}

ScheduleWork* SchedulerManagerCore::GetScheduleWork(eScheduler type, int workKey) const {
    Scheduler* s = GetScheduler(type);
    return s ? s->GetScheduleWork(workKey) : nullptr;
}

int SchedulerManagerCore::GetScheduleWorkCount(eScheduler type) const {
    Scheduler* s = GetScheduler(type);
    return s ? s->GetScheduleWorkCount() : 0;
}

int SchedulerManagerCore::getAllScheduleWorkCount() const {
    int n = 0;
    for (auto& k : m_scheduler) n += k.scheduler->GetScheduleWorkCount();
    return n;
}

void SchedulerManagerCore::EndScheduleWork(eScheduler type, int workKey) {
    if (Scheduler* s = GetScheduler(type)) s->EndScheduleWork(workKey);
}

void SchedulerManagerCore::RemoveScheduler(eScheduler type) {
    for (auto it = m_scheduler.begin(); it != m_scheduler.end(); ++it) {
        if (it->type != type) continue;
        // Disposal comes first, so a parked scheduler has no live works and a later Update on it
        // in this pass returns at once.
        it->scheduler->Dispose();
        // A pass may be walking the kinds: keep the scheduler until it ends.
        if (m_isUpdating) m_retired.push_back(std::move(it->scheduler));
        m_scheduler.erase(it);
        return;
    }
}

void SchedulerManagerCore::RemoveScheduleWork(eScheduler type, int workKey) {
    if (Scheduler* s = GetScheduler(type)) s->RemoveScheduleWork(workKey);
}

// Reaches the works present now; one created later starts at speed 1.
void SchedulerManagerCore::SetSpeed(eScheduler type, float speed) {
    Scheduler* s = GetScheduler(type);
    if (!s) return;
    for (auto& e : s->GetScheduleEnumerator()) {
        if (!e.work) continue;
        TLib::Console::trace(std::to_string(e.key));
        e.work->setSpeed(speed);
    }
}

void SchedulerManagerCore::SetSpeed(eScheduler type, int workKey, float speed) {
    if (ScheduleWork* w = GetScheduleWork(type, workKey)) w->setSpeed(speed);
}

// Like the speed, the pause belongs to the works and not to the kind, so works created afterwards
// run unpaused.
void SchedulerManagerCore::SetPause(bool pause, eScheduler type) {
    Scheduler* s = GetScheduler(type);
    if (!s) return;
    for (auto& e : s->GetScheduleEnumerator())
        if (e.work && !e.work->IsEnd()) e.work->setPause(pause);
}

void SchedulerManagerCore::SetPauseAll(bool pause) {
    for (auto& k : m_scheduler) SetPause(pause, k.type);
}

void SchedulerManagerCore::SyncAllSchedulerWorks() {
    // By index: outside a pass creations aren't deferred, so a callback may add a kind and move
    // the vector's storage.
    for (size_t i = 0; i < m_scheduler.size(); ++i) m_scheduler[i].scheduler->SyncScheduleWorks();
}

void SchedulerManagerCore::SyncSchedulerWorks(eScheduler type) {
    if (Scheduler* s = GetScheduler(type)) s->SyncScheduleWorks();
}

void SchedulerManagerCore::SyncSchedulerWorks(eScheduler type, engine::DateTime syncTime) {
    if (Scheduler* s = GetScheduler(type)) s->SyncScheduleWorks(syncTime);
}

void SchedulerManagerCore::SyncScheduleWork(eScheduler type, int workKey) {
    if (Scheduler* s = GetScheduler(type)) s->SyncScheduleWork(workKey);
}

void SchedulerManagerCore::SyncScheduleWork(eScheduler type, int workKey, engine::DateTime syncTime) {
    if (Scheduler* s = GetScheduler(type)) s->SyncScheduleWork(workKey, syncTime);
}

void SchedulerManagerCore::SyncAllSchedulerTimes() {
    // SyncTime runs no callbacks, so the list can't change under this loop.
    for (auto& k : m_scheduler) k.scheduler->SyncScheduleTimes();
}

void SchedulerManagerCore::SyncSchedulerTimes(eScheduler type) {
    if (Scheduler* s = GetScheduler(type)) s->SyncScheduleTimes();
}

void SchedulerManagerCore::SyncSchedulerTimes(eScheduler type, engine::DateTime syncTime) {
    if (Scheduler* s = GetScheduler(type)) s->SyncScheduleTimes(syncTime);
}

void SchedulerManagerCore::SyncScheduleTime(eScheduler type, int workKey) {
    if (Scheduler* s = GetScheduler(type)) s->SyncScheduleTime(workKey);
}

void SchedulerManagerCore::SyncScheduleTime(eScheduler type, int workKey, engine::DateTime syncTime) {
    if (Scheduler* s = GetScheduler(type)) s->SyncScheduleTime(workKey, syncTime);
}

// Creations already queued in a running pass are kept and still run at its end, which brings their
// kinds back.
void SchedulerManagerCore::Dispose(bool disposing) {
    if (!disposing) return;
    for (auto& k : m_scheduler) k.scheduler->Dispose();
    if (m_isUpdating)
        for (auto& k : m_scheduler) m_retired.push_back(std::move(k.scheduler));
    m_scheduler.clear();
}

void SchedulerManagerCore::updatePass() {
    // The kinds as they stand: a callback that removes a kind (or all of
    // them) must not shift the walk past the next one. Removed schedulers
    // stay alive in m_retired until the pass has ended.
    std::vector<Scheduler*> kinds;
    kinds.reserve(m_scheduler.size());
    for (auto& k : m_scheduler) kinds.push_back(k.scheduler.get());
    m_isUpdating = true;
    try {
        for (Scheduler* s : kinds)
            if (s) s->Update();
    } catch (...) {
        // The scheduler logged the failure and dropped the work that threw;
        // the rest of this pass is given up and runs next frame.
    }
    m_isUpdating = false;
    // Freed only now that the walk is over, since the raw pointers in kinds may refer to these
    // schedulers.
    m_retired.clear();
    if (!m_createCallback.empty()) {
        // The queue is emptied before its closures run. The works they create get their first
        // update in the next pass.
        auto pending = std::move(m_createCallback);
        m_createCallback.clear();
        for (auto& fn : pending) fn();
    }
}
