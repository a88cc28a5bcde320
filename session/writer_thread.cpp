/*
 * Hands jobs from the owner to one thread through a deque guarded by mutex_. Post signals wake_,
 * Run takes jobs off the front and runs them unlocked, and WaitUntilIdle sleeps on idle_ until the
 * deque is empty and busy_ is false.
 */
#include "session/writer_thread.h"

namespace tallivo::session {

WriterThread::~WriterThread() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WriterThread::Post(Job job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    if (!thread_.joinable()) {
        thread_ = std::thread(&WriterThread::Run, this);
        return;
    }
    wake_.notify_one();
}

void WriterThread::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void WriterThread::Run() {
    if (start_) {
        start_();
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        // An empty deque gets past the wait only once ending_ is set, so jobs still queued at
        // destruction run before the thread returns.
        if (jobs_.empty()) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so a waiter never finds the deque empty and busy_
        // false while the job is yet to run.
        busy_ = true;
        lock.unlock();
        job();
        // Freed before the owner hears the thread is idle: a job may hold much memory.
        job = nullptr;
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace tallivo::session
