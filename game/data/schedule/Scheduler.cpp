/*
 * Holds works in a vector in creation order and updates them in a pass whose callbacks may create,
 * remove or dispose works. During the pass no entry is erased: a removed work moves to
 * m_removedDuringPass and leaves a null pointer behind, which look-ups and loops skip. When the
 * pass is over, the null entries go first and then the works it found already ended. An exception
 * from a work is passed on after this clean-up.
 */
#include "game/data/schedule/Scheduler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

using engine::DateTime;
using engine::TimeSpan;

// An emptied entry doesn't match, so a callback can remove a key and create it anew in the same
// pass. The result points into the vector and holds only until the next insertion or erasure.
Scheduler::Entry* Scheduler::find(int key) {
    for (auto& e : m_scheduleWorks)
        if (e.key == key && e.work) return &e;
    return nullptr;
}
const Scheduler::Entry* Scheduler::find(int key) const {
    for (auto& e : m_scheduleWorks)
        if (e.key == key && e.work) return &e;
    return nullptr;
}

void Scheduler::CreateScheduleWork(int key, DateTime start, TimeSpan interval, ScheduleWork::Callback onReachTime) {
    CreateScheduleWork(key, start, interval, std::move(onReachTime), false);
}

void Scheduler::CreateScheduleWork(int key, DateTime start, TimeSpan interval, ScheduleWork::Callback onReachTime,
                                   bool loop) {
    if (find(key)) return;
    std::unique_ptr<ScheduleWork> work;
    try {
        work = std::make_unique<ScheduleWork>(start, interval, std::move(onReachTime), loop);
    } catch (const std::out_of_range&) {
        // A start and interval from a damaged save can reach past the calendar.
        engine::Log::error("[Scheduler] work " + std::to_string(key) + " is not created: " + start.toString() + " + " +
                           interval.toString() + " is outside the calendar");
        return;
    }
    m_scheduleWorks.push_back({key, std::move(work)});
}

ScheduleWork* Scheduler::GetScheduleWork(int key) const {
    const Entry* e = find(key);
    return e ? e->work.get() : nullptr;
}

int Scheduler::GetScheduleWorkCount() const {
    int n = 0;
    for (auto& e : m_scheduleWorks)
        if (e.work) ++n;
    return n;
}

void Scheduler::EndScheduleWork(int key) {
    if (Entry* e = find(key)) e->work->setIsEnd(true);
}

void Scheduler::RemoveScheduleWork(int key) {
    Entry* e = find(key);
    if (!e) return;
    e->work->Dispose();
    if (m_updating) {
        // The pass is walking the list: keep the work alive for the running
        // callback, hide it from look-ups and drop it when the pass ends.
        e->work->setIsEnd(true);
        m_removedDuringPass.push_back(std::move(e->work));
        return;
    }
    m_scheduleWorks.erase(m_scheduleWorks.begin() + (e - m_scheduleWorks.data()));
}

void Scheduler::eraseRemoved() {
    std::erase_if(m_scheduleWorks, [](const Entry& e) { return !e.work; });
    m_removedDuringPass.clear();
}

void Scheduler::SyncScheduleWorks() {
    // By index, because a callback may append works and move the vector's storage. The size is
    // read anew each time, so appended works are synced in this same walk, unlike in Update.
    for (size_t i = 0; i < m_scheduleWorks.size(); ++i)
        if (auto* w = m_scheduleWorks[i].work.get()) w->SyncWork();
}
void Scheduler::SyncScheduleWorks(DateTime syncTime) {
    for (size_t i = 0; i < m_scheduleWorks.size(); ++i)
        if (auto* w = m_scheduleWorks[i].work.get()) w->SyncWork(syncTime);
}
void Scheduler::SyncScheduleWork(int key) {
    if (auto* w = GetScheduleWork(key)) w->SyncWork();
}
void Scheduler::SyncScheduleWork(int key, DateTime syncTime) {
    if (auto* w = GetScheduleWork(key)) w->SyncWork(syncTime);
}
void Scheduler::SyncScheduleTimes() {
    for (auto& e : m_scheduleWorks)
        if (e.work) e.work->SyncTime(e.work->StartTime());
}
// The argument is handed to each work as its new start, whereas in SyncScheduleWorks it is the
// moment up to which intervals are counted.
void Scheduler::SyncScheduleTimes(DateTime syncTime) {
    for (auto& e : m_scheduleWorks)
        if (e.work) e.work->SyncTime(syncTime);
}
void Scheduler::SyncScheduleTime(int key) {
    if (auto* w = GetScheduleWork(key)) w->SyncTime(w->StartTime());
}
void Scheduler::SyncScheduleTime(int key, DateTime syncTime) {
    if (auto* w = GetScheduleWork(key)) w->SyncTime(syncTime);
}

void Scheduler::Update() {
    if (m_scheduleWorks.empty()) return;
    m_updating = true;
    ScheduleWork* failed = nullptr;
    int failedKey = 0;
    std::exception_ptr error;
    // By index: a callback may create works of this kind (appended, updated from the next pass).
    const size_t n = m_scheduleWorks.size();
    for (size_t i = 0; i < n; ++i) {
        ScheduleWork* w = m_scheduleWorks[i].work.get();
        if (!w) continue;
        // A work that ends in its own update is noted here one pass later, so it can still be
        // found for about a frame after its callback. Its key is only noted, since erasing now
        // would shift the indexes.
        if (w->IsEnd()) {
            endScheduleWorkKey.push_back(m_scheduleWorks[i].key);
            continue;
        }
        try {
            w->Update();
        } catch (...) {
            failed = w;
            failedKey = m_scheduleWorks[i].key;
            error = std::current_exception();
            break;
        }
    }
    // Lowered before the clean-up, so that RemoveScheduleWork below erases entries directly and
    // doesn't park the works again.
    m_updating = false;
    if (failed) {
        // A work that throws would throw again every frame: it goes, unless
        // its callback removed it already.
        engine::Log::error("[Scheduler] work " + std::to_string(failedKey) +
                           " failed and is removed: " + engine::Log::describe(error));
        // Matched by pointer and not by key: the callback may have removed its work and created
        // another under the same key, and that one must stay.
        for (auto& e : m_scheduleWorks)
            if (e.work.get() == failed) {
                e.work->Dispose();
                e.work.reset();
            }
    }
    eraseRemoved();
    // The list is moved to a local and cleared, so the next pass starts with no keys. A key that a
    // callback has already removed is ignored by RemoveScheduleWork.
    auto keys = std::move(endScheduleWorkKey);
    endScheduleWorkKey.clear();
    for (int key : keys) RemoveScheduleWork(key);
    if (error) std::rethrow_exception(error);
}

void Scheduler::Dispose(bool disposing) {
    if (!disposing) return;
    for (auto& e : m_scheduleWorks)
        if (e.work) e.work->Dispose();
    // During a pass the entries must remain, emptied, because Update walks up to a size taken at
    // its start. The parked works keep a running callback's own work alive until eraseRemoved.
    if (m_updating) {
        for (auto& e : m_scheduleWorks)
            if (e.work) {
                e.work->setIsEnd(true);
                m_removedDuringPass.push_back(std::move(e.work));
            }
        return;
    }
    m_scheduleWorks.clear();
}
