#pragma once

#include "WindowSystem.h"

#include <QMessageBox>

#include <memory>

// The plain message box: a text, the application title, no icon, and one OK button that is
// both the default and the cancel button. It is modal to the whole application, belongs to the
// window given, and is centred on the screen where the windowing system lets the program place it.
class TMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    TMessageBox(const QString &title, const QString &text, QWidget *owner);

protected:
    bool event(QEvent *event) override;

private:
    std::unique_ptr<WindowPlacement> m_placement = WindowSystem::placement(this);
};
