#pragma once
// A worker with its own thread: Begin() once, then DoWork() again and again
// until Stop() is asked, then SetStopped() (which calls OnStopped on the
// worker's thread). The thread is joined when the worker is destroyed, so a
// worker never goes away under its own running thread; a subclass whose
// DoWork uses its own members calls stopAndJoin() in its destructor, before
// those members go.
#include <functional>
#include <mutex>
#include <thread>

namespace TLib {

class ThreadWorker {
public:
    ThreadWorker() = default;
    virtual ~ThreadWorker();
    ThreadWorker(const ThreadWorker&) = delete;
    ThreadWorker& operator=(const ThreadWorker&) = delete;

    // Starts one run on a new thread; does nothing while a run is still going.
    virtual void StartWorker();
    void Stop();
    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;

    std::function<void()> OnStopped;

protected:
    virtual void DoWork() = 0;
    virtual void Begin() = 0;
    virtual void SetStopped();
    void setProgress(float progress);
    // Asks the run to stop and waits for its thread to end.
    void stopAndJoin();

private:
    void run();

    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0.f;
    std::thread m_thread;
    bool m_running = false;  // guarded by stopLock
};

}  // namespace TLib
