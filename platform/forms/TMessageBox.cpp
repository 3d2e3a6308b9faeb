#include "TMessageBox.h"

#include <QEvent>
#include <QPushButton>

TMessageBox::TMessageBox(const QString &title, const QString &text, QWidget *owner)
    : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner)
{
    setWindowModality(Qt::ApplicationModal);
    QPushButton *ok = qobject_cast<QPushButton *>(button(QMessageBox::Ok));
    // Some platforms give the standard buttons an icon; this box shows none.
    ok->setIcon(QIcon());
    setDefaultButton(ok);
    setEscapeButton(ok);
}

bool TMessageBox::event(QEvent *event)
{
    const bool handled = QMessageBox::event(event);
    m_placement->handle(event);
    return handled;
}
