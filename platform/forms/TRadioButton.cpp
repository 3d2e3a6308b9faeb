/*
 * Treats the radio buttons that share a parent as one group, looked up afresh at each use, so
 * buttons may come and go without being registered.
 */
#include "TRadioButton.h"

#include <QKeyEvent>

TRadioButton::TRadioButton(QWidget *parent) : QRadioButton(parent)
{
    connect(this, &QAbstractButton::toggled, this, &TRadioButton::syncTabStops);
    // A new button starts unchecked, so this leaves it reachable by click but not by Tab.
    syncTabStops();
}

void TRadioButton::focusInEvent(QFocusEvent *event)
{
    // Qt makes the focused button of a group its Tab stop; the checked one must stay it.
    QRadioButton::focusInEvent(event);
    syncTabStops();
}

void TRadioButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    const bool backward = key == Qt::Key_Up || key == Qt::Key_Left;
    const QList<TRadioButton *> buttons = group();
    if (!(forward || backward) || buttons.size() < 2) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Going back is going forward by size - 1, which keeps the index from turning negative: with
    // three buttons, Up from index 0 gives (0 + 2) % 3 = 2.
    const qsizetype step = forward ? 1 : buttons.size() - 1;
    TRadioButton *next = buttons.at((buttons.indexOf(this) + step) % buttons.size());
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The click checks the button, and the toggled signal that follows moves the Tab stop.
    next->click();
    event->accept();
}

QList<TRadioButton *> TRadioButton::group() const
{
    if (!parentWidget())
        return {};
    return parentWidget()->findChildren<TRadioButton *>(Qt::FindDirectChildrenOnly);
}

void TRadioButton::syncTabStops()
{
    for (auto *button : group())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TRadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
