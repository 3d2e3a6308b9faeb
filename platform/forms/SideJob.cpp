/*
 * Starts the job on a thread of its own or, when a step of that fails, runs it inside the
 * constructor; m_running tells wait() whether there is a thread to join.
 */
#include "SideJob.h"

#include <sched.h>

#include <utility>

namespace
{

// The processors the caller may run on but the one it runs on now; false when there is no other.
bool otherProcessors(cpu_set_t &processors)
{
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof processors, &processors) != 0)
        return false;
    const int current = sched_getcpu();
    if (current >= 0)
        CPU_CLR(current, &processors);
    return CPU_COUNT(&processors) > 0;
}

} // namespace

SideJob::SideJob(std::function<void()> job) : m_job(std::move(job))
{
    cpu_set_t processors;
    pthread_attr_t attributes;
    // Set in the attributes, the affinity holds from the thread's start: with processors 0 to 3
    // allowed and the caller on 2, it gets 0, 1 and 3.
    if (otherProcessors(processors) && pthread_attr_init(&attributes) == 0) {
        m_running = pthread_attr_setaffinity_np(&attributes, sizeof processors, &processors) == 0 &&
                    pthread_create(&m_thread, &attributes, &SideJob::run, this) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!m_running)
        m_job();
}

SideJob::~SideJob()
{
    wait();
}

void SideJob::wait()
{
    if (!m_running)
        return;
    pthread_join(m_thread, nullptr);
    // A thread can be joined only once; with the flag cleared, the destructor's wait() after an
    // earlier one returns at once.
    m_running = false;
}

void *SideJob::run(void *self)
{
    static_cast<SideJob *>(self)->m_job();
    return nullptr;
}
