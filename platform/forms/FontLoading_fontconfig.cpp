#include "FontLoading.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <system_error>

namespace
{

Q_LOGGING_CATEGORY(fontsLog, "horoscope.fonts", QtWarningMsg)

// The processors the caller may run on but the one it runs on, `current`; false when there is no
// other.
bool otherProcessors(int current, cpu_set_t &processors)
{
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof processors, &processors) != 0)
        return false;
    if (current >= 0)
        CPU_CLR(static_cast<size_t>(current), &processors);
    return CPU_COUNT(&processors) > 0;
}

} // namespace

FontLoading::FontLoading()
    : m_besideApplication(QCoreApplication::instance() == nullptr),
      m_callerProcessor(sched_getcpu())
{
    try {
        m_thread = std::thread([this] {
            m_placed.wait();
            FcInit();
            m_readerProcessor = sched_getcpu();
        });
    } catch (const std::system_error &) {
        // Without a thread to spare, the fonts are read here.
        FcInit();
        return;
    }
    // A new thread is put on its creator's processor, where the two would take turns while the
    // others stand idle: it is moved to another before it reads anything.
    cpu_set_t others;
    if (otherProcessors(m_callerProcessor, others))
        pthread_setaffinity_np(m_thread.native_handle(), sizeof others, &others);
    m_placed.count_down();
}

FontLoading::~FontLoading()
{
    wait();
}

void FontLoading::wait()
{
    if (!m_thread.joinable())
        return;
    m_thread.join();
    qCInfo(fontsLog).noquote() << "fontconfig read" << (m_besideApplication ? "beside" : "after")
                               << "the application object, on processor" << m_readerProcessor
                               << "of" << m_callerProcessor;
}
