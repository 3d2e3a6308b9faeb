#pragma once

#include "ScreenCentring.h"

#include <QWidget>

// A window made from a stored design: a fixed client area, a single fixed border with the
// close button only, fonts given in points at 96 dots per inch, and a centred first show.
class TForm : public QWidget
{
    Q_OBJECT

public:
    // The text height of the window font that the designs were made with.
    static constexpr int designTextHeight = 13;

    explicit TForm(QWidget *parent = nullptr);

    // To be called once the design has been applied: turns the stored point sizes into pixel
    // heights, scales the layout when the window font is not of the design height, and fixes
    // the client size.
    void Loaded();

#ifndef Q_OS_WIN
    void setVisible(bool visible) override;
#endif

protected:
    bool event(QEvent *event) override;

private:
    void convertFonts();
    void scaleBy(int numerator, int denominator);
#ifndef Q_OS_WIN
    void prepareFrames();
    void paintAhead();
#endif

    ScreenCentring m_centring{this};
};
