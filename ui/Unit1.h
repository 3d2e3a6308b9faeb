#pragma once

#include "ui_Unit1.h"

#include "platform/forms/TForm.h"

// The main window: the forecast memo, the list of signs, the day choice, the sign picture and
// the button that fetches the forecast.
class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT

public:
    // Host of the horoscope web service, optionally with ":port"; fixed when the program is built.
    static constexpr const char *ForecastHost = HOROSCOPE_FORECAST_HOST;

    explicit TForm1(QWidget *parent = nullptr);
};

extern TForm1 *Form1;
