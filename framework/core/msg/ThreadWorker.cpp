/*
 * Runs a subclass's work loop on a thread of its own. StartWorker() launches run(), which polls
 * the stop flag between calls of DoWork(), so a stop takes effect only once the current call
 * returns. The flags and the progress value are shared between threads, each behind its lock.
 */
#include "framework/core/msg/ThreadWorker.h"

#include "engine/core/Log.h"

namespace TLib {

ThreadWorker::~ThreadWorker() { stopAndJoin(); }

void ThreadWorker::stopAndJoin() {
    Stop();
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();  // destroyed from its own OnStopped: nothing left to wait for
        else m_thread.join();
    }
}

void ThreadWorker::StartWorker() {
    {
        // Test and set share one lock, so two callers cannot both start a run.
        std::lock_guard lock(stopLock);
        if (m_running) return;
        m_running = true;
    }
    if (m_thread.joinable()) m_thread.join();  // the previous run has ended
    m_thread = std::thread([this] { run(); });
}

void ThreadWorker::Stop() {
    std::lock_guard lock(stopLock);
    stopping = true;
}

bool ThreadWorker::Stopping() const {
    std::lock_guard lock(stopLock);
    return stopping;
}

bool ThreadWorker::Stopped() const {
    std::lock_guard lock(stopLock);
    return stopped;
}

float ThreadWorker::Progress() const {
    std::lock_guard lock(progressLock);
    return progress;
}

void ThreadWorker::setProgress(float p) {
    std::lock_guard lock(progressLock);
    progress = p;
}

void ThreadWorker::SetStopped() {
    {
        std::lock_guard lock(stopLock);
        stopped = true;
    }
    // Called with stopLock released: the callback may ask Stopped(), which takes the same
    // non-recursive mutex.
    if (OnStopped) OnStopped();
}

void ThreadWorker::run() {
    try {
        Begin();
        while (!Stopping()) DoWork();
    } catch (...) {
        // An exception ends the run; it must not end the process.
        engine::Log::exception(std::current_exception());
    }
    // A separate try, so a throwing OnStopped still lets m_running be cleared below.
    try {
        SetStopped();
    } catch (...) {
        engine::Log::exception(std::current_exception());
    }
    std::lock_guard lock(stopLock);
    m_running = false;
}

}  // namespace TLib
