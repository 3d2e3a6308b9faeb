#pragma once

#include "ForecastService.h"
#include "ScriptedServer.h"
#include "Unit1.h"
#include "Unit2.h"

#include "forecast/SignTable.h"

#include <memory>

// The two windows of the program with their requests going to a scripted server on loopback,
// and the helpers a test of a press needs.
class PressFixture
{
public:
    PressFixture();
    ~PressFixture();

    // The server listens and the main window is on the screen.
    bool ready() const { return m_ready; }

    // The stand-in service answers, in one of its modes.
    void serve(const QString &mode, int delayMs = 0);
    void choose(const QByteArray &slug, bool tomorrow);
    // Clicks the button and returns once the press has ended; fails the test, ending the press,
    // when it has not ended within a bound, and returns false then and whenever an earlier press
    // has hung: the caller returns at once (QVERIFY(press())), as nothing it would check holds.
    [[nodiscard]] bool press();
    qint64 shownPicture() const;
    qint64 slotPicture(const QByteArray &slug) const;
    static const SignRow &rowOf(const QByteArray &slug);

    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    ScriptedServer server;

private:
    std::unique_ptr<ForecastService> m_service;
    bool m_ready = false;
};
