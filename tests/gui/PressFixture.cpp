#include "PressFixture.h"

#include "platform/inet/client/TIdHTTP.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace
{

// A press that has not ended after this long has hung: far beyond any press of the tests, and
// beyond a sanitized program's on a loaded machine of two processors.
constexpr int pressBoundMs = 120'000;

} // namespace

PressFixture::PressFixture() : form1(std::make_unique<TForm1>()), form2(std::make_unique<TForm2>())
{
    Form1 = form1.get();
    Form2 = form2.get();
    m_ready = server.listen();
    form1->setForecastHost("127.0.0.1:" + QByteArray::number(server.port()));
    HttpSettings quick;
    quick.silenceLimitMs = 5000;
    form1->IdHTTP1->setSettings(quick);
    serve("normal");
    form1->show();
    // The wait stands first so that it runs even if listening failed, and && keeps that failure.
    m_ready = QTest::qWaitForWindowExposed(form1.get()) && m_ready;
    // The user works in the window: it is the active one, whether or not the windowing system
    // activates windows.
    QApplication::setActiveWindow(form1.get());
}

PressFixture::~PressFixture()
{
    // Runs before the members are destroyed, so the globals never point at deleted forms.
    Form1 = nullptr;
    Form2 = nullptr;
}

void PressFixture::serve(const QString &mode, int delayMs)
{
    m_service = std::make_unique<ForecastService>(mode, delayMs);
    server.setHandler([this](const ReceivedRequest &r) { return m_service->answer(r); });
}

const SignRow &PressFixture::rowOf(const QByteArray &slug)
{
    const auto &rows = SignTable::rows();
    // The slug must be in the table, as the result is dereferenced unchecked.
    return *std::find_if(rows.begin(), rows.end(),
                         [&](const SignRow &r) { return r.slug == slug; });
}

void PressFixture::choose(const QByteArray &slug, bool tomorrow)
{
    // Positions count from 1, box indexes from 0.
    form1->ComboBox1->setCurrentIndex(rowOf(slug).position - 1);
    (tomorrow ? form1->RadioButton2 : form1->RadioButton1)->setChecked(true);
}

namespace
{

// Once a press has hung, the program under test is broken: later presses fail at once, so that
// the test ends after one bound rather than one for each press.
bool earlierPressHung = false;

} // namespace

bool PressFixture::press()
{
    if (earlierPressHung) {
        QTest::qFail("an earlier press did not end: this one is not made", __FILE__, __LINE__);
        return false;
    }
    bool hung = false;
    QTimer bound;
    // Past the bound the press is ended from inside, as often as it takes: every message box
    // closed and the request abandoned, so that the test fails instead of hanging.
    QObject::connect(&bound, &QTimer::timeout, [&] {
        hung = true;
        bound.setInterval(100);
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
        form1->IdHTTP1->abort();
    });
    bound.start(pressBoundMs);
    QTest::mouseClick(form1->Button1, Qt::LeftButton);
    earlierPressHung = hung;
    if (hung)
        QTest::qFail("the press did not end within " + QByteArray::number(pressBoundMs / 1000) +
                         " s: it was ended from outside",
                     __FILE__, __LINE__);
    return !hung;
}

qint64 PressFixture::shownPicture() const
{
    // Equal cache keys mean shared image data, so comparing with slotPicture needs no pixels.
    return form1->Image1->Picture().Bitmap().image().cacheKey();
}

qint64 PressFixture::slotPicture(const QByteArray &slug) const
{
    const QString name = QStringLiteral("Image%1").arg(rowOf(slug).pictureSlot);
    return form2->findChild<TImage *>(name)->Picture().Bitmap().image().cacheKey();
}
