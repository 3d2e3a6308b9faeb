// A job run beside its caller: on a thread of its own, off the caller's processor, and done
// when waited for.
#include "platform/forms/SideJob.h"

#include <QTest>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

class TestSideJob : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void runsOffTheCallersProcessor_data();
    void runsOffTheCallersProcessor();
    void hasRunOnceWaitedFor_data();
    void hasRunOnceWaitedFor();

private:
    // The processors the test thread may use, saved by init() before each test and put back by
    // cleanup(), since a test may narrow them.
    cpu_set_t m_processors{};
};

namespace
{

cpu_set_t allowedProcessors()
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    // Process id 0 means the calling thread. Should the call fail, the set stays empty and
    // firstOf() finds too few processors in it.
    sched_getaffinity(0, sizeof processors, &processors);
    return processors;
}

// The first `count` processors of the set, or nothing when it has fewer.
std::optional<cpu_set_t> firstOf(const cpu_set_t &processors, int count)
{
    cpu_set_t first;
    CPU_ZERO(&first);
    // Takes the lowest numbered ones and stops at the count: from {2, 3, 5} with a count of 2 it
    // gives {2, 3}.
    for (int processor = 0; processor < CPU_SETSIZE && CPU_COUNT(&first) < count; ++processor) {
        if (CPU_ISSET(processor, &processors))
            CPU_SET(processor, &first);
    }
    if (CPU_COUNT(&first) < count)
        return std::nullopt;
    return first;
}

// What a job saw of where it ran.
struct Seen {
    std::thread::id thread;
    cpu_set_t processors{};
};

} // namespace

void TestSideJob::init()
{
    m_processors = allowedProcessors();
}

void TestSideJob::cleanup()
{
    sched_setaffinity(0, sizeof m_processors, &m_processors);
}

void TestSideJob::runsOffTheCallersProcessor_data()
{
    QTest::addColumn<int>("processors");
    QTest::newRow("two processors: on a thread of its own, on the other one") << 2;
    QTest::newRow("one processor: at once, in the caller") << 1;
}

void TestSideJob::runsOffTheCallersProcessor()
{
    QFETCH(int, processors);
    const std::optional<cpu_set_t> callers = firstOf(m_processors, processors);
    if (!callers)
        QSKIP("this machine lets the test run on fewer processors");
    // Has to come before the job is made, so that the job starts from a caller held to exactly
    // this many processors.
    QCOMPARE(sched_setaffinity(0, sizeof *callers, &*callers), 0);

    Seen seen;
    std::atomic_bool ran = false;
    SideJob job([&] {
        seen.thread = std::this_thread::get_id();
        sched_getaffinity(0, sizeof seen.processors, &seen.processors);
        ran = true;
    });
    // No wait here: with one processor the job must have run by the time the constructor returns.
    if (processors == 1) {
        QVERIFY(ran);
        QCOMPARE(seen.thread, std::this_thread::get_id());
        return;
    }
    // The job writes the plain struct from its own thread, so it may be read only after this wait.
    job.wait();
    QVERIFY(ran);
    QVERIFY(seen.thread != std::this_thread::get_id());
    // One of the caller's two processors, the one it was not on.
    QCOMPARE(CPU_COUNT(&seen.processors), 1);
    cpu_set_t within;
    // With callers {0, 1} and the job on {1} the intersection is {1}. A processor outside the
    // caller's set would leave it empty.
    CPU_AND(&within, &seen.processors, &*callers);
    QCOMPARE(CPU_COUNT(&within), 1);
}

void TestSideJob::hasRunOnceWaitedFor_data()
{
    QTest::addColumn<bool>("waited");
    QTest::newRow("waited for") << true;
    QTest::newRow("gone without a wait") << false;
}

void TestSideJob::hasRunOnceWaitedFor()
{
    QFETCH(bool, waited);
    std::atomic_bool done = false;
    {
        // The inner block ends the job's life before the last check, so in the row without a wait
        // the destructor has to do the waiting. The flag is declared outside because the job
        // writes to it by reference.
        SideJob job([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            done = true;
        });
        if (waited) {
            job.wait();
            QVERIFY(done);
        }
    }
    QVERIFY(done);
}

QTEST_APPLESS_MAIN(TestSideJob)
#include "tst_sidejob.moc"
