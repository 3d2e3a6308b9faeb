#include "FontLoading.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace
{

Q_LOGGING_CATEGORY(fontsLog, "horoscope.fonts", QtWarningMsg)

} // namespace

FontLoading::FontLoading() : m_besideApplication(QCoreApplication::instance() == nullptr)
{
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // Without a thread to spare, the fonts are read here.
        FcInit();
    }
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
    qCInfo(fontsLog) << (m_besideApplication ? "fontconfig read beside the application object"
                                             : "fontconfig read after the application object");
}
