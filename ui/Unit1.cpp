#include "Unit1.h"

#include "Texts.h"
#include "Unit2.h"

#include "forecast/ForecastText.h"
#include "forecast/Prediction.h"
#include "forecast/SignTable.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TIcon.h"
#include "platform/inet/client/TIdAntiFreeze.h"
#include "platform/inet/client/TIdCookieManager.h"
#include "platform/inet/client/TIdHTTP.h"
#include "platform/text/Cp1251.h"

#include <QCloseEvent>

TForm1 *Form1 = nullptr;

namespace
{

TImage *pictureSlot(int number)
{
    return Form2->findChild<TImage *>(QStringLiteral("Image%1").arg(number));
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm(parent), IdAntiFreeze1(new TIdAntiFreeze(this)),
      IdCookieManager1(new TIdCookieManager(this)), IdHTTP1(new TIdHTTP(IdAntiFreeze1, this))
{
    setupUi(this);
    setWindowTitle(Texts::windowTitle);
    // The window keeps the application's icon as its own, decoded once for both.
    setWindowIcon(TIcon::main());
    Loaded();
    IdHTTP1->setCookieManager(IdCookieManager1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
}

Day TForm1::chosenDay() const
{
    return checkedDay(RadioButton1->isChecked(), RadioButton2->isChecked());
}

void TForm1::Button1Click(QObject *)
{
    // The client serves one fetch at a time: a press while one waits is ignored.
    if (IdHTTP1->busy())
        return;
    const QByteArray day = Prediction::dayWord(chosenDay());
    try {
        QByteArray page;
        SignTable::walk([this] { return Cp1251::fromUnicode(ComboBox1->currentText()); },
                        [&](const SignRow &row) {
                            const QByteArray fetched =
                                IdHTTP1->Get(Prediction::url(m_forecastHost, row.slug, day));
                            if (!fetched.isEmpty())
                                page = fetched;
                            Image1->Picture().Assign(pictureSlot(row.pictureSlot)->Picture());
                            // A screen reader names the picture after the sign it shows.
                            Image1->setAccessibleName(Cp1251::toUnicode(row.name));
                        });
        // The day is read again: a day switched while the request waited chooses the text.
        Memo1->setPlainText(Texts::memoText(ForecastText::forecast(page, chosenDay())));
    } catch (...) {
        // A request abandoned because the window is closing is no failure to report.
        if (!m_closing)
            Application->ShowMessage(Texts::failureMessage);
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The program ends at once, also while a request waits: the request is abandoned.
    if (IdHTTP1->busy()) {
        m_closing = true;
        IdHTTP1->abort();
    }
    event->accept();
}
