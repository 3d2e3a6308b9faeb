#pragma once

#include "ui_Unit1.h"

#include "forecast/Day.h"
#include "platform/forms/TForm.h"

class TIdAntiFreeze;
class TIdCookieManager;
class TIdHTTP;

// The main window: the forecast memo, the list of signs, the day choice, the sign picture and
// the button that fetches the forecast.
class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT

public:
    // Host of the horoscope web service, optionally with ":port"; fixed when the program is
    // built, in a source of its own for each program.
    static const char *const ForecastHost;

    explicit TForm1(QWidget *parent = nullptr);

    // The window's components: the HTTP client, its cookie store, and what keeps the window
    // responsive while the client waits.
    TIdAntiFreeze *IdAntiFreeze1;
    TIdCookieManager *IdCookieManager1;
    TIdHTTP *IdHTTP1;

    // Where the requests go; the built-in host unless a test points it at its own server.
    void setForecastHost(const QByteArray &host) { m_forecastHost = host; }

public slots:
    void Button1Click(QObject *Sender);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The day the two buttons choose now.
    Day chosenDay() const;

    QByteArray m_forecastHost = ForecastHost;
    bool m_closing = false;
};

extern TForm1 *Form1;
