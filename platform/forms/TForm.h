#pragma once

#include "WindowSystem.h"

#include <QWidget>

#include <memory>

// A window made from a stored design: a fixed client area, a single fixed border with the
// close button only, fonts given in points at 96 dots per inch, and a first show centred where the
// windowing system lets the program place it.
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

protected:
    bool event(QEvent *event) override;

private:
    void convertFonts();
    void scaleBy(int numerator, int denominator);

    std::unique_ptr<WindowPlacement> m_placement = WindowSystem::placement(this);
};
