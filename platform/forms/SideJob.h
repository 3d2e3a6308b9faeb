#pragma once

#include <functional>

#include <pthread.h>

// Runs one job beside the caller, on a thread of its own that is kept off the processor the
// caller runs on when the job is given: a new thread is otherwise put on its creator's
// processor, and the two take turns there while the others stand idle. With a single processor
// to run on, the job runs at once, in the caller. The job has run when wait() returns, and at
// the latest when the object goes.
class SideJob
{
public:
    explicit SideJob(std::function<void()> job);
    ~SideJob();
    SideJob(const SideJob &) = delete;
    SideJob &operator=(const SideJob &) = delete;

    void wait();

private:
    static void *run(void *self);

    std::function<void()> m_job;
    pthread_t m_thread{};
    bool m_running = false;
};
