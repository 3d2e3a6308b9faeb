#include "TApplication.h"

#include "FontLoading.h"
#include "QtTranslations.h"
#include "TForm.h"
#include "TIcon.h"
#include "TMessageBox.h"

#include <QLoggingCategory>

TApplication *Application = nullptr;

namespace
{

Q_LOGGING_CATEGORY(applicationLog, "horoscope.application", QtWarningMsg)

} // namespace

TApplication::TApplication(char *programName) : m_argv{programName, nullptr}
{
    // The fonts are read while the application object connects to the display.
    FontLoading fonts;
    m_qt = std::make_unique<QApplication>(m_argc, m_argv.data());
    fonts.wait();
    Application = this;
    loadQtTexts();
}

TApplication::~TApplication()
{
    // Windows go in the reverse order of their creation, before the Qt application object.
    while (!m_forms.empty())
        m_forms.pop_back();
    Application = nullptr;
}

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
    QApplication::setWindowIcon(TIcon::main());
}

void TApplication::adopt(std::unique_ptr<TForm> form)
{
    if (!m_mainForm)
        m_mainForm = form.get();
    m_forms.push_back(std::move(form));
}

int TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->show();
    return QApplication::exec();
}

void TApplication::ShowMessage(const QString &text)
{
    // The box belongs to the window the user is working in, so that it shows over it.
    QWidget *owner = QApplication::activeWindow();
    TMessageBox box(m_title, text, owner ? owner : m_mainForm);
    box.exec();
}
