#include "TMessageBox.h"

#include <QEvent>
#include <QPushButton>

TMessageBox::TMessageBox(const QString &title, const QString &text)
    : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok)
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
    m_centring.handle(event);
    return handled;
}
