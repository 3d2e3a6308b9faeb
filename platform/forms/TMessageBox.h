#pragma once

#include "ScreenCentring.h"

#include <QMessageBox>

// The plain message box: a text, the application title, no icon, and one OK button that is
// both the default and the cancel button. It is modal to the whole application and centred
// on the screen.
class TMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    TMessageBox(const QString &title, const QString &text);

protected:
    bool event(QEvent *event) override;

private:
    ScreenCentring m_centring{this};
};
