#include "TApplication.h"

#include "QtTranslations.h"
#include "TForm.h"
#include "TIcon.h"
#include "TMessageBox.h"

#include <QLoggingCategory>
#include <QThreadPool>

#ifndef Q_OS_WIN
#include <fontconfig/fontconfig.h>
#endif

TApplication *Application = nullptr;

namespace
{

Q_LOGGING_CATEGORY(applicationLog, "horoscope.application", QtWarningMsg)

} // namespace

TApplication::TApplication(int &argc, char **argv) : m_qt(argc, argv)
{
#ifndef Q_OS_WIN
    m_fontconfig.wait();
    // The application's font is every widget's until the design gives it one of its own.
    m_familyAliases.cover(QApplication::font());
    m_qt.installEventFilter(&m_familyAliases);
#endif
    Application = this;
    // Qt's raster engine shares any fill of more than 96 rows among the threads of its global
    // pool, which it starts at the first such fill: the group boxes' frames, at the window's
    // first paint. The fills of a window this size are short, and starting a thread costs more
    // than it shares, so the pool keeps to one thread.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    loadQtTexts();
}

TApplication::~TApplication()
{
    // Windows go in the reverse order of their creation, before the Qt application object.
    while (!m_forms.empty())
        m_forms.pop_back();
    Application = nullptr;
}

#ifndef Q_OS_WIN
// fontconfig reads its configuration and its list of the machine's fonts while the application
// object connects to the display, which needs no font; Qt's first font lookup, when the first
// window is made, then finds them read and goes straight on.
void TApplication::loadFontconfig()
{
    FcInit();
}
#endif

// Qt's Russian texts are read from where the platform keeps them; without them Qt's texts stay
// English, and the program runs as it does otherwise.
void TApplication::loadQtTexts()
{
    const QString folder = qtTranslationsFolder();
    if (!m_qtTexts.load(QStringLiteral("qtbase_ru"), folder)) {
        qCInfo(applicationLog) << "no Russian translation of Qt in" << folder;
        return;
    }
    QCoreApplication::installTranslator(&m_qtTexts);
    qCInfo(applicationLog) << "Qt's texts from" << m_qtTexts.filePath();
}

void TApplication::Initialize()
{
    m_icon = TIcon::main();
}

void TApplication::adopt(std::unique_ptr<TForm> form)
{
    if (!m_mainForm)
        m_mainForm = form.get();
    m_forms.push_back(std::move(form));
}

int TApplication::Run()
{
    // Qt hands a window the application's icon as it makes the window, and then the window's own:
    // the main window, which has its own, is made while the application has none, so that its
    // icon's 64 KiB of pixels are converted and sent to the display once.
    if (m_mainForm)
        m_mainForm->show();
    QApplication::setWindowIcon(m_icon);
    return QApplication::exec();
}

void TApplication::ShowMessage(const QString &text)
{
    TMessageBox box(m_title, text);
    box.exec();
}
