#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tallivo::session {

// One long-lived thread that runs the jobs given to it, one at a time and in order, so that
// the disk's slow work never holds up the thread that gives it.  The thread starts with the
// first job and lives until the object goes.
class WriterThread {
  public:
    using Job = std::function<void()>;

    // `start` runs first on the thread, before any job.
    explicit WriterThread(Job start = {}) : start_(std::move(start)) {}
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;
    // Lets the jobs given end, then ends the thread.
    ~WriterThread();

    // Called from the owner's thread only.
    void Post(Job job);
    // Returns once every job given so far has ended.
    void WaitUntilIdle();

  private:
    void Run();

    Job start_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool ending_ = false;
    // Last: started once the members it uses are.
    std::thread thread_;
};

}  // namespace tallivo::session
